// Step 4, the copy page: a progress bar in place of placeholder 901, Back,
// Next and the close box disabled (setup/workerpage.h), and the copy worker
// (setup/install/copyworker.h) on a thread of its own while the page loop
// runs. Cancel stays: it stops the worker, which rolls back what it did
// with the page showing it, and then the frame asks its cancel question
// (Yes copies again from the machine as it was). The page ends only once
// the worker has ended.
#include <windows.h>

#include "foundation/log.h"
#include "osys/osys.h"
#include "setup/install/copyworker.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/workerpage.h"

namespace SETUP {

int CopyPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND frameWindow = frame->Hwnd();
  COPYWORK work{frame, ReplacePlaceholderByProgressBar(page->Hwnd(), IDC_COPY_PROGRESS), page->Hwnd()};

  SetFocus(frame->Button(IDC_SETUP_CANCEL));
  frame->EnableButton(IDC_SETUP_BACK, false);
  frame->EnableButton(IDC_SETUP_NEXT, false);
  AllowClosing(frameWindow, false);

  // Cleared here, not by the worker: a Cancel pressed before the worker
  // has begun still stops it.
  ClearCopyStop();
  OSYS::THREADHANDLE worker = OSYS::CreateThread(CopyWorker, &work);
  if (!ASSERTION(worker != nullptr, "copy worker")) {
    // No thread, no copy: the user can go back or cancel.
    frame->EnableButton(IDC_SETUP_BACK, true);
    frame->EnableButton(IDC_SETUP_CANCEL, true);
  }
  int result = frame->Run();
  if (worker != nullptr && result == 0) {
    // Cancelled: a worker still at work stops and rolls back, the page
    // painted meanwhile; one that had ended is simply joined.
    frame->EnableButton(IDC_SETUP_CANCEL, false);
    RequestCopyStop();
    while (!OSYS::WaitThread(worker, 20)) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
  } else if (worker != nullptr) {
    WaitForWorker(worker);
  }
  AllowClosing(frameWindow, true);
  SetFocus(frameWindow);
  DestroyWindow(work.Progress);
  return result;
}

}  // namespace SETUP
