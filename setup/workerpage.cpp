#include "setup/workerpage.h"

#include <commctrl.h>

namespace SETUP {

HWND ReplacePlaceholderByProgressBar(HWND page, int placeholderId) {
  static INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  HWND placeholder = GetDlgItem(page, placeholderId);
  RECT r{};
  GetWindowRect(placeholder, &r);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  DestroyWindow(placeholder);
  HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(placeholderId)),
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE)), nullptr);
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  return bar;
}

void AllowClosing(HWND frame, bool allow) {
  EnableMenuItem(GetSystemMenu(frame, FALSE), SC_CLOSE, MF_BYCOMMAND | (allow ? MF_ENABLED : MF_GRAYED));
}

void WaitForWorker(OSYS::THREADHANDLE worker) {
  while (!OSYS::WaitThread(worker, 20)) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace SETUP
