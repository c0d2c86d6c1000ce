// Archives that lie inside another file: the one-file setup.exe carries its
// setup.fil and custom.fil as parts of itself, and the engine reads them in
// place. Once an archive name is placed, opening an archive of that name
// (exactly as given, without regard to case) reads the length bytes at
// offset of container instead, and an archive's offsets count from that
// offset. Places are made at start, before any engine run, and never
// change afterwards.
#pragma once

#include <cstdint>

namespace UNZIP {

struct ARCHIVEPLACE {
  const char* Container = nullptr;  // null: a file of its own
  int64_t Offset = 0;
  int64_t Length = 0;
};

// False when name or container is missing, or offset and length are negative.
bool PlaceArchive(const char* name, const char* container, int64_t offset, int64_t length);

// Where the archive name lies: inside its container, or (Container null) a
// file of its own.
ARCHIVEPLACE PlaceOf(const char* name);

// True when there is an archive name to open: a placed one, or a file that
// is no folder.
bool ArchiveExists(const char* name);

}  // namespace UNZIP
