// A program that holds its own file while it runs: one top-level window
// that closes on WM_CLOSE, or with "stubborn" on its command line ignores
// it, as a program with unsaved work that asks the user would. With "late"
// it first makes a hidden helper window that ignores WM_CLOSE and its main
// window only a moment later, as a program still starting does.
#include <windows.h>

#include <cstring>

namespace {

bool Stubborn = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && Stubborn) return 0;
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK HelperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window of a class of its own, not shown.
void MakeWindow(HINSTANCE instance, const char* className, WNDPROC procedure, const char* title, int width, int height,
                DWORD style) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClassA(&windowClass);
  CreateWindowA(className, title, style, 0, 0, width, height, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  Stubborn = commandLine != nullptr && std::strstr(commandLine, "stubborn") != nullptr;
  if (commandLine != nullptr && std::strstr(commandLine, "late") != nullptr) {
    MakeWindow(instance, "HalvixHoldMeHelper", HelperProc, "", 10, 10, WS_OVERLAPPED);
    DWORD until = GetTickCount() + 1500;
    MSG message;
    while (GetTickCount() < until) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(20);
    }
  }
  MakeWindow(instance, "HalvixHoldMe", WindowProc, "Hold me", 200, 100, WS_OVERLAPPEDWINDOW);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
