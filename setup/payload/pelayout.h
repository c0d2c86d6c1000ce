// What the one-file form needs to know of a PE file's headers: where the
// seal section's bytes lie, the fields a signature changes (the checksum
// and the certificate-table entry) and where the certificate table is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace PAYLOAD {

// Enough of the file's start to hold the headers and the section table.
constexpr std::size_t PeHeaderSpan = 4096;

struct PELAYOUT {
  std::uint64_t ChecksumOffset = 0;          // the optional header's CheckSum
  std::uint64_t CertificateEntryOffset = 0;  // the certificate-table entry (8 bytes)
  std::uint32_t CertificateOffset = 0;       // 0 when unsigned
  std::uint32_t CertificateSize = 0;
  std::uint64_t SealOffset = 0;              // the seal section's raw data; 0 when none
  std::uint32_t SealRoom = 0;                // its raw size
  std::uint64_t ImageEnd = 0;                // the end of the last section's raw data
};

// Reads the layout from the first size bytes of a file; false when they are
// no PE file or the headers do not fit in them.
bool ReadPeLayout(const std::uint8_t* headers, std::size_t size, PELAYOUT* layout);

}  // namespace PAYLOAD
