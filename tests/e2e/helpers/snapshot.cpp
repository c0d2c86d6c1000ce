// snapshot: what an install may change, written down so that two moments can
// be compared.
//
//   snapshot record OUT [-d FOLDER]... [-k ROOT\KEY]...
//       writes to OUT one line per file and folder under each FOLDER (bytes
//       as a hash and a size, attributes, creation and write times) and per
//       key and value under each KEY (type and data), sorted; a FOLDER or
//       KEY that does not exist is one line saying so. ROOT is HKLM or HKCU.
//   snapshot compare BEFORE AFTER
//       prints the lines only in BEFORE ("- ") and only in AFTER ("+ ");
//       exit code 0 when they are the same, 1 when not.
//
// Shortcuts and program groups are files and folders: give their folders.
// The folders' own times are left out: a folder's write time moves whenever
// something in it is made or removed, also by a change that was undone.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Hex(std::uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t Time(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// FNV-1a over the file's bytes; "unreadable" when it cannot be opened.
std::string ContentHash(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "unreadable";
  std::uint64_t hash = 1469598103934665603ull;
  unsigned char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    for (DWORD i = 0; i < got; ++i) hash = (hash ^ buffer[i]) * 1099511628211ull;
  CloseHandle(file);
  return Hex(hash, 16);
}

void WalkFolder(const std::string& root, const std::string& relative, std::vector<std::string>& lines) {
  std::string folder = relative.empty() ? root : root + "\\" + relative;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    std::string entry = relative.empty() ? name : relative + "\\" + name;
    std::string where = root + "\\" + entry;
    std::string attributes = Hex(found.dwFileAttributes & ~FILE_ATTRIBUTE_ARCHIVE, 4);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      lines.push_back("D " + where + " attr=" + attributes);
      WalkFolder(root, entry, lines);
      continue;
    }
    std::uint64_t size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    lines.push_back("F " + where + " attr=" + attributes + " size=" + std::to_string(size) +
                    " created=" + Hex(Time(found.ftCreationTime), 16) + " written=" +
                    Hex(Time(found.ftLastWriteTime), 16) + " bytes=" + ContentHash(where));
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void RecordFolder(const std::string& folder, std::vector<std::string>& lines) {
  DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    lines.push_back("D " + folder + " missing");
    return;
  }
  lines.push_back("D " + folder + " attr=" + Hex(attributes & ~FILE_ATTRIBUTE_ARCHIVE, 4));
  WalkFolder(folder, "", lines);
}

void WalkKey(HKEY key, const std::string& path, std::vector<std::string>& lines) {
  lines.push_back("K " + path);
  for (DWORD i = 0;; ++i) {
    char name[16384];
    DWORD nameSize = sizeof name;
    DWORD type = 0;
    std::vector<unsigned char> data(65536);
    DWORD dataSize = static_cast<DWORD>(data.size());
    LONG status = RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize);
    if (status != ERROR_SUCCESS) break;
    std::string text;
    for (DWORD b = 0; b < dataSize; ++b) text += Hex(data[b], 2);
    lines.push_back("V " + path + " [" + name + "] type=" + std::to_string(type) + " data=" + text);
  }
  for (DWORD i = 0;; ++i) {
    char name[1024];
    DWORD nameSize = sizeof name;
    if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY child;
    if (RegOpenKeyExA(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) {
      lines.push_back("K " + path + "\\" + name + " unreadable");
      continue;
    }
    WalkKey(child, path + "\\" + name, lines);
    RegCloseKey(child);
  }
}

bool RecordKey(const std::string& spec, std::vector<std::string>& lines) {
  size_t slash = spec.find('\\');
  std::string rootName = spec.substr(0, slash);
  HKEY root = rootName == "HKLM" ? HKEY_LOCAL_MACHINE : rootName == "HKCU" ? HKEY_CURRENT_USER : nullptr;
  if (root == nullptr || slash == std::string::npos) return false;
  HKEY key;
  if (RegOpenKeyExA(root, spec.substr(slash + 1).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    lines.push_back("K " + spec + " missing");
    return true;
  }
  WalkKey(key, spec, lines);
  RegCloseKey(key);
  return true;
}

int Record(int argc, char** argv) {
  std::vector<std::string> lines;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "-d") == 0) {
      RecordFolder(argv[i + 1], lines);
    } else if (std::strcmp(argv[i], "-k") != 0 || !RecordKey(argv[i + 1], lines)) {
      std::fprintf(stderr, "snapshot: cannot take %s %s\n", argv[i], argv[i + 1]);
      return 125;
    }
  }
  std::sort(lines.begin(), lines.end());
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) return 125;
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  return std::fclose(out) == 0 ? 0 : 125;
}

bool ReadLines(const char* name, std::set<std::string>& lines) {
  std::FILE* in = std::fopen(name, "rb");
  if (in == nullptr) return false;
  std::string line;
  for (int c; (c = std::fgetc(in)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.insert(line);
    line.clear();
  }
  std::fclose(in);
  return true;
}

int Compare(const char* before, const char* after) {
  std::set<std::string> a, b;
  if (!ReadLines(before, a) || !ReadLines(after, b)) {
    std::fprintf(stderr, "snapshot: cannot read %s or %s\n", before, after);
    return 125;
  }
  int differences = 0;
  for (const std::string& line : a)
    if (!b.count(line)) std::printf("- %s\n", line.c_str()), ++differences;
  for (const std::string& line : b)
    if (!a.count(line)) std::printf("+ %s\n", line.c_str()), ++differences;
  return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "record") == 0 && argc % 2 == 1) return Record(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return Compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: snapshot record OUT [-d FOLDER]... [-k HKLM|HKCU\\KEY]...\n"
                       "       snapshot compare BEFORE AFTER\n");
  return 125;
}
