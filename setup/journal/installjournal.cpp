#include "setup/journal/installjournal.h"

#include "foundation/language.h"
#include "foundation/log.h"
#include "foundation/texttools.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/registryvalues.h"
#include "setup/holders/holders.h"
#include "setup/install/installmembers.h"
#include "setup/install/installstate.h"
#include "setup/journal/filesahead.h"
#include "setup/journal/journalplace.h"
#include "setup/journal/journalregistry.h"
#include "setup/setupcfg.h"

namespace SETUP {

namespace {

JOURNAL* Open = nullptr;
JOURNALRUN Run;
// The archives' file members as planned, in the order the copy writes
// them.
std::vector<INSTALLMEMBER> Members;

// Every member of archive planned under InstallDir (a folder member as a
// folder). An archive that cannot be listed plans nothing (and is not
// reported here): its extraction reports it and fails before it writes.
void PlanArchive(JOURNAL& journal, const char* archive) {
  for (const INSTALLMEMBER& member : ListInstallMembers(archive)) {
    if (member.Folder) {
      journal.PlanFolder(member.Target.Buffer);
    } else {
      journal.PlanFile(member.Target.Buffer);
      Members.push_back(member);
    }
  }
}

// The members' targets certain to be written, in the order of the writing;
// none when held files are left to the next start (such a file is staged
// beside its old one, which stays in place).
std::vector<STRING> TargetsAhead() {
  if (Open == nullptr || LeaveLockedToRestart) return {};
  return TargetsCertainToBeWritten(Members);
}

void End() {
  StopFilesAhead();
  delete Open;
  Open = nullptr;
  Members.clear();
  EndJournalRun(&Run);
}

}  // namespace

JOURNAL* InstallJournal() { return Open; }

bool BeginInstallJournal() {
  if (Open != nullptr) return true;
  if (!MakeJournalRun(&Run)) return false;
  Open = new JOURNAL(Run.Folder.Buffer, BackupFolderFor(Run.Folder, InstallDir.Buffer).Buffer, MachineRegistry());
  // The plan only looks at the disk; Begin writes it.
  Open->PlanFolder(InstallDir.Buffer);
  PlanArchive(*Open, "setup.fil");
  PlanArchive(*Open, "custom.fil");
  DYNARRAY entries = ListEntries(SetupCfg.Value("CopyToDest"));
  for (int i = 0; i < entries.Count(); ++i) Open->PlanFile(InstallTarget(static_cast<STRING*>(entries.ItemAt(i))->Buffer).Buffer);
  if (!BeginWithRecovery(*Open, Run)) {
    End();
    return false;
  }
  return true;
}

void CommitInstallJournal() {
  if (Open == nullptr) return;
  if (!Open->Commit()) {
    // Without its COMMIT on disk the run would be undone by the next
    // start: said, and the journal is left for it.
    LogPrintf("SETUP::InstallJournal commit not written: %s\n", OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  }
  End();
}

bool RollBackInstallJournal(JOURNALPROGRESS progress, void* context) {
  if (Open == nullptr) return true;
  bool undone = Open->RollBack(progress, context);
  LogPrintf("SETUP::InstallJournal %s\n", undone ? "rolled back" : "not rolled back completely (recovery tries again)");
  End();
  return undone;
}

void MoveInstallFilesAsideAhead() {
  if (Open != nullptr) Open->MoveAsideAhead(TargetsAhead(), InstallDir.Buffer);
}

void MakeInstallFilesAhead() {
  if (Open != nullptr) StartFilesAhead(TargetsAhead(), Open);
}

bool JournalFile(const char* path) { return Open == nullptr || Open->BeforeFile(path); }
bool JournalFolder(const char* path) { return Open == nullptr || Open->BeforeFolder(path); }
bool JournalValue(int root, const char* key, const char* name) {
  return Open == nullptr || Open->BeforeValue(root, key, name);
}

}  // namespace SETUP
