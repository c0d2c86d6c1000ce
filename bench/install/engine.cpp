// The install benchmark's view of the extraction engine alone: the members
// of an archive extracted one by one through UNZIPPER, as the copy step
// does, without the wizard around it. Set beside the floor and the copy
// step, it shows which part of the difference is the engine's.
//
//   engine.exe ARCHIVE DIRECTORY
//
// Prints the seconds the extraction took.
#include <windows.h>

#include <cstdio>

#include "unzip/unzipper.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: engine ARCHIVE DIRECTORY\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  UNZIPPER unzipper(argv[1], "", "");
  if (!unzipper.Listed()) {
    std::fprintf(stderr, "engine: %s cannot be listed (status %d)\n", argv[1], unzipper.ListingStatus());
    return 1;
  }
  char name[kUnzipNameSize];
  for (unzipper.First(name); name[0] != 0; unzipper.Next(name)) {
    if (unzipper.Extract(name, argv[2]) == 0) {
      std::fprintf(stderr, "engine: %s failed\n", name);
      return 1;
    }
  }
  QueryPerformanceCounter(&end);
  std::printf("%.2f\n", static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  return 0;
}
