// A program that holds its own file while it runs: one top-level window
// that closes on WM_CLOSE, or with "stubborn" on its command line ignores
// it, as a program with unsaved work that asks the user would.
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  Stubborn = commandLine != nullptr && std::strstr(commandLine, "stubborn") != nullptr;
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
