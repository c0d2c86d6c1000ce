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
// (BACKUPS\<n / 128>\<n>.old): the floor of such an upgrade. The renames run
// on a second thread ahead of the writing, as setup.exe's do.
#include <windows.h>

#include <atomic>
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

struct FILEITEM {
  unsigned long long Size;
  std::string Path;
};

struct MOVER {
  const std::vector<FILEITEM>* Files;
  std::string Backups;
  std::atomic<size_t> Done{0};  // files settled: moved aside, or not there
  std::atomic<bool> Failed{false};
};

DWORD WINAPI MoveAside(void* parameter) {
  auto* mover = static_cast<MOVER*>(parameter);
  int moved = 0;
  for (const FILEITEM& file : *mover->Files) {
    if (GetFileAttributesA(file.Path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      ++moved;
      std::string aside = mover->Backups + "\\" + std::to_string(moved / 128);
      if (moved % 128 == 0 || moved == 1) CreateDirectoryA(aside.c_str(), nullptr);
      if (!MoveFileExA(file.Path.c_str(), (aside + "\\" + std::to_string(moved) + ".old").c_str(), 0)) {
        std::fprintf(stderr, "floor: cannot move %s aside\n", file.Path.c_str());
        mover->Failed = true;
        return 1;
      }
    }
    ++mover->Done;
  }
  return 0;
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
  const std::string root = argv[3];
  std::vector<FILEITEM> files;
  char line[1024];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    char* tab = std::strchr(line, '\t');
    if (tab == nullptr) continue;
    std::string name(tab + 1);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    files.push_back({std::strtoull(line, nullptr, 10), root + "\\" + name});
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  CreateDirectoryA(root.c_str(), nullptr);
  MOVER mover;
  mover.Files = &files;
  mover.Backups = argc == 5 ? argv[4] : "";
  HANDLE moving = nullptr;
  if (!mover.Backups.empty()) {
    CreateDirectoryA(mover.Backups.c_str(), nullptr);
    moving = CreateThread(nullptr, 0, MoveAside, &mover, 0, nullptr);
  }
  std::vector<char> block(1 << 20);
  DWORD held = 0, at = 0;
  std::string last_folder;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].Path;
    unsigned long long size = files[i].Size;
    std::string folder = path.substr(0, path.rfind('\\') + 1);
    if (folder != last_folder) {
      MakeFolders(path);
      last_folder = folder;
    }
    while (moving != nullptr && mover.Done <= i) {
      if (mover.Failed) return 1;
      Sleep(0);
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
  if (moving != nullptr) {
    WaitForSingleObject(moving, INFINITE);
    CloseHandle(moving);
  }
  QueryPerformanceCounter(&end);
  std::printf("%.2f\n", static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  return 0;
}
