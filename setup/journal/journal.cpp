#include "setup/journal/journal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "setup/journal/journalfile.h"

namespace SETUP {

namespace {

using FIELDS = std::vector<std::string>;

// Backups are spread over numbered folders of this many each: the system
// compares a new name with every name in its folder, so that thousands of
// backups in one folder would make each move aside slower than the last.
constexpr int BackupsPerFolder = 128;

std::uint32_t Attributes(const char* path) { return OSYS::File::GetAttributes(path); }
bool Exists(const char* path) { return Attributes(path) != OSYS::File::AttrInvalid; }
bool IsFolder(const char* path) {
  std::uint32_t attributes = Attributes(path);
  return attributes != OSYS::File::AttrInvalid && (attributes & OSYS::File::AttrDirectory) != 0;
}

// The folder above path: the text before its last separator, empty at the
// top ("C:" or "/").
std::string Parent(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos || cut == 0) return std::string();
  std::string parent = path.substr(0, cut);
  if (parent.size() == 2 && parent[1] == ':') return std::string();
  return parent;
}

}  // namespace

// Where a REPLACE stands: not settled yet, being moved aside (by the writer
// or by the thread of MoveAsideAhead), settled (its old file in its backup,
// alone or with its folder, or gone and written as NEW), or lost: its
// folder went aside and no folder like it could be put in its place, so
// nothing may be written there (a rollback brings the old one back).
enum ASIDE : int { NotYet, Moving, Settled, Lost };

struct JOURNAL::ENTRY {
  FIELDS Fields;
  std::atomic<int> Aside{NotYet};
  bool Ahead = false;  // among MoveAsideAhead's files
};

// A folder that goes aside whole: where to, its planned files, and what the
// folder made in its place takes over.
struct JOURNAL::FOLDERMOVE {
  std::string Folder;
  std::vector<ENTRY*> Files;
  std::string Backup;
  STRING Rules;
  std::uint32_t Attributes = 0;
};

JOURNAL::JOURNAL(const char* folder, const char* backups, JOURNALREGISTRY* registry)
    : FolderPath(folder), BackupPath(backups), Registry(registry) {}

JOURNAL::~JOURNAL() {
  StopMovingAhead();
  if (Handle != nullptr) OSYS::File::Close(static_cast<OSYS::File::Handle>(Handle));
  for (ENTRY* entry : Entries) delete entry;
}

JOURNAL::ENTRY* JOURNAL::PlannedFile(const char* path) const {
  const std::string key = JournalPathKey(path);
  CRITSECTLOCK lock(&FilesLock);
  auto found = Files.find(key);
  return found != Files.end() ? found->second : nullptr;
}

// A file entry, new or to be replaced by what is there now.
JOURNAL::ENTRY* JOURNAL::AddFile(const char* path, bool mayExist) {
  FIELDS fields = mayExist && Exists(path) ? FIELDS{"REPLACE", path, BackupNameFor(path).Buffer} : FIELDS{"NEW", path};
  ENTRY* entry = new ENTRY{fields};
  CRITSECTLOCK lock(&FilesLock);
  Files[JournalPathKey(path)] = entry;
  return entry;
}

bool JOURNAL::ReadyToMake(const char* path, const std::atomic<bool>& giveUp) {
  const ENTRY* entry = PlannedFile(path);
  if (entry == nullptr) return false;
  if (entry->Fields[0] == "NEW") return true;
  while (!giveUp) {
    const int state = entry->Aside.load();
    if (state == Settled) return true;
    if (state == Lost || (state == NotYet && (!entry->Ahead || AheadDone))) return false;
    OSYS::Sleep(1);
  }
  return false;
}

bool JOURNAL::Known(const FIELDS& fields) const {
  std::string key;
  for (const std::string& field : fields) key += JournalPathKey(field.c_str()) + '\t';
  return Seen.count(key) != 0;
}

void JOURNAL::Remember(const FIELDS& fields) {
  std::string key;
  for (const std::string& field : fields) key += JournalPathKey(field.c_str()) + '\t';
  Seen.insert(key);
}

STRING JOURNAL::BackupNameFor(const char*) {
  ++BackupCount;
  char folder[16];
  char name[32];
  std::snprintf(folder, sizeof folder, "%d", BackupCount / BackupsPerFolder);
  std::snprintf(name, sizeof name, "%d.old", BackupCount);
  return OSYS::JoinPath(OSYS::JoinPath(BackupPath.Buffer, folder).Buffer, name);
}

// The old file into its backup, once: the writer settles the entry itself,
// or waits while the thread of MoveAsideAhead is at it.
bool JOURNAL::MoveAside(ENTRY* entry) {
  for (;;) {
    int state = entry->Aside.load();
    if (state == Settled) return true;
    if (state == Lost) {
      OSYS::SetLastError(OSYS::ErrorAccessDenied);
      return false;
    }
    if (state == NotYet && entry->Aside.compare_exchange_strong(state, Moving)) break;
    OSYS::Sleep(1);
  }
  const bool settled = SettleReplace(entry);
  entry->Aside = settled ? Settled : NotYet;
  return settled;
}

// The backup's folder made when it is the first of it. A file gone since
// the plan leaves nothing to keep, and what is written in its place is new:
// a NEW entry after the plan's REPLACE, so that a rollback removes it. Only
// a file proven gone is: a move that failed otherwise is reported. The
// calls are the thread's own (no look first), so that a run makes as many
// disk calls whichever of the two settles a file.
bool JOURNAL::SettleReplace(ENTRY* entry) {
  const std::string& path = entry->Fields[1];
  const std::string& backup = entry->Fields[2];
  if (!MakeBackupFolderOf(backup)) return false;
  if (OSYS::File::Move(path.c_str(), backup.c_str())) return true;
  const unsigned error = OSYS::GetLastError();
  if ((error != OSYS::ErrorFileNotFound && error != OSYS::ErrorPathNotFound) || Look(path) != LOOK::Absent) {
    OSYS::SetLastError(error);
    return false;
  }
  return Append({"NEW", path});
}

bool JOURNAL::MakeBackupFolderOf(const std::string& backup) {
  const std::string folder = Parent(backup);
  CRITSECTLOCK lock(&FolderLock);
  if (BackupFolders.count(folder) != 0) return true;
  if (!OSYS::File::MakeDirectory(folder.c_str()) && !IsFolder(folder.c_str())) return false;
  BackupFolders.insert(folder);
  return true;
}

void JOURNAL::MoveAsideAhead(const std::vector<STRING>& paths, const char* top) {
  if (Mover != nullptr || Handle == nullptr) return;
  for (const STRING& path : paths) {
    ENTRY* entry = PlannedFile(path.Buffer);
    if (entry == nullptr || entry->Fields[0] != "REPLACE" || entry->Ahead) continue;
    entry->Ahead = true;
    Ahead.push_back(entry);
  }
  if (Ahead.empty()) return;
  // Whole folders first, while nothing is written yet: no file of theirs
  // can be written into the old folder, nor a new one made in it.
  std::vector<FOLDERMOVE> whole = FoldersToMoveWhole(top);
  MoveFoldersAside(whole);
  std::vector<ENTRY*> single;
  for (ENTRY* entry : Ahead)
    if (entry->Aside == NotYet) single.push_back(entry);
  Ahead.swap(single);
  LogPrintf("JOURNAL::MoveAsideAhead %d folders whole, %d files one by one\n", static_cast<int>(whole.size()),
            static_cast<int>(Ahead.size()));
  if (Ahead.empty()) return;
  StopAhead = false;
  AheadDone = false;
  Mover = OSYS::CreateThread(MoveAheadMain, this);
  if (Mover == nullptr) AheadDone = true;
  if (Mover == nullptr) LogPrintf("JOURNAL::MoveAsideAhead no thread: each file is moved as it is written\n");
}

// The folders of the files ahead, below top, that hold at least
// FilesForAFolderMove of them and nothing else, in the order of their
// first file.
std::vector<JOURNAL::FOLDERMOVE> JOURNAL::FoldersToMoveWhole(const char* top) {
  std::vector<FOLDERMOVE> folders;
  if (top == nullptr || *top == 0) return folders;
  std::unordered_map<std::string, std::size_t> index;
  for (ENTRY* entry : Ahead) {
    std::string folder = Parent(entry->Fields[1]);
    if (!JournalPathIsBelow(folder, top)) continue;
    auto found = index.emplace(JournalPathKey(folder.c_str()), folders.size());
    if (found.second) folders.push_back(FOLDERMOVE{folder, {}, {}, {}, 0});
    folders[found.first->second].Files.push_back(entry);
  }
  std::vector<FOLDERMOVE> whole;
  for (FOLDERMOVE& move : folders) {
    if (static_cast<int>(move.Files.size()) < FilesForAFolderMove) continue;
    move.Attributes = Attributes(move.Folder.c_str());
    if (move.Attributes == OSYS::File::AttrInvalid || (move.Attributes & OSYS::File::AttrDirectory) == 0 ||
        (move.Attributes & OSYS::AttrReparsePoint) != 0 || !HoldsOnly(move.Folder, move.Files))
      continue;
    move.Rules = OSYS::File::AccessRulesOf(move.Folder.c_str());
    if (move.Rules.Buffer == nullptr) continue;
    move.Backup = OSYS::JoinPath(BackupPath.Buffer, ("folder" + std::to_string(++FolderBackupCount)).c_str()).Buffer;
    whole.push_back(std::move(move));
  }
  return whole;
}

// The folder holds files only, no link, and each of them one of files.
bool JOURNAL::HoldsOnly(const std::string& folder, const std::vector<ENTRY*>& files) const {
  std::set<std::string> planned;
  for (const ENTRY* entry : files) planned.insert(JournalPathKey(entry->Fields[1].c_str()));
  STRING name;
  OSYS::FINDFILE search(OSYS::JoinPath(folder.c_str(), "*").Buffer, &name);
  // A folder that cannot be searched finds not even "." and "..".
  if (name.Buffer == nullptr) return false;
  int listed = 0;
  for (bool found = true; found; found = search.Next()) {
    if (std::strcmp(name.Buffer, ".") == 0 || std::strcmp(name.Buffer, "..") == 0) continue;
    if ((search.Attributes() & (OSYS::File::AttrDirectory | OSYS::AttrReparsePoint)) != 0) return false;
    if (planned.count(JournalPathKey(OSYS::JoinPath(folder.c_str(), name.Buffer).Buffer)) == 0) return false;
    ++listed;
  }
  return listed > 0;
}

// Their entries on disk in one write, then each folder moved; the files of
// a folder that did not move are left to be moved one by one.
void JOURNAL::MoveFoldersAside(std::vector<FOLDERMOVE>& moves) {
  if (moves.empty()) return;
  std::vector<ENTRY*> entries;
  for (const FOLDERMOVE& move : moves) entries.push_back(new ENTRY{{"REPLACEFOLDER", move.Folder, move.Backup}});
  if (!AppendEntries(entries)) {
    for (ENTRY* entry : entries) delete entry;
    moves.clear();
    return;
  }
  std::vector<FOLDERMOVE> moved;
  for (FOLDERMOVE& move : moves) {
    const int aside = MoveFolderAside(move);
    for (ENTRY* file : move.Files) file->Aside = aside;
    if (aside != NotYet) moved.push_back(std::move(move));
  }
  moves.swap(moved);
}

// Settled when the folder went aside and one like it stands in its place;
// NotYet when it did not move (under Windows a file open in it stops the
// rename), or was put back; Lost when it cannot be put back.
int JOURNAL::MoveFolderAside(const FOLDERMOVE& move) {
  const char* folder = move.Folder.c_str();
  if (!OSYS::File::Move(folder, move.Backup.c_str())) {
    LogPrintf("JOURNAL %s moves file by file: %s\n", folder, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
    return NotYet;
  }
  const std::uint32_t own = move.Attributes & ~OSYS::File::AttrDirectory;
  if ((OSYS::File::MakeDirectory(folder) || IsFolder(folder)) && OSYS::File::SetAccessRules(folder, move.Rules) &&
      (own == 0 || OSYS::File::SetAttributes(folder, own)))
    return Settled;
  // A folder that does not let in whom the old one did must not stand in
  // for it.
  LogPrintf("JOURNAL %s not made like the old one: %s\n", folder, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  if ((!IsFolder(folder) || OSYS::File::RemoveEmptyDirectory(folder)) && OSYS::File::Move(move.Backup.c_str(), folder))
    return NotYet;
  LogPrintf("JOURNAL %s not put back: %s\n", folder, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return Lost;
}

unsigned JOURNAL::MoveAheadMain(void* parameter) {
  auto* journal = static_cast<JOURNAL*>(parameter);
  int settled = 0;
  for (ENTRY* entry : journal->Ahead) {
    if (journal->StopAhead) break;
    settled += journal->MoveAheadOf(entry) ? 1 : 0;
  }
  LogPrintf("JOURNAL::MoveAsideAhead moved %d of %d files%s\n", settled, static_cast<int>(journal->Ahead.size()),
            journal->StopAhead ? ", stopped" : "");
  journal->AheadDone = true;
  return 0;
}

// Only a plain move: a file that is gone or will not move is left to the
// writer, which journals it as new or reports why.
bool JOURNAL::MoveAheadOf(ENTRY* entry) {
  int state = NotYet;
  if (!entry->Aside.compare_exchange_strong(state, Moving)) return false;
  const bool moved = MakeBackupFolderOf(entry->Fields[2]) &&
                     OSYS::File::Move(entry->Fields[1].c_str(), entry->Fields[2].c_str());
  entry->Aside = moved ? Settled : NotYet;
  return moved;
}

void JOURNAL::StopMovingAhead() {
  if (Mover == nullptr) return;
  StopAhead = true;
  OSYS::WaitThread(Mover, SEM_INDEFINITE_WAIT);
  Mover = nullptr;
}

// Every folder from the first missing one down to path, outermost first; a
// folder seen before (there, or planned) ends the walk up.
std::vector<std::string> JOURNAL::MissingFolders(const char* path) {
  std::vector<std::string> missing;
  for (std::string folder = path; !folder.empty(); folder = Parent(folder)) {
    FIELDS seen{"SEEN", folder};
    if (Known(seen)) break;
    Remember(seen);
    if (Exists(folder.c_str())) break;
    missing.insert(missing.begin(), folder);
  }
  return missing;
}

void JOURNAL::PlanFolder(const char* path) {
  for (const std::string& folder : MissingFolders(path)) {
    FIELDS fields{"FOLDER", folder};
    if (Known(fields)) continue;
    Remember(fields);
    Entries.push_back(new ENTRY{fields});
  }
}

void JOURNAL::PlanFile(const char* path) {
  if (PlannedFile(path) != nullptr) return;
  const std::string folder = Parent(path);
  PlanFolder(folder.c_str());
  // A folder still to be made holds nothing to replace: a fresh install
  // asks the disk nothing about its files.
  Entries.push_back(AddFile(path, !Known({"FOLDER", folder})));
}

bool JOURNAL::Begin() {
  if (Handle != nullptr) return false;
  STRING file = OSYS::JoinPath(FolderPath.Buffer, JournalFileName);
  // A journal already there belongs to another run: it is recovered first,
  // never overwritten.
  if (Exists(file.Buffer)) {
    OSYS::SetLastError(OSYS::ErrorFileExists);
    return false;
  }
  std::string text = JournalLine({"JOURNAL", std::to_string(JournalFormat), BackupPath.Buffer});
  for (const ENTRY* entry : Entries) text += JournalLine(entry->Fields);
  OSYS::File::Handle handle = OSYS::File::Open(file.Buffer, OSYS::File::Access::Append, OSYS::File::Share::Read);
  if (handle == nullptr) return false;
  // The backup folder after the journal that names it: a run ended between
  // the two leaves nothing that no recovery knows of.
  if (!WriteJournalText(handle, text) ||
      (!IsFolder(BackupPath.Buffer) && !OSYS::File::MakePrivateDirectory(BackupPath.Buffer))) {
    const unsigned error = OSYS::GetLastError();
    OSYS::File::Close(handle);
    OSYS::File::RemoveFile(file.Buffer);
    OSYS::SetLastError(error);
    return false;
  }
  Handle = handle;
  LogPrintf("JOURNAL::Begin %s: %d entries planned\n", file.Buffer, static_cast<int>(Entries.size()));
  return true;
}

bool JOURNAL::Append(const FIELDS& fields) {
  ENTRY* entry = new ENTRY{fields};
  if (AppendEntry(entry)) return true;
  delete entry;
  return false;
}

bool JOURNAL::AppendEntry(ENTRY* entry) { return AppendEntries({entry}); }

bool JOURNAL::AppendEntries(const std::vector<ENTRY*>& entries) {
  if (Handle == nullptr) {
    OSYS::SetLastError(OSYS::ErrorInvalidHandle);
    return false;
  }
  std::string text;
  for (const ENTRY* entry : entries) text += JournalLine(entry->Fields);
  if (!WriteJournalText(static_cast<OSYS::File::Handle>(Handle), text)) return false;
  Entries.insert(Entries.end(), entries.begin(), entries.end());
  return true;
}

bool JOURNAL::BeforeWrite(const char* path) {
  ENTRY* entry = PlannedFile(path);
  if (entry == nullptr) {
    if (!BeforeFolder(Parent(path).c_str())) return false;
    entry = AddFile(path, true);
    if (!AppendEntry(entry)) {
      CRITSECTLOCK lock(&FilesLock);
      Files.erase(JournalPathKey(path));
      delete entry;
      return false;
    }
  }
  return entry->Fields[0] != "REPLACE" || MoveAside(entry);
}

bool JOURNAL::BeforeFile(const char* path) { return BeforeWrite(path); }

bool JOURNAL::BeforeFolder(const char* path) {
  for (const std::string& folder : MissingFolders(path)) {
    FIELDS fields{"FOLDER", folder};
    if (Known(fields)) continue;
    if (!Append(fields)) return false;
    Remember(fields);
  }
  return true;
}

bool JOURNAL::BeforeKey(int root, const char* key) {
  if (Registry == nullptr) return false;
  std::vector<std::string> missing;
  for (std::string level = key; !level.empty() && !Registry->KeyExists(root, level.c_str()); level = Parent(level))
    missing.insert(missing.begin(), level);
  for (const std::string& level : missing) {
    FIELDS fields{"KEY", std::to_string(root), level};
    if (Known(fields)) continue;
    if (!Append(fields)) return false;
    Remember(fields);
  }
  return true;
}

bool JOURNAL::BeforeValue(int root, const char* key, const char* name) {
  FIELDS id{"VALUE", std::to_string(root), key, name};
  // Only the value before the run's first change is the one to go back to.
  if (Known(id)) return true;
  if (!BeforeKey(root, key)) return false;
  JOURNALVALUE old = Registry->ReadValue(root, key, name);
  FIELDS fields = id;
  if (old.Exists) {
    fields.push_back(std::to_string(old.Type));
    fields.push_back(HexOf(old.Data));
  } else {
    fields.push_back("-");
  }
  if (!Append(fields)) return false;
  Remember(id);
  return true;
}

bool JOURNAL::BeforeRemoveFolder(const char* path) {
  FIELDS fields{"GONEFOLDER", path};
  if (Known(fields)) return true;
  if (!Append(fields)) return false;
  Remember(fields);
  return true;
}

bool JOURNAL::BeforeRemoveKey(int root, const char* key) {
  FIELDS fields{"GONEKEY", std::to_string(root), key};
  if (Known(fields)) return true;
  if (!Append(fields)) return false;
  Remember(fields);
  return true;
}

bool JOURNAL::RegisterRecovery(int root, const char* key, const char* name, const char* command) {
  if (!BeforeKey(root, key) || !Append({"RECOVERY", std::to_string(root), key, name})) return false;
  JOURNALVALUE value;
  value.Exists = true;
  value.Type = JournalStringType;
  value.Data = STRING(command);
  value.Data.Append("", 1);
  return Registry->RestoreValue(root, key, name, value);
}

bool JOURNAL::Commit() {
  StopMovingAhead();
  const bool committed = Append({"COMMIT"});
  // Either way the run is over: the file is let go, so that a recovery can
  // read and delete it.
  OSYS::File::Close(static_cast<OSYS::File::Handle>(Handle));
  Handle = nullptr;
  if (!committed) return false;
  LogPrintf("JOURNAL::Commit %s\n", FolderPath.Buffer);
  RecoverJournal(FolderPath.Buffer, Registry);
  return true;
}

bool JOURNAL::RollBack(JOURNALPROGRESS progress, void* context) {
  StopMovingAhead();
  if (Handle != nullptr) OSYS::File::Close(static_cast<OSYS::File::Handle>(Handle));
  Handle = nullptr;
  LogPrintf("JOURNAL::RollBack %s\n", FolderPath.Buffer);
  return RecoverJournal(FolderPath.Buffer, Registry, progress, context) == JOURNALSTATE::None;
}

}  // namespace SETUP
