// The floor of the install benchmark: writes the product's files with
// nothing but CreateFileA/WriteFile, from one blob of their contents read in
// 1 MiB blocks, as fast as a program can under the same system. The copy
// step of setup.exe is measured against it.
//
//   floor.exe LIST BLOB DIRECTORY [BACKUPS]
//
// LIST has one line per file, "size<TAB>relative\path"; BLOB holds their
// contents one after the other. Prints the seconds the writing took. With
// BACKUPS (a folder on the same volume, made), each file that is there is
// first renamed into it, as an upgrade that keeps the old files does
// (BACKUPS\<n / 128>\<n>.old): the floor of such an upgrade.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Makes every missing level of the folder of `path` (relative to `root`).
void MakeFolders(const std::string& path) {
  for (size_t i = 3; i < path.size(); ++i) {
    if (path[i] != '\\') continue;
    CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: floor LIST BLOB DIRECTORY [BACKUPS]\n");
    return 2;
  }
  std::FILE* list = std::fopen(argv[1], "r");
  HANDLE blob = CreateFileA(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (list == nullptr || blob == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "floor: cannot open the list or the blob\n");
    return 1;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const std::string root = argv[3];
  CreateDirectoryA(root.c_str(), nullptr);
  const std::string backups = argc == 5 ? argv[4] : "";
  if (!backups.empty()) CreateDirectoryA(backups.c_str(), nullptr);
  int moved = 0;
  std::vector<char> block(1 << 20);
  DWORD held = 0, at = 0;
  std::string last_folder;
  char line[1024];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    char* tab = std::strchr(line, '\t');
    if (tab == nullptr) continue;
    unsigned long long size = std::strtoull(line, nullptr, 10);
    std::string name(tab + 1);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    std::string path = root + "\\" + name;
    std::string folder = path.substr(0, path.rfind('\\') + 1);
    if (folder != last_folder) {
      MakeFolders(path);
      last_folder = folder;
    }
    if (!backups.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      ++moved;
      std::string aside = backups + "\\" + std::to_string(moved / 128);
      if (moved % 128 == 0 || moved == 1) CreateDirectoryA(aside.c_str(), nullptr);
      if (!MoveFileExA(path.c_str(), (aside + "\\" + std::to_string(moved) + ".old").c_str(), 0)) {
        std::fprintf(stderr, "floor: cannot move %s aside\n", path.c_str());
        return 1;
      }
    }
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "floor: cannot create %s\n", path.c_str());
      return 1;
    }
    while (size > 0) {
      if (at == held) {
        if (!ReadFile(blob, block.data(), static_cast<DWORD>(block.size()), &held, nullptr) || held == 0) {
          std::fprintf(stderr, "floor: the blob ends early\n");
          return 1;
        }
        at = 0;
      }
      DWORD piece = static_cast<DWORD>(size < held - at ? size : held - at);
      DWORD written = 0;
      WriteFile(out, block.data() + at, piece, &written, nullptr);
      at += piece;
      size -= piece;
    }
    CloseHandle(out);
  }
  QueryPerformanceCounter(&end);
  std::printf("%.2f\n", static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  return 0;
}
