// holdfile FILE STOPFILE: opens FILE as a program that uses it would, letting
// others read it but neither write, rename nor delete it, prints "holding"
// and keeps it open until STOPFILE exists. The tests use it for a product
// file in use during an install.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: holdfile FILE STOPFILE\n");
    return 125;
  }
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "holdfile: cannot open %s, error %lu\n", argv[1], GetLastError());
    return 125;
  }
  std::printf("holding\n");
  std::fflush(stdout);
  while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) Sleep(100);
  CloseHandle(file);
  return 0;
}
