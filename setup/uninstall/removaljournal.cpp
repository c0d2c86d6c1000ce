/*
 * Holds one open JOURNAL for the removal: Begin makes a journal run and opens the journal on it,
 * with backups on folder's volume and the machine registry. Commit, RollBack and the destructor
 * each finish through End, which frees the journal and ends the run. A second Begin while one is
 * open returns true and changes nothing.
 */
#include "setup/uninstall/removaljournal.h"

#include "foundation/log.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "setup/journal/journalregistry.h"

namespace SETUP {

REMOVALJOURNAL::~REMOVALJOURNAL() { End(); }

bool REMOVALJOURNAL::Begin(const char* folder) {
  if (Open != nullptr) return true;
  if (!MakeJournalRun(&Run)) return false;
  Open = new JOURNAL(Run.Folder.Buffer, BackupFolderFor(Run.Folder, folder).Buffer, MachineRegistry());
  if (!BeginWithRecovery(*Open, Run)) {
    // End also ends the run MakeJournalRun made, so a failed start leaves nothing open.
    End();
    return false;
  }
  return true;
}

void REMOVALJOURNAL::Commit() {
  if (Open == nullptr) return;
  if (!Open->Commit())
    LogPrintf("SETUP::RemovalJournal commit not written: %s\n", OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  End();
}

bool REMOVALJOURNAL::RollBack() {
  if (Open == nullptr) return true;
  bool undone = Open->RollBack();
  LogPrintf("SETUP::RemovalJournal %s\n", undone ? "rolled back" : "not rolled back completely (recovery tries again)");
  End();
  return undone;
}

void REMOVALJOURNAL::End() {
  delete Open;
  Open = nullptr;
  EndJournalRun(&Run);
}

}  // namespace SETUP
