/*
 * Keeps one archive open across calls. Open allocates the input buffer, window and ARCHIVE, then
 * runs over the archive as a verbose listing with quiet at 2 and run.keep set, so the member table
 * is filled, and seals the table for lookup by name. Extract extracts one member by index through
 * ExtractEntry. Between calls it carries the offset shift, the first-member flag, the FAT flag and
 * the last directory known to exist. MEMBERTABLE stores the names back to back in one char vector,
 * with each start offset in starts_. Close frees everything and resets the carried state.
 */
#include "unzip/session.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "osys/filetime.h"
#include "unzip/extract.h"
#include "unzip/mapname.h"
#include "unzip/memory.h"
#include "unzip/messages.h"
#include "unzip/run.h"
#include "unzip/separators.h"
#include "unzip/signals.h"
#include "unzip/slide.h"

namespace UNZIP {
namespace {

// Names compared with "\" read as "/".
int CompareNames(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(FoldSeparator(*a)), y = static_cast<unsigned char>(FoldSeparator(*b));
    if (x != y) return x < y ? -1 : 1;
    if (x == '\0') return 0;
  }
}

}  // namespace

bool MEMBERTABLE::Keep(const ENTRY& entry) {
  const std::size_t count = headers_.size(), used = names_.size();
  // On an allocation failure, all three vectors are cut back to their old sizes, so each still
  // holds exactly one element per kept member.
  try {
    headers_.push_back(entry);
    starts_.push_back(used);
    names_.insert(names_.end(), entry.name, entry.name + std::strlen(entry.name) + 1);
    return true;
  } catch (const std::bad_alloc&) {
    headers_.resize(count);
    starts_.resize(count);
    names_.resize(used);
    return false;
  }
}

bool MEMBERTABLE::Seal() {
  try {
    by_name_.resize(headers_.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::uint32_t i = 0; i < by_name_.size(); ++i) by_name_[i] = i;
  // The sort is stable, so members with the same name stay in archive order. Find's lower_bound
  // therefore returns the earliest of them. Comparisons read "\" as "/".
  std::stable_sort(by_name_.begin(), by_name_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return CompareNames(Name(a), Name(b)) < 0; });
  return true;
}

void MEMBERTABLE::Clear() {
  // Swapping with an empty vector frees the storage, which clear alone would keep.
  std::vector<HEADERFIELDS>().swap(headers_);
  std::vector<char>().swap(names_);
  std::vector<std::size_t>().swap(starts_);
  std::vector<std::uint32_t>().swap(by_name_);
}

long MEMBERTABLE::Find(const char* name) const {
  auto at = std::lower_bound(by_name_.begin(), by_name_.end(), name,
                             [this](std::uint32_t i, const char* n) { return CompareNames(Name(i), n) < 0; });
  // Returns -1 when the name is absent. Find only sees members kept before the last Seal.
  if (at == by_name_.end() || CompareNames(Name(*at), name) != 0) return -1;
  return static_cast<long>(*at);
}

int SESSION::Open(const char* archive) {
  Close();
  SIGNALGUARD signals;
  input_ = static_cast<uint8_t*>(Allocate(MEMBERINPUT::kReadSize + 4));
  window_ = static_cast<uint8_t*>(Allocate(SLIDE::kSize));
  archive_ = input_ != nullptr ? new (std::nothrow) ARCHIVE(input_) : nullptr;
  // Close frees whichever of the three allocations succeeded.
  if (window_ == nullptr || archive_ == nullptr) {
    Say(kStderr, "error:  can't allocate unzip buffers\n");
    Close();
    return 4;
  }
  RUN run;
  run.options.list_verbose = true;
  run.options.quiet = 2;  // the table is wanted, not the listing's lines
  run.options.archive = archive;
  run.archive = archive_;
  run.window = window_;
  run.keep = &members_;
  int status = RunOnArchive(run);
  // Seal runs even when the run failed, so Find works on whatever members were kept.
  if (!members_.Seal()) {
    Say(kStderr, "error:  can't allocate unzip buffers\n");
    status = std::max(status, 4);
  }
  extra_bytes_ = run.extra_bytes;
  return status;
}

void SESSION::Close() {
  members_.Clear();
  delete archive_;
  archive_ = nullptr;
  Release(window_);
  window_ = nullptr;
  Release(input_);
  input_ = nullptr;
  extra_bytes_ = 0;
  first_member_done_ = false;
  prepared_.clear();
  known_directory_[0] = '\0';
}

int SESSION::Extract(std::size_t index, const char* directory) {
  if (archive_ == nullptr || index >= members_.Count()) return 10;
  SIGNALGUARD signals;
  if (directory != nullptr && directory[0] == '\0') directory = nullptr;
  // The directory is prepared (and its volume checked) when it changes.
  const char* where = directory != nullptr ? directory : ".";
  const std::size_t length = std::strlen(where);
  // prepared_ holds the last prepared directory with its terminator, so "." is stored as 2 bytes.
  // It is cleared first, so a failed preparation makes the next call prepare again.
  if (prepared_.size() != length + 1 || std::memcmp(prepared_.data(), where, length) != 0) {
    prepared_.clear();
    if (directory != nullptr && !PrepareExtractionDirectory(directory)) {
      Say(kStderr, "checkdir:  can't create extraction directory: %s\n", directory);
      return 3;
    }
    fat_destination_ = OSYS::IsFatVolume(where);
    prepared_.assign(where, where + length + 1);
  }
  RUN run;
  run.options.quiet = 2;
  run.options.directory = directory;
  run.archive = archive_;
  run.window = window_;
  run.extra_bytes = extra_bytes_;
  run.first_member_done = first_member_done_;
  run.fat_destination = fat_destination_;
  run.known_directory = known_directory_;

  ENTRY entry;
  // Only the HEADERFIELDS part is copied from the table; the name is copied separately.
  static_cast<HEADERFIELDS&>(entry) = members_.Header(index);
  std::strcpy(entry.name, members_.Name(index));
  ExtractEntry(run, entry, static_cast<unsigned>(index + 1));
  if (run.skipped > 0) run.Raise(1);
  // Clearing known_directory_ makes MapName check and create every level again.
  if (run.status != 0) {  // the next try checks every directory again
    known_directory_[0] = '\0';
    prepared_.clear();
  }
  // Carrying these back means offset re-compensation is tried only once per session, not once per
  // call.
  extra_bytes_ = run.extra_bytes;
  first_member_done_ = run.first_member_done;
  return run.status;
}

}  // namespace UNZIP
