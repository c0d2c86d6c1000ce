// The ZIP archive engine, driven like a command-line program.
//
//   UnzipMain(argc, argv) -> status
//
// The installer uses two forms: "unzip -v ARCHIVE" lists every member and
// fills the capture tables below; "unzip -qq ARCHIVE MEMBER -d DIR" extracts
// one member. Statuses:
//    0 success
//    1 warning: a member skipped (method, encryption, version, unsafe name),
//      an empty archive, extra bytes before the archive, no end record after
//      the central directory, a pattern that matched nothing, a name too
//      long for the capture tables, a local header whose name differs from
//      the central directory's (the central name is used)
//    2 error: bad CRC, invalid compressed data, bytes missing, a null
//      central-directory offset
//    3 bad archive structure (a header signature missing, a seek before the
//      start), or an extraction directory that cannot be made
//    4 the engine's buffers (or the capture tables) cannot be allocated
//    5 not enough memory for a decompressor
//    9 archive not found, not openable, or without an end record
//   10 invalid command line
//   11 the archive is part of a multi-disk set
//   50 an output file cannot be created or written
//   51 the archive ends while a header is read
// Messages go to the standard streams or to the sink of unzip/messages.h.
// The engine is not re-entrant: one run at a time in the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "unzip/messages.h"

int UnzipMain(int argc, char** argv);

// The capture tables, written by every listing (-l, -v) from slot 0 in the
// order of the central directory, and read by UNZIPPER and the installer.
// They grow with the archive: every listed member has its slot, and a slot
// past the last listed member reads as the empty name and size 0. A name
// holds up to kUnzipNameMax characters (the longest path the file system
// takes); a longer one is cut and the listing ends with status 1.
constexpr int kUnzipNameSize = 261;
constexpr int kUnzipNameMax = kUnzipNameSize - 1;

// The longest path the engine writes a member to: the extraction directory
// and the member's name together. Past MAX_PATH: the file layer reaches
// such paths through the system's long form.
constexpr int kUnzipPathMax = 1024;

class UNZIPNAMETABLE {
 public:
  // The name in `slot`; "" past the last one.
  const char* operator[](std::size_t slot) const { return slot < starts_.size() ? pool_.data() + starts_[slot] : ""; }
  std::size_t Count() const { return starts_.size(); }
  // False when no memory can be had for it.
  bool Add(const char* name, std::size_t length);
  void Clear();

 private:
  std::vector<char> pool_;  // the names, each ended by a zero
  std::vector<std::size_t> starts_;
};

class UNZIPSIZETABLE {
 public:
  // The size in `slot`; 0 past the last one.
  std::uint32_t operator[](std::size_t slot) const { return slot < sizes_.size() ? sizes_[slot] : 0; }
  std::size_t Count() const { return sizes_.size(); }
  bool Add(std::uint32_t size);
  void Clear();

 private:
  std::vector<std::uint32_t> sizes_;
};

extern UNZIPNAMETABLE UnzipNameTable;
extern UNZIPSIZETABLE UnzipSizeTable;
// The sum of the uncompressed sizes of all listed members.
extern std::uint32_t UnzipTotal;

// Clears the tables: no names, no sizes, zero total.
void UnzipClearCapture();
