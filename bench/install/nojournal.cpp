// setup-nojournal.exe, of the install benchmark only: setup.exe with an
// install journal that is never opened, so that the bench can set the
// journal's own cost beside the copy step. Linked before the setup library,
// these definitions stand in for setup/journal/installjournal.cpp, which
// the linker then leaves out. Never shipped: without its journal an install
// cannot be undone.
#include "setup/journal/installjournal.h"

#include "setup/holders/holders.h"
#include "setup/install/installmembers.h"
#include "setup/journal/filesahead.h"

namespace SETUP {

JOURNAL* InstallJournal() { return nullptr; }
bool BeginInstallJournal() { return true; }
void CommitInstallJournal() {}
void MoveInstallFilesAsideAhead() {}
// The files are made ahead as setup.exe makes them, only without a journal
// to wait for: the difference between the two builds stays the journal's.
void MakeInstallFilesAhead() {
  if (LeaveLockedToRestart) return;
  std::vector<INSTALLMEMBER> members = ListInstallMembers("setup.fil");
  for (INSTALLMEMBER& member : ListInstallMembers("custom.fil")) members.push_back(member);
  StartFilesAhead(TargetsCertainToBeWritten(members), nullptr);
}
bool RollBackInstallJournal(JOURNALPROGRESS, void*) { return true; }
bool JournalFile(const char*) { return true; }
bool JournalFolder(const char*) { return true; }
bool JournalValue(int, const char*, const char*) { return true; }

}  // namespace SETUP
