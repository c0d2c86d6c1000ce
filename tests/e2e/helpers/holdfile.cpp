// holdfile FILE STOPFILE [write]: opens FILE as a program that uses it would,
// letting others read it (with "write", write it too) but neither rename
// nor delete it, prints "holding" and keeps it open until STOPFILE exists.
// The tests use it for a product file in use during an install or removal.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "write") == 0)) {
    std::fprintf(stderr, "usage: holdfile FILE STOPFILE [write]\n");
    return 125;
  }
  const DWORD share = argc == 4 ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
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
