#include "setup/journal/journalplace.h"

#include <cstring>
#include <vector>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/access.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/registryvalues.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/journal/journal.h"
#include "setup/journal/journalregistry.h"
#include "setup/setupcfg.h"

namespace SETUP {

namespace {

constexpr const char* RunPrefix = "SetupJournal-";
// Where each run's folder is registered with its identity: a key only
// administrators can write (the user's own for an install that is not
// elevated). A folder found without its entry there is not ours.
constexpr const char* RegisterKey = "Software\\Korvex\\SetupJournals";
constexpr const char* RegisterParent = "Software\\Korvex";
// The system's key of the commands it runs once at its next start.
constexpr const char* RunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

constexpr std::uint32_t OwnerWait = 2000;  // milliseconds
// A run killed a moment ago lets go of its mutex before the system has
// closed all of its files: a recovery held up by one of them tries again.
constexpr int RecoveryTries = 6;
constexpr std::uint32_t RecoveryPause = 300;  // milliseconds

int RegisterRoot() { return OSYS::RunsElevated() ? 0 : 1; }

STRING IdentityOf(const char* folder) {
  OSYS::File::HELDFILE held;
  if (!held.Open(folder, false)) return STRING();
  return OSYS::File::FileIdText(held.Id());
}

bool Register(const STRING& folder) {
  STRING id = IdentityOf(folder.Buffer);
  if (id.Buffer == nullptr) return false;
  id.Append("", 1);
  return OSYS::Registry::WriteValue(RegisterRoot(), RegisterKey, OSYS::NamePart(folder.Buffer).Buffer,
                                    JournalStringType, id);
}

void Unregister(const STRING& folder) {
  OSYS::Registry::RemoveValue(RegisterRoot(), RegisterKey, OSYS::NamePart(folder.Buffer).Buffer);
  OSYS::Registry::RemoveKeyIfEmpty(RegisterRoot(), RegisterKey);
  OSYS::Registry::RemoveKeyIfEmpty(RegisterRoot(), RegisterParent);
}

STRING RandomName() {
  unsigned char bytes[8] = {};
  OSYS::RandomBytes(bytes, sizeof bytes);
  STRING name(RunPrefix);
  for (unsigned char b : bytes) name.AppendFormat("%02x", b);
  return name;
}

// A run's folder that this program made (a journal there tells an elevated
// program what to move and delete): no link, and the very folder whose
// identity a run registered. It was made private, so what is in it is ours
// too. A name alone proves nothing: a standard user can make folders in
// the Windows folder's Temp.
bool Trusted(const STRING& folder, std::uint32_t attributes) {
  if (attributes & OSYS::AttrReparsePoint) return false;
  std::uint32_t type = 0;
  STRING registered;
  if (!OSYS::Registry::ReadValue(RegisterRoot(), RegisterKey, OSYS::NamePart(folder.Buffer).Buffer, &type, &registered))
    return false;
  STRING id = IdentityOf(folder.Buffer);
  return id.Buffer != nullptr && registered.StrLen == id.StrLen + 1 && std::memcmp(registered.Buffer, id.Buffer, id.StrLen) == 0;
}

void SayLeftAlone(const STRING& journal) {
  STRING text = SETUPCFG::WithProgramAndFile(LanguageString(LANGSTR::JournalLeftAlone), journal.Buffer);
  OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
}

// The files a run keeps beside its journal (the program copies that the
// recovery command runs) and the folder itself, once its journal is gone.
// The recovery command runs one of them: what is in use goes at the next
// start of the system.
void RemoveRunFolder(const STRING& folder) {
  DYNARRAY files;
  OSYS::ListFiles(folder.Buffer, "*", &files, false);
  bool inUse = false;
  for (int i = 0; i < files.Count(); ++i) {
    const STRING& file = *static_cast<STRING*>(files.ItemAt(i));
    if (OSYS::File::RemoveFile(file.Buffer)) continue;
    inUse = true;
    OSYS::File::DeleteAtRestart(file.Buffer);
  }
  if (!OSYS::File::RemoveEmptyDirectory(folder.Buffer)) {
    // Another failure: the next start of setup.exe tries again, so it stays
    // registered.
    if (!inUse) return;
    // A file still held (the program recovering from it): the folder goes
    // with its files at the system's next start, and with its journal gone
    // there is nothing left to recover from it.
    OSYS::File::DeleteAtRestart(folder.Buffer);
  }
  // Without its journal the folder tells nothing any more.
  Unregister(folder);
}

// A run stopped while it let go of its folder may leave its registration,
// or the keys that held it, behind: with no folder left there is nothing
// to recover, so they go too.
void ForgetVanishedRuns(const STRING& base) {
  std::vector<STRING> names, subkeys;
  if (OSYS::Registry::ListKey(RegisterRoot(), RegisterKey, &names, &subkeys)) {
    for (const STRING& name : names) {
      if (name.Buffer == nullptr || std::strncmp(name.Buffer, RunPrefix, std::strlen(RunPrefix)) != 0) continue;
      if (!OSYS::File::Exists(OSYS::JoinPath(base.Buffer, name.Buffer).Buffer))
        OSYS::Registry::RemoveValue(RegisterRoot(), RegisterKey, name.Buffer);
    }
  }
  OSYS::Registry::RemoveKeyIfEmpty(RegisterRoot(), RegisterKey);
  OSYS::Registry::RemoveKeyIfEmpty(RegisterRoot(), RegisterParent);
}

}  // namespace

STRING CopyProgram(const STRING& folder) {
  STRING program = OSYS::ModulePath();
  STRING copy = OSYS::JoinPath(folder.Buffer, "setup.exe");
  if (!OSYS::File::CopyFileTo(program.Buffer, copy.Buffer, true)) return STRING();
  STRING home = OSYS::DirPart(program.Buffer);
  for (const char* language : {"setupenglish.dll", "setupgerman.dll", "setupfrench.dll", "setuphungarian.dll"}) {
    STRING library = OSYS::JoinPath(home.Buffer, language);
    if (OSYS::File::Exists(library.Buffer))
      OSYS::File::CopyFileTo(library.Buffer, OSYS::JoinPath(folder.Buffer, language).Buffer, true);
  }
  return copy;
}

STRING BackupFolderFor(const STRING& runFolder, const char* destination) {
  STRING existing(destination);
  while (existing.StrLen > 3 && !OSYS::File::IsDirectory(existing.Buffer)) existing = OSYS::DirPart(existing.Buffer);
  OSYS::File::HELDFILE run, target;
  if (run.Open(runFolder.Buffer, false) && target.Open(existing.Buffer, false) && run.Id().Volume == target.Id().Volume)
    return OSYS::JoinPath(runFolder.Buffer, "backups");
  return OSYS::JoinPath(existing.Buffer, (STRING("~") || OSYS::NamePart(runFolder.Buffer)).Buffer);
}

namespace {

// The recovery command first, then the registration that makes the run
// known, then the journal: a run killed anywhere in here is found by the
// command or by the next start, never half known. What could not be done,
// null when all of it was.
const char* PutRecoveryInPlace(JOURNAL& journal, const JOURNALRUN& run, const char* name) {
  STRING program = CopyProgram(run.Folder);
  if (program.Buffer == nullptr) return "program copy";
  STRING command = STRING("\"") || program || "\" /RECOVER";
  command.Append("", 1);
  if (!OSYS::Registry::WriteValue(0, RunOnceKey, name, JournalStringType, command)) return "recovery command";
  if (!RegisterJournalRun(run)) return "registration";
  if (!journal.Begin()) return "journal";
  if (!journal.RegisterRecovery(0, RunOnceKey, name, command.Buffer)) return "recovery entry";
  return nullptr;
}

}  // namespace

bool BeginWithRecovery(JOURNAL& journal, const JOURNALRUN& run) {
  STRING name = OSYS::NamePart(run.Folder.Buffer);
  const char* missing = PutRecoveryInPlace(journal, run, name.Buffer);
  if (missing == nullptr) return true;
  LogPrintf("JOURNAL not begun in %s, no %s: %s\n", run.Folder.Buffer, missing, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  // Nothing of a run that never began may stay: what Begin wrote is undone
  // (a journal that cannot be is left, with its command, to recovery), the
  // command goes, and so does the backups folder, which holds nothing yet.
  if (journal.IsOpen() && !journal.RollBack()) return false;
  OSYS::Registry::RemoveValue(0, RunOnceKey, name.Buffer);
  if (OSYS::File::IsDirectory(journal.Backups().Buffer)) OSYS::File::RemoveEmptyDirectory(journal.Backups().Buffer);
  return false;
}

STRING JournalsFolder() {
  if (OSYS::RunsElevated()) return OSYS::File::AdministratorsTempFolder();
  STRING appData = OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_APPDATA);
  if (appData.Buffer == nullptr || appData.StrLen == 0) return STRING();
  STRING folder = OSYS::JoinPath(appData.Buffer, "Korvex Setup Journals");
  if (!OSYS::File::IsDirectory(folder.Buffer)) OSYS::File::MakePrivateDirectory(folder.Buffer);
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
    if (!OSYS::File::MakePrivateDirectory(folder.Buffer)) continue;
    run->Folder = folder;
    run->Owner = new MUTEXSEM(true, JournalOwnerName(folder.Buffer).Buffer);
    return true;
  }
  LogPrintf("JOURNAL no folder for a journal in %s: %s\n", base.Buffer, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return false;
}

bool RegisterJournalRun(const JOURNALRUN& run) { return Register(run.Folder); }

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
    // A run killed a moment ago may still hold its mutex while the system
    // ends it: a short wait. Its run lives, or another recovery has it,
    // when the mutex cannot be had.
    MUTEXSEM owner(false, JournalOwnerName(folder.Buffer).Buffer);
    if (!owner.RequestOrInherit(OwnerWait)) continue;
    JOURNALSTATE before = ReadJournalState(folder.Buffer);
    if (before != JOURNALSTATE::None) LogPrintf("JOURNAL recovering %s\n", folder.Buffer);
    JOURNALSTATE after = RecoverJournal(folder.Buffer, MachineRegistry());
    for (int tries = 1; tries < RecoveryTries && (after == JOURNALSTATE::Open || after == JOURNALSTATE::Committed);
         ++tries) {
      OSYS::Sleep(RecoveryPause);
      after = RecoverJournal(folder.Buffer, MachineRegistry());
    }
    if (after == JOURNALSTATE::None) {
      RemoveRunFolder(folder);
    } else {
      ++unfinished;
      if (after == JOURNALSTATE::Newer || after == JOURNALSTATE::Damaged)
        SayLeftAlone(OSYS::JoinPath(folder.Buffer, JournalFileName));
    }
    owner.Release();
  }
  ForgetVanishedRuns(base);
  return unfinished;
}

}  // namespace SETUP
