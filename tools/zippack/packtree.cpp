/*
 * Turns a folder into archive members for ZIPWRITER. CollectTree walks the folder once and returns
 * every regular file and every empty folder, sorted by relative name. PlanEntry then fills one
 * MEMBERPLAN per entry with the file's bytes, its MS-DOS time and its attribute bits. Callers run
 * CollectTree first and then PlanEntry on each result, and the two share no state. Both report
 * failure through a bool and a message, not by throwing.
 */
#include "tools/zippack/packtree.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

namespace fs = std::filesystem;

namespace ZIPPACK {

namespace {

// The file's modification time as MS-DOS local date and time.
void DosTime(const fs::path& p, uint16_t* date, uint16_t* time) {
  std::error_code ec;
  auto ft = fs::last_write_time(p, ec);
  // When the modification time cannot be read, the current time is used instead.
  std::time_t t = ec ? std::time(nullptr)
                     : std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(fs::file_time_type::clock::to_sys(ft)));
  std::tm local = *std::localtime(&t);
  // tm_year counts from 1900, and MS-DOS dates start at 1980. Earlier times are written as
  // 1980-01-01 00:00, where the date is month 1 in bits 5-8 and day 1 in bits 0-4.
  if (local.tm_year < 80) {
    *date = (1 << 5) | 1;
    *time = 0;
    return;
  }
  *date = static_cast<uint16_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  *time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
}

// False when the file cannot be opened or the read ends in a hard stream error rather than at end
// of file.
bool ReadWhole(const fs::path& p, std::vector<uint8_t>* data) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  data->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

}  // namespace

bool CollectTree(const fs::path& root, std::vector<TREEENTRY>* entries, std::string* error) {
  entries->clear();
  std::error_code ec;
  // The walk stops at the first error, with ec set, and that error is reported after the loop.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The relative name with "/" separators, for example "docs/a.txt" on every platform.
    std::string name = fs::relative(it->path(), root).generic_string();
    if (it->is_symlink() && it->is_directory()) {
      // Not walked into: its files would be left out without a word.
      *error = it->path().string() + " is a link to a folder; give the folder itself";
      return false;
    }
    if (it->is_directory()) {
      // A folder with contents gets no entry of its own, because its files carry its path in their
      // names.
      if (fs::is_empty(it->path())) entries->push_back({name + "/", it->path()});
    } else if (it->is_regular_file()) {
      entries->push_back({name, it->path()});
    }
  }
  if (ec) {
    *error = "cannot read the folder " + root.string() + ": " + ec.message();
    return false;
  }
  // Byte-wise comparison, so "B.txt" sorts before "a.txt".
  std::sort(entries->begin(), entries->end(), [](const TREEENTRY& a, const TREEENTRY& b) { return a.Name < b.Name; });
  return true;
}

bool PlanEntry(const TREEENTRY& entry, METHOD method, unsigned implode_flags, int host, MEMBERPLAN* plan,
               std::string* error) {
  // Only folder names end in "/", as CollectTree builds them. Name must not be empty.
  const bool folder = entry.Name.back() == '/';
  plan->name = entry.Name;
  plan->method = method;
  plan->implode_flags = implode_flags;
  plan->host = static_cast<uint8_t>(host);
  std::error_code ec;
  // Sizes are 32-bit fields in both ZIP headers, which sets the 4 GiB limit.
  if (!folder && fs::file_size(entry.Path, ec) > 0xFFFFFFFFu) {
    *error = entry.Path.string() + ": larger than the 4 GiB a member without ZIP64 holds";
    return false;
  }
  if (!folder && !ReadWhole(entry.Path, &plan->data)) {
    *error = "cannot read " + entry.Path.string();
    return false;
  }
  DosTime(entry.Path, &plan->dos_date, &plan->dos_time);
  auto perms = fs::status(entry.Path, ec).permissions();
  bool read_only = (perms & fs::perms::owner_write) == fs::perms::none;
  // MS-DOS attribute bits: 0x10 directory, 0x20 archive, 0x01 read-only. A file whose owner may
  // not write gets 0x21.
  plan->external_attributes = folder ? 0x10 : (read_only ? 0x21 : 0x20);
  return true;
}

}  // namespace ZIPPACK
