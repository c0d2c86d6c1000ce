#include "setup/journal/installjournal.h"

#include "foundation/language.h"
#include "foundation/log.h"
#include "foundation/texttools.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/registryvalues.h"
#include "setup/holders/holders.h"
#include "setup/install/installstate.h"
#include "setup/journal/journalplace.h"
#include "setup/journal/journalregistry.h"
#include "setup/setupcfg.h"
#include "unzip/unzipper.h"

namespace SETUP {

namespace {

JOURNAL* Open = nullptr;
JOURNALRUN Run;
// The archives' members as planned, with their targets, in the order the
// copy writes them.
struct PLANNEDMEMBER {
  STRING Name;
  STRING Target;
};
std::vector<PLANNEDMEMBER> Members;

STRING Target(const char* member) {
  STRING name(member);
  name.Replace("/", "\\");
  return OSYS::JoinPath(InstallDir.Buffer, name.Buffer);
}

// Every member of archive planned under InstallDir (a folder member as a
// folder). An archive that cannot be listed plans nothing (and is not
// reported here): its extraction reports it and fails before it writes.
void PlanArchive(JOURNAL& journal, const char* archive) {
  if (!OSYS::File::Exists(archive) || UnzipInstallStatus(archive) != 0) return;
  UNZIPPER unzipper(archive, nullptr, nullptr);
  if (!unzipper.Listed()) return;
  char name[kUnzipNameSize];
  for (unzipper.First(name); name[0] != 0; unzipper.Next(name)) {
    STRING target = Target(name);
    if (target.StrLen > 0 && target.Buffer[target.StrLen - 1] == '\\') {
      target.Truncate(target.StrLen - 1);
      journal.PlanFolder(target.Buffer);
    } else {
      journal.PlanFile(target.Buffer);
      Members.push_back({STRING(name), target});
    }
  }
}

void End() {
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
  for (int i = 0; i < entries.Count(); ++i) Open->PlanFile(Target(static_cast<STRING*>(entries.ItemAt(i))->Buffer).Buffer);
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
  // A file a running program holds is staged beside it, never moved aside.
  if (Open == nullptr || LeaveLockedToRestart) return;
  const STRING ask = SETUPCFG::CfgValue("AskOverwrite");
  const STRING keep = SETUPCFG::CfgValue("ProtectedFiles");
  std::vector<STRING> targets;
  for (const PLANNEDMEMBER& member : Members) {
    // The copy may keep these where they are: they stay until their turn.
    if (!UnzipListNames(ask, member.Name.Buffer) && !UnzipListNames(keep, member.Name.Buffer))
      targets.push_back(member.Target);
  }
  Open->MoveAsideAhead(targets, InstallDir.Buffer);
}

bool JournalFile(const char* path) { return Open == nullptr || Open->BeforeFile(path); }
bool JournalFolder(const char* path) { return Open == nullptr || Open->BeforeFolder(path); }
bool JournalValue(int root, const char* key, const char* name) {
  return Open == nullptr || Open->BeforeValue(root, key, name);
}

}  // namespace SETUP
