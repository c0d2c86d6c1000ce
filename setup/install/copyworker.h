// The copy worker: the thread that puts the product's files into InstallDir
// while the copy page's loop runs, and writes the uninstall record.
//
// What it does, in order (the page's Back, Next and Cancel are disabled
// while it runs; it talks to the frame only through the controls and
// window messages):
//
//   1. status text 2909; NewSetupHook(6, 0, frame, progress, 0, InstallMode)
//   2. setup.fil, then custom.fil when it exists: list the archive (its
//      central directory read once), extract every member in archive order. A member that fails asks question 2988
//      (Yes/No, no owner) until it is extracted (Yes) or the user gives up
//      (No, the abort below). Every member goes into the installed-files
//      list, also one kept because it was protected or not to be
//      overwritten. Only setup.fil moves the progress bar, by the share of
//      its uncompressed total that is done.
//   3. CopyToDest: each file copied from the current directory into
//      InstallDir, replacing one there (a failure is ignored), and listed.
//   4. progress 100; the uninstall record of IniKey (when set and not
//      empty), its values in the order of setup/uninstallrecord.h
//   5. SetupHook(7, InstallDir), NewSetupHook(7, 0, frame, progress, 0, 0)
//   6. Cancel enabled, then, NoCopyComplete 0: status 2911, Next enabled,
//      the default button with the focus; the user moves on. Not 0: Next
//      enabled and a click on it posted, so the wizard moves on.
//
// Before the first change the install's journal is begun with the plan
// (setup/journal/installjournal.h); each old file is moved aside into it
// just before its new one is written, each record value journaled before
// it is written.
//
// Abort, after a message box (caption 2900) that says which archive or file
// and why: setup.fil missing (2940); an archive that cannot be read or
// listed (2941); No to question 2988 (2942); a record value that cannot be
// written (2943); or Cancel on the page (no box). CopyOutcome says which
// kind of failure it was (ExitFileFailed, ExitRecordFailed, ExitCancelled),
// ExitDone after a complete copy. Nothing more is extracted or copied, no
// record is written and no code-7 hook is called; the status says 2970
// while everything the copy changed is rolled back with the bar showing
// it, so the machine is as it was. Back and then Cancel are
// enabled, Next stays disabled: the user goes back to the destination page
// and copies again, or cancels the installation.
#pragma once

#include <windows.h>

class SETUPDIALOG;

namespace SETUP {

struct COPYWORK {
  SETUPDIALOG* Frame;
  HWND Progress;
  HWND Page;
};

// The thread body: parameter is a COPYWORK that outlives the thread.
unsigned CopyWorker(void* parameter);

// Steps 1 (the hook) to 5 and the abort, without the page: what the worker
// and the unattended install both run. frame and progress go to the hooks
// (null without a window; progress moves only when given; page's status
// shows the rollback when given). Returns
// CopyOutcome.
int CopyProduct(HWND frame, HWND progress, HWND page = nullptr);

// Cancel on the copy page: the worker stops before its next member and
// takes the abort path. Safe from any thread.
void RequestCopyStop();
// Before a worker is started: a stop asked for from then on, however soon,
// stops it.
void ClearCopyStop();

}  // namespace SETUP
