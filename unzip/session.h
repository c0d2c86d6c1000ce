// One archive opened for many extractions: its end record and its central
// directory are read once, into a member table, and each member is then
// extracted from that table by its index - what "unzip -qq ARCHIVE MEMBER
// -d DIR" does for one member, without walking the directory again. This is
// how the installer extracts a product of any size at a cost linear in its
// member count.
//
// Opening lists the archive as "unzip -v -qq ARCHIVE" does (its warnings
// and errors, its status, the capture tables of unzip/engine.h; no lines). A member is found by its
// name taken literally: no pattern characters, "\" and "/" alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "unzip/central.h"
#include "unzip/mapname.h"

namespace UNZIP {

class ARCHIVE;

// The members of a central directory: their headers and names, in
// directory order, with an index by name.
class MEMBERTABLE {
 public:
  // False when no memory can be had.
  bool Keep(const ENTRY& entry);
  // Sorts the index; after the last Keep.
  bool Seal();
  void Clear();

  std::size_t Count() const { return headers_.size(); }
  const char* Name(std::size_t i) const { return names_.data() + starts_[i]; }
  const HEADERFIELDS& Header(std::size_t i) const { return headers_[i]; }
  // The first member (in directory order) named `name`; -1 when none is.
  long Find(const char* name) const;

 private:
  std::vector<HEADERFIELDS> headers_;
  std::vector<char> names_;
  std::vector<std::size_t> starts_;
  std::vector<std::uint32_t> by_name_;  // member indexes sorted by name
};

class SESSION {
 public:
  SESSION() = default;
  ~SESSION() { Close(); }
  SESSION(const SESSION&) = delete;
  SESSION& operator=(const SESSION&) = delete;

  // Opens `archive` and reads its central directory: the status of its
  // listing (0 success; see unzip/engine.h). The table holds the members
  // read, also when the status is not 0.
  int Open(const char* archive);
  void Close();

  const MEMBERTABLE& Members() const { return members_; }

  // Extracts member `index` under `directory` (made when missing, one
  // level): the status of that member alone, as the engine gives it.
  int Extract(std::size_t index, const char* directory);

 private:
  MEMBERTABLE members_;
  ARCHIVE* archive_ = nullptr;
  std::uint8_t* input_ = nullptr;
  std::uint8_t* window_ = nullptr;
  int64_t extra_bytes_ = 0;
  bool first_member_done_ = false;
  std::vector<char> prepared_;  // the extraction directory last prepared and checked for FAT
  bool fat_destination_ = false;
  char known_directory_[kMaxPath + 2] = "";  // RUN::known_directory across members
};

}  // namespace UNZIP
