// CRC-32 of the archive format (reflected polynomial 0xEDB88320). The
// register starts at all ones and is inverted at the end; each call does
// both, so a running value can be continued chunk by chunk from 0 (as zlib's
// crc32() does). Where the processor has carry-less multiplication (checked
// at run time), whole 16-byte blocks are folded with it, several times
// faster than a table; the rest, and other processors, go through zlib.
#pragma once

#include <cstddef>
#include <cstdint>

namespace UNZIP {

// CRC-32 of `data` continued from `crc` (0 for a fresh start).
uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t n);

}  // namespace UNZIP
