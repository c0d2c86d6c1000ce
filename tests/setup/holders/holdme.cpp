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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  Stubborn = commandLine != nullptr && std::strstr(commandLine, "stubborn") != nullptr;
  if (commandLine != nullptr && std::strstr(commandLine, "late") != nullptr) {
    WNDCLASSA helperClass{};
    helperClass.lpfnWndProc = HelperProc;
    helperClass.hInstance = instance;
    helperClass.lpszClassName = "HalvixHoldMeHelper";
    RegisterClassA(&helperClass);
    CreateWindowA("HalvixHoldMeHelper", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    DWORD until = GetTickCount() + 1500;
    MSG message;
    while (GetTickCount() < until) {
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
      Sleep(20);
    }
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "HalvixHoldMe";
  RegisterClassA(&windowClass);
  CreateWindowA("HalvixHoldMe", "Hold me", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
