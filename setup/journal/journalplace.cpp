#include "setup/journal/journalplace.h"

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/access.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/filesystem.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/journal/journal.h"
#include "setup/journal/journalregistry.h"
#include "setup/setupcfg.h"

namespace SETUP {

namespace {

constexpr const char* RunPrefix = "SetupJournal-";

STRING RandomName() {
  unsigned char bytes[8] = {};
  OSYS::RandomBytes(bytes, sizeof bytes);
  STRING name(RunPrefix);
  for (unsigned char b : bytes) name.AppendFormat("%02x", b);
  return name;
}

// A run's folder that this program made: no link, and neither it nor its
// journal can be changed by a standard user (a journal there tells an
// elevated program what to move and delete).
bool Trusted(const STRING& folder, std::uint32_t attributes) {
  if (attributes & OSYS::AttrReparsePoint) return false;
  OSYS::FileSystem::HELDFILE held;
  if (!held.Open(folder.Buffer, false)) return false;
  STRING journal = OSYS::JoinPath(folder.Buffer, JournalFileName);
  const char* asked = OSYS::FileExists(journal.Buffer) ? journal.Buffer : folder.Buffer;
  return !OSYS::RunsElevated() || !OSYS::StandardUsersCanChange(asked);
}

void SayLeftAlone(const STRING& journal) {
  STRING text = SETUPCFG::WithProgramAndFile(LanguageString(LANGSTR::JournalLeftAlone), journal.Buffer);
  OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
}

// The files a run keeps beside its journal (the program copies that the
// recovery command runs) and the folder itself.
void RemoveRunFolder(const STRING& folder) {
  STRING name;
  DYNARRAY files;
  OSYS::ListFiles(folder.Buffer, "*", &files, false);
  for (int i = 0; i < files.Count(); ++i) {
    const STRING& file = *static_cast<STRING*>(files.ItemAt(i));
    OSYS::FileSystem::RemoveFile(file.Buffer);
  }
  OSYS::FileSystem::RemoveEmptyDirectory(folder.Buffer);
}

}  // namespace

namespace {

constexpr const char* RunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// The program and its language libraries beside the journal: the recovery
// command runs them from a folder no standard user can change, not from
// the distribution's.
STRING CopyProgram(const STRING& folder) {
  STRING program = OSYS::ModulePath();
  STRING copy = OSYS::JoinPath(folder.Buffer, "setup.exe");
  if (!OSYS::FileSystem::CopyFileTo(program.Buffer, copy.Buffer, true)) return STRING();
  STRING home = OSYS::DirPart(program.Buffer);
  for (const char* language : {"setupenglish.dll", "setupgerman.dll", "setupfrench.dll", "setuphungarian.dll"}) {
    STRING library = OSYS::JoinPath(home.Buffer, language);
    if (OSYS::FileExists(library.Buffer))
      OSYS::FileSystem::CopyFileTo(library.Buffer, OSYS::JoinPath(folder.Buffer, language).Buffer, true);
  }
  return copy;
}

}  // namespace

bool BeginWithRecovery(JOURNAL& journal, const JOURNALRUN& run) {
  STRING program = CopyProgram(run.Folder);
  STRING command = STRING("\"") || program || "\" /RECOVER";
  return program.Buffer != nullptr && journal.Begin() &&
         journal.RegisterRecovery(0, RunOnceKey, OSYS::NamePart(run.Folder.Buffer).Buffer, command.Buffer);
}

STRING JournalsFolder() {
  if (OSYS::RunsElevated()) return OSYS::FileSystem::AdministratorsTempFolder();
  STRING appData = OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_APPDATA);
  if (appData.Buffer == nullptr || appData.StrLen == 0) return STRING();
  STRING folder = OSYS::JoinPath(appData.Buffer, "Korvex Setup Journals");
  if (!OSYS::IsDirectory(folder.Buffer)) OSYS::FileSystem::MakePrivateDirectory(folder.Buffer);
  return folder;
}

STRING JournalOwnerName(const char* runFolder) {
  return STRING("Global\\KorvexSetupJournal-") || OSYS::NamePart(runFolder);
}

bool MakeJournalRun(JOURNALRUN* run) {
  STRING base = JournalsFolder();
  if (base.Buffer == nullptr || base.StrLen == 0) return false;
  // A name that exists already is someone else's: another is drawn.
  for (int tries = 0; tries < 8; ++tries) {
    STRING folder = OSYS::JoinPath(base.Buffer, RandomName().Buffer);
    if (!OSYS::FileSystem::MakePrivateDirectory(folder.Buffer)) continue;
    run->Folder = folder;
    run->Owner = new MUTEXSEM(true, JournalOwnerName(folder.Buffer).Buffer);
    return true;
  }
  LogPrintf("JOURNAL no folder for a journal in %s: %s\n", base.Buffer, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return false;
}

void EndJournalRun(JOURNALRUN* run) {
  if (run->Folder.Buffer != nullptr && ReadJournalState(run->Folder.Buffer) == JOURNALSTATE::None)
    RemoveRunFolder(run->Folder);
  delete run->Owner;
  run->Owner = nullptr;
  run->Folder = STRING();
}

int RecoverAbandonedJournals() {
  STRING base = JournalsFolder();
  if (base.Buffer == nullptr || base.StrLen == 0) return 0;
  int unfinished = 0;
  STRING name;
  OSYS::FINDFILE search(OSYS::JoinPath(base.Buffer, (STRING(RunPrefix) || "*").Buffer).Buffer, &name);
  for (bool found = name.Buffer != nullptr; found; found = search.Next()) {
    STRING folder = OSYS::JoinPath(base.Buffer, name.Buffer);
    if (!(search.Attributes() & OSYS::File::AttrDirectory)) continue;
    if (!Trusted(folder, search.Attributes())) {
      LogPrintf("JOURNAL %s not ours (a link, or others may change it): not read\n", folder.Buffer);
      continue;
    }
    MUTEXSEM owner(false, JournalOwnerName(folder.Buffer).Buffer);
    if (!owner.Request(0)) continue;  // its run lives, or another recovery has it
    JOURNALSTATE before = ReadJournalState(folder.Buffer);
    if (before != JOURNALSTATE::None) LogPrintf("JOURNAL recovering %s\n", folder.Buffer);
    JOURNALSTATE after = RecoverJournal(folder.Buffer, MachineRegistry());
    if (after == JOURNALSTATE::None) {
      RemoveRunFolder(folder);
    } else {
      ++unfinished;
      if (after == JOURNALSTATE::Newer || after == JOURNALSTATE::Damaged)
        SayLeftAlone(OSYS::JoinPath(folder.Buffer, JournalFileName));
    }
    owner.Release();
  }
  return unfinished;
}

}  // namespace SETUP
