// The hook library of windowwatch: a global WH_CALLWNDPROC hook that the
// system loads into every process of the desktop that handles a message
// while the watch runs. Each top-level window that is being shown
// (WM_SHOWWINDOW, or WM_WINDOWPOSCHANGED with SWP_SHOWWINDOW) appends the
// line "shown pid=P class=C title=T" to the file named by the environment
// variable HALVIX_WINDOW_RECORD of the process that shows it (programs the
// test starts inherit it; a process without it records nothing).
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

bool IsTopLevel(HWND window) { return GetAncestor(window, GA_PARENT) == GetDesktopWindow(); }

void Record(HWND window) {
  char file[MAX_PATH];
  DWORD length = GetEnvironmentVariableA("HALVIX_WINDOW_RECORD", file, sizeof file);
  if (length == 0 || length >= sizeof file) return;
  char className[256] = "", title[256] = "", line[700];
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, title, sizeof title);
  int n = std::snprintf(line, sizeof line, "shown pid=%lu class=%s title=%s\n", GetCurrentProcessId(), className, title);
  if (n <= 0) return;
  HANDLE out = CreateFileA(file, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
  CloseHandle(out);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK WatchShownWindows(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    bool shown = (message->message == WM_SHOWWINDOW && message->wParam != 0) ||
                 (message->message == WM_WINDOWPOSCHANGED &&
                  (reinterpret_cast<const WINDOWPOS*>(message->lParam)->flags & SWP_SHOWWINDOW) != 0);
    if (shown && IsTopLevel(message->hwnd)) Record(message->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
