// Step 3, the removal page (the final step): a progress bar in place of
// placeholder 901, the frame's buttons disabled, and the removal worker on a
// thread of its own while the page loop runs. The worker removes the
// product (setup/uninstall/removal.h), fills the bar in about a second,
// puts the closing texts up and enables the close button; the page ends
// only once the worker has ended.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/osys.h"
#include "resources/langstrings.h"
#include "setup/uninstall/removal.h"
#include "setup/uninstall/uninstall_ids.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"
#include "setup/workerpage.h"

namespace SETUP {

namespace {

struct REMOVALWORK {
  SETUPDIALOG* Frame;
  HWND Progress;
  HWND Page;
};

constexpr int PROGRESS_STEP = 5;
constexpr std::uint32_t PROGRESS_PAUSE_MS = 50;

unsigned RemovalWorker(void* parameter) {
  REMOVALWORK& work = *static_cast<REMOVALWORK*>(parameter);
  HWND frame = work.Frame->Hwnd();
  bool everything = StrAtoi(RemoveAll.Buffer) != 0;
  RemovalOutcome = RemoveProduct(frame, work.Progress, ProductKey, UninstallPath, everything, HeldFiles);
  RemovalCarriedOut = true;
  for (int position = 0; position <= 100; position += PROGRESS_STEP) {
    SendMessageA(work.Progress, PBM_SETPOS, position, 0);
    OSYS::Sleep(PROGRESS_PAUSE_MS);
  }
  SetDlgItemTextA(frame, IDC_SETUP_TITLE,
                  LanguageString(RemovalOutcome.RolledBack ? LANGSTR::RemovalUndone : LANGSTR::RemovedTitle).Buffer);
  SetDlgItemTextA(frame, IDC_SETUP_TEXT, "");
  if (everything && !RemovalOutcome.RolledBack) {
    SetDlgItemTextA(work.Page, IDC_REMOVAL_ALLDONE, LanguageString(LANGSTR::RemovedAllText).Buffer);
    ShowWindow(GetDlgItem(work.Page, IDC_REMOVAL_ALLDONE), SW_SHOW);
    ShowWindow(GetDlgItem(work.Page, IDC_REMOVAL_STATUS), SW_HIDE);
  }
  SendMessageA(frame, WM_SETUP_FOCUS, IDC_SETUP_CANCEL, 0);
  work.Frame->EnableButton(IDC_SETUP_BACK, true);
  work.Frame->EnableButton(IDC_SETUP_CANCEL, true);
  return 0;
}

}  // namespace

int RemovalPage(SETUPDIALOG* frame, DATADIALOG* page) {
  REMOVALWORK work{frame, ReplacePlaceholderByProgressBar(page->Hwnd(), IDC_REMOVAL_PROGRESS), page->Hwnd()};
  SetFocus(frame->Button(IDC_SETUP_CANCEL));
  frame->EnableButton(IDC_SETUP_BACK, false);
  frame->EnableButton(IDC_SETUP_NEXT, false);
  frame->EnableButton(IDC_SETUP_CANCEL, false);
  AllowClosing(frame->Hwnd(), false);
  OSYS::THREADHANDLE worker = OSYS::CreateThread(RemovalWorker, &work);
  if (!ASSERTION(worker != nullptr, "removal worker")) frame->EnableButton(IDC_SETUP_CANCEL, true);
  int result = frame->Run();
  if (worker != nullptr) WaitForWorker(worker);
  AllowClosing(frame->Hwnd(), true);
  SetFocus(frame->Hwnd());
  DestroyWindow(work.Progress);
  return result;
}

}  // namespace SETUP
