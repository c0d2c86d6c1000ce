// Playing a journal back: rollback of an open one, the clean-up of a
// committed one. Each step looks at what is there before it acts, so that a
// run stopped anywhere in here and started again ends the same.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "setup/journal/journal.h"
#include "setup/journal/journalfile.h"

namespace SETUP {

namespace {

using FIELDS = std::vector<std::string>;

bool Exists(const std::string& path) { return OSYS::File::GetAttributes(path.c_str()) != OSYS::File::AttrInvalid; }

// The journal file's bytes; false when it cannot be read.
bool ReadText(const STRING& file, std::string* text) {
  // A run that still has its journal open for writing lets it be read.
  OSYS::File::Handle handle = OSYS::File::Open(file.Buffer, OSYS::File::Access::Read, OSYS::File::Share::ReadWrite);
  if (handle == nullptr) return false;
  OSYS::File::CLOSER closer(handle);
  char buffer[65536];
  for (;;) {
    int got = OSYS::File::Read(handle, buffer, sizeof buffer);
    if (got < 0) return false;
    if (got == 0) return true;
    text->append(buffer, static_cast<std::size_t>(got));
  }
}

// A file without the attributes that stop a delete or a replace.
void MakeRemovable(const std::string& path) {
  std::uint32_t attributes = OSYS::File::GetAttributes(path.c_str());
  if (attributes != OSYS::File::AttrInvalid && (attributes & OSYS::File::AttrReadOnly))
    OSYS::File::SetAttributes(path.c_str(), attributes & ~OSYS::File::AttrReadOnly);
}

bool RemoveIfThere(const std::string& path) {
  const LOOK look = Look(path);
  if (look != LOOK::Present) return look == LOOK::Absent;
  MakeRemovable(path);
  if (OSYS::File::RemoveFile(path.c_str())) return true;
  LogPrintf("JOURNAL %s not removed: %s\n", path.c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return false;
}

int RootOf(const std::string& text) { return std::atoi(text.c_str()); }

// The folder made in the place of one moved aside holds only what the run
// wrote there, after the move: its files and folders as the journal names
// them go, newest first, then the folder itself. Anything else in it (put
// there by someone else) keeps it, and the old folder cannot come back.
bool EmptyRunsFolder(const JOURNALCONTENT& content, const std::string& folder) {
  const LOOK look = Look(folder);
  if (look != LOOK::Present) return look == LOOK::Absent;
  bool emptied = true;
  for (auto f = content.Entries.rbegin(); f != content.Entries.rend(); ++f) {
    const std::string& tag = (*f)[0];
    if ((tag != "NEW" && tag != "REPLACE" && tag != "FOLDER") || !JournalPathIsBelow((*f)[1], folder)) continue;
    if (tag != "FOLDER") {
      emptied = RemoveIfThere((*f)[1]) && emptied;
    } else if (Look((*f)[1]) == LOOK::Present && !OSYS::File::RemoveEmptyDirectory((*f)[1].c_str())) {
      emptied = false;
    }
  }
  if (emptied && OSYS::File::RemoveEmptyDirectory(folder.c_str())) return true;
  LogPrintf("JOURNAL %s not removed: %s\n", folder.c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return false;
}

// A folder moved aside whole: without its backup it never moved, or is
// back already.
bool UndoFolderMove(const JOURNALCONTENT& content, const FIELDS& f) {
  const LOOK backup = Look(f[2]);
  if (backup != LOOK::Present) return backup == LOOK::Absent;
  if (!EmptyRunsFolder(content, f[1])) return false;
  if (OSYS::File::Move(f[2].c_str(), f[1].c_str())) return true;
  LogPrintf("JOURNAL %s not put back: %s\n", f[1].c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return false;
}

// Undoes one entry of content; false when what it names could not be put
// back.
bool Undo(const JOURNALCONTENT& content, const FIELDS& f, JOURNALREGISTRY* registry) {
  const std::string& tag = f[0];
  if (tag == "REPLACEFOLDER") return UndoFolderMove(content, f);
  if (tag == "REPLACE") {
    // Without its backup the old file was never moved, or is back already.
    const LOOK backup = Look(f[2]);
    if (backup != LOOK::Present) return backup == LOOK::Absent;
    if (Exists(f[1])) MakeRemovable(f[1]);
    if (OSYS::File::MoveReplacing(f[2].c_str(), f[1].c_str())) return true;
    LogPrintf("JOURNAL %s not put back: %s\n", f[1].c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return false;
  }
  if (tag == "NEW") return RemoveIfThere(f[1]);
  if (tag == "FOLDER") {
    // A folder that still holds something (a file that could not go, said
    // for that file, or one a user put there meanwhile) stays.
    const LOOK folder = Look(f[1]);
    if (folder != LOOK::Present) return folder == LOOK::Absent;
    if (OSYS::File::RemoveEmptyDirectory(f[1].c_str())) return true;
    if (OSYS::GetLastError() == OSYS::ErrorDirNotEmpty) return true;
    LogPrintf("JOURNAL %s not removed: %s\n", f[1].c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return false;
  }
  if (tag == "GONEFOLDER") {
    const LOOK folder = Look(f[1]);
    if (folder == LOOK::Unknown) return false;
    if (folder == LOOK::Present || OSYS::File::MakeDirectory(f[1].c_str())) return true;
    LogPrintf("JOURNAL %s not made again: %s\n", f[1].c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return false;
  }
  if (registry == nullptr) return false;
  if (tag == "GONEKEY") return registry->MakeKey(RootOf(f[1]), f[2].c_str());
  if (tag == "KEY") return registry->RemoveKeyIfEmpty(RootOf(f[1]), f[2].c_str());
  if (tag == "RECOVERY") return registry->RestoreValue(RootOf(f[1]), f[2].c_str(), f[3].c_str(), JOURNALVALUE());
  // VALUE
  JOURNALVALUE old;
  if (f[4] != "-") {
    old.Exists = true;
    old.Type = static_cast<std::uint32_t>(std::strtoul(f[4].c_str(), nullptr, 10));
    if (!BytesOfHex(f[5], &old.Data)) return false;
  }
  return registry->RestoreValue(RootOf(f[1]), f[2].c_str(), f[3].c_str(), old);
}

// The plain files in a folder moved aside whole, onto files.
void AddFilesOf(const std::string& folder, std::vector<std::string>* files) {
  STRING name;
  OSYS::FINDFILE search(OSYS::JoinPath(folder.c_str(), "*").Buffer, &name);
  for (bool found = name.Buffer != nullptr; found; found = search.Next())
    if ((search.Attributes() & (OSYS::File::AttrDirectory | OSYS::AttrReparsePoint)) == 0)
      files->push_back(OSYS::JoinPath(folder.c_str(), name.Buffer).Buffer);
}

// A folder moved aside whole, once its files are gone. Whatever else it
// holds goes as a tree that never reaches through a link.
bool RemoveFolderBackup(const std::string& folder) {
  const LOOK look = Look(folder);
  if (look != LOOK::Present) return look == LOOK::Absent;
  if (!OSYS::File::RemoveEmptyDirectory(folder.c_str())) OSYS::DeleteTree(folder.c_str(), "*", true);
  return Look(folder) == LOOK::Absent;
}

// After a commit: the old files go, then the recovery command, which so
// stays until nothing is left to clean up. Each delete is mostly the
// system's time (under Wine about 0.3 ms): a large upgrade's backups are
// deleted in two halves at once.
bool FinishCommit(const JOURNALCONTENT& content, JOURNALREGISTRY* registry) {
  std::vector<std::string> backups;
  for (const FIELDS& f : content.Entries) {
    if (f[0] == "REPLACE") backups.push_back(f[2]);
    if (f[0] == "REPLACEFOLDER") AddFilesOf(f[2], &backups);
  }
  std::vector<char> removed(backups.size(), 0);
  OSYS::ForEachInTwoHalves(backups.size(), OSYS::CallsForTwoHalves,
                           [&](std::size_t i) { removed[i] = RemoveIfThere(backups[i]) ? 1 : 0; });
  bool done = true;
  for (char gone : removed) done = gone != 0 && done;
  for (const FIELDS& f : content.Entries)
    if (f[0] == "REPLACEFOLDER") done = RemoveFolderBackup(f[2]) && done;
  for (const FIELDS& f : content.Entries)
    if (f[0] == "RECOVERY") done = registry != nullptr && Undo(content, f, registry) && done;
  return done;
}

// The backups' own folders, empty once their files are back or deleted:
// each folder holding a backup that lies in the backup folder (a journal of
// one flat folder has none). Removed when there; one still holding a file
// stays with it.
void RemoveBackupFolders(const JOURNALCONTENT& content) {
  std::set<std::string> folders;
  for (const FIELDS& f : content.Entries) {
    if (f[0] != "REPLACE") continue;
    STRING folder = OSYS::DirPart(f[2].c_str());
    if (folder.Buffer != nullptr && OSYS::DirPart(folder.Buffer) == content.Backups.c_str()) folders.insert(folder.Buffer);
  }
  for (const std::string& folder : folders)
    if (Exists(folder)) OSYS::File::RemoveEmptyDirectory(folder.c_str());
}

}  // namespace

JOURNALSTATE ReadJournalState(const char* folder) {
  STRING file = OSYS::JoinPath(folder, JournalFileName);
  const LOOK look = Look(file.Buffer);
  if (look == LOOK::Absent) return JOURNALSTATE::None;
  if (look == LOOK::Unknown) return JOURNALSTATE::Damaged;
  std::string text;
  if (!ReadText(file, &text)) return JOURNALSTATE::Damaged;
  return ParseJournal(text).State;
}

JOURNALSTATE RecoverJournal(const char* folder, JOURNALREGISTRY* registry, JOURNALPROGRESS progress, void* context) {
  STRING file = OSYS::JoinPath(folder, JournalFileName);
  // A journal that cannot be looked at is left like one that cannot be read:
  // taken for absent, its run folder and backups would go.
  const LOOK look = Look(file.Buffer);
  if (look == LOOK::Absent) return JOURNALSTATE::None;
  std::string text;
  if (look == LOOK::Unknown || !ReadText(file, &text)) {
    LogPrintf("JOURNAL %s cannot be read: %s; left alone\n", file.Buffer, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return JOURNALSTATE::Damaged;
  }
  JOURNALCONTENT content = ParseJournal(text);
  if (content.State == JOURNALSTATE::Newer || content.State == JOURNALSTATE::Damaged) {
    LogPrintf("JOURNAL %s left alone: %s\n", file.Buffer, content.Why.c_str());
    return content.State;
  }
  const bool committed = content.State == JOURNALSTATE::Committed;
  bool done = true;
  if (committed) {
    done = FinishCommit(content, registry);
  } else {
    const int total = static_cast<int>(content.Entries.size());
    for (int i = total - 1; i >= 0; --i) {
      done = Undo(content, content.Entries[static_cast<std::size_t>(i)], registry) && done;
      if (progress != nullptr) progress(total - i, total, context);
    }
  }
  if (!done) {
    LogPrintf("JOURNAL %s: not everything could be %s; the journal stays for another try\n", file.Buffer,
              committed ? "cleaned up" : "rolled back");
    return content.State;
  }
  // Empty now (a backup folder that is the journal's own folder stays).
  RemoveBackupFolders(content);
  if (!content.Backups.empty() && Exists(content.Backups))
    OSYS::File::RemoveEmptyDirectory(content.Backups.c_str());
  if (!RemoveIfThere(file.Buffer)) return content.State;
  LogPrintf("JOURNAL %s %s\n", folder, committed ? "committed" : "rolled back");
  return JOURNALSTATE::None;
}

}  // namespace SETUP
