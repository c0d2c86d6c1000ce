/*
 * Walks a PE file's headers held in a buffer. The DOS header's pointer at 0x3C leads to the PE
 * signature and COFF header. The optional header's size and magic then locate the data directories
 * and the certificate-table entry, and the section table after them gives the seal section and the
 * end of the raw section data.
 */
#include "setup/payload/pelayout.h"

#include <cstring>

#include "setup/payload/bytes.h"
#include "setup/payload/seal.h"

namespace PAYLOAD {

namespace {

constexpr std::uint32_t Pe32 = 0x10B;
constexpr std::uint32_t Pe32Plus = 0x20B;
constexpr std::size_t SectionHeaderSize = 40;
constexpr std::uint32_t CertificateDirectory = 4;

// Written so that offset + length is never formed and so cannot wrap.
bool Fits(std::size_t offset, std::size_t length, std::size_t size) { return offset <= size && length <= size - offset; }

}  // namespace

bool ReadPeLayout(const std::uint8_t* headers, std::size_t size, PELAYOUT* layout) {
  *layout = PELAYOUT{};
  if (size < 64 || headers[0] != 'M' || headers[1] != 'Z') return false;
  std::size_t pe = Get32(headers + 0x3C);
  if (!Fits(pe, 24, size) || std::memcmp(headers + pe, "PE\0\0", 4) != 0) return false;
  std::size_t sections = Get16(headers + pe + 6);
  std::size_t optionalSize = Get16(headers + pe + 20);
  std::size_t optional = pe + 24;
  if (!Fits(optional, optionalSize, size) || optionalSize < 2) return false;
  std::uint32_t magic = Get16(headers + optional);
  // The data directories begin 96 bytes into a PE32 optional header and 112 bytes into a PE32+
  // one, and the 4 bytes before them hold the directory count. Example: a PE32+ optional header at
  // 152 puts the certificate entry at 152 + 112 + 32 = 296 and the checksum at 216.
  std::size_t directories = magic == Pe32Plus ? 112 : magic == Pe32 ? 96 : 0;
  if (directories == 0 || optionalSize < directories) return false;
  std::size_t directoryCount = Get32(headers + optional + directories - 4);
  std::size_t entry = optional + directories + CertificateDirectory * 8;
  if (directoryCount <= CertificateDirectory || entry + 8 > optional + optionalSize) return false;
  layout->ChecksumOffset = optional + 64;
  layout->CertificateEntryOffset = entry;
  layout->CertificateOffset = Get32(headers + entry);
  layout->CertificateSize = Get32(headers + entry + 4);

  std::size_t table = optional + optionalSize;
  if (!Fits(table, sections * SectionHeaderSize, size)) return false;
  for (std::size_t i = 0; i < sections; ++i) {
    const std::uint8_t* section = headers + table + i * SectionHeaderSize;
    std::uint64_t rawSize = Get32(section + 16);
    std::uint64_t rawStart = Get32(section + 20);
    if (rawSize != 0 && rawStart + rawSize > layout->ImageEnd) layout->ImageEnd = rawStart + rawSize;
    // Compares all 8 bytes of the section-name field; when several sections match, the last one
    // wins.
    if (std::memcmp(section, SealSectionName, sizeof SealSectionName - 1) == 0) {
      layout->SealOffset = rawStart;
      layout->SealRoom = static_cast<std::uint32_t>(rawSize);
    }
  }
  return true;
}

}  // namespace PAYLOAD
