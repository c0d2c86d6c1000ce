/*
 * Reads a few facts from a PE image held in memory. The DOS header leads to the PE header, whose
 * file header gives the machine, the DLL flag and the place of the section table, and whose
 * optional header holds the data directories. Sections map relative virtual addresses to file
 * offsets. The export directory gives the exported names, and the icon-group branch of the
 * resource tree gives the icon ids. Every read goes through PEREADER, which answers 0 outside the
 * bytes, and every loop is capped, so once both headers are found a damaged file yields fewer
 * facts, not a failure.
 */
#include "tools/setupbuild/pefile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

namespace SETUPBUILD {

namespace {

// The DLL bit of the file header's characteristics word.
constexpr unsigned kFileIsDll = 0x2000;
constexpr unsigned kIconGroupType = 14;  // RT_GROUP_ICON

// Little-endian fields, each read only inside the bytes.
struct PEREADER {
  const std::vector<unsigned char>& Bytes;
  // The size is compared with what is left after at, so at + size is never computed and cannot
  // overflow.
  bool Fits(uint64_t at, uint64_t size) const { return at <= Bytes.size() && size <= Bytes.size() - at; }
  // A field that does not fit reads as 0, and callers treat 0 as absent.
  uint32_t U16(uint64_t at) const { return Fits(at, 2) ? Bytes[at] | Bytes[at + 1] << 8 : 0; }
  uint32_t U32(uint64_t at) const { return Fits(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
};

struct SECTION {
  uint32_t Address, Size, FileOffset;
};

// The file offset of a relative virtual address; false outside every section.
bool FileOffsetOf(const std::vector<SECTION>& sections, uint32_t rva, uint64_t* offset) {
  for (const SECTION& s : sections) {
    // Subtracting only after the >= test keeps the check from wrapping. For example, rva 0x1010 in
    // a section at 0x1000 with size 0x200 and FileOffset 0x400 gives offset 0x410.
    if (rva >= s.Address && rva - s.Address < s.Size) {
      *offset = static_cast<uint64_t>(s.FileOffset) + (rva - s.Address);
      return true;
    }
  }
  return false;
}

// The numbered entries of a resource directory at offset within the
// resource section: (id, the entry's second word).
std::vector<std::pair<uint32_t, uint32_t>> IdEntries(const PEREADER& pe, uint64_t section, uint32_t offset) {
  std::vector<std::pair<uint32_t, uint32_t>> entries;
  const uint64_t at = section + offset;
  // The directory header is 16 bytes, with the count of named entries at 12 and of numbered
  // entries at 14. The named entries come first, so the numbered ones start after them.
  const uint32_t named = pe.U16(at + 12), numbered = pe.U16(at + 14);
  for (uint32_t i = 0; i < numbered && i < 4096; ++i) {
    // With 2 named entries, the first numbered one lies at at + 16 + 16.
    const uint64_t entry = at + 16 + 8ull * (named + i);
    if (!pe.Fits(entry, 8)) break;
    entries.push_back({pe.U32(entry), pe.U32(entry + 4)});
  }
  return entries;
}

std::string NameAt(const PEREADER& pe, uint64_t at) {
  std::string name;
  while (pe.Fits(at, 1) && pe.Bytes[at] != 0 && name.size() < 512) name += static_cast<char>(pe.Bytes[at++]);
  return name;
}

// The exported names, from the export directory's entry at directory.
void ReadExports(const PEREADER& pe, const std::vector<SECTION>& sections, uint64_t directory, PEFACTS* facts) {
  uint64_t exports = 0, names = 0;
  // A directory entry holds an RVA and then a size; a zero size, or an RVA in no section, means
  // the image has no exports.
  if (directory == 0 || pe.U32(directory + 4) == 0 || !FileOffsetOf(sections, pe.U32(directory), &exports)) return;
  // Offset 32 holds the RVA of the table of name RVAs, and offset 24 holds the count of names.
  if (!FileOffsetOf(sections, pe.U32(exports + 32), &names)) return;
  const uint32_t nameCount = std::min<uint32_t>(pe.U32(exports + 24), 65536);
  for (uint32_t i = 0; i < nameCount; ++i) {
    uint64_t name = 0;
    // A name whose RVA lies in no section is skipped, so Exports can hold fewer than nameCount
    // names.
    if (FileOffsetOf(sections, pe.U32(names + 4ull * i), &name)) facts->Exports.push_back(NameAt(pe, name));
  }
}

// The ids of the icon groups, from the resource directory's entry at
// directory: the root's entry of type 14 leads to a directory of ids.
void ReadIconIds(const PEREADER& pe, const std::vector<SECTION>& sections, uint64_t directory, PEFACTS* facts) {
  uint64_t resources = 0;
  if (directory == 0 || pe.U32(directory + 4) == 0 || !FileOffsetOf(sections, pe.U32(directory), &resources)) return;
  for (const auto& [type, next] : IdEntries(pe, resources, 0)) {
    // The high bit of the second word marks a subdirectory, and the low 31 bits give its offset
    // from the start of the resource section. An icon-group entry pointing straight at data is
    // skipped.
    if (type != kIconGroupType || (next & 0x80000000u) == 0) continue;
    // Only numbered entries are read, so icon groups with names are left out.
    for (const auto& entry : IdEntries(pe, resources, next & 0x7FFFFFFFu)) facts->IconIds.push_back(entry.first);
  }
}

}  // namespace

bool ReadPeFacts(const std::vector<unsigned char>& bytes, PEFACTS* facts, std::string* why) {
  *facts = PEFACTS{};
  const PEREADER pe{bytes};
  // 64 bytes covers the DOS header, including the offset of the PE header at 0x3c.
  if (!pe.Fits(0, 64) || bytes[0] != 'M' || bytes[1] != 'Z') {
    *why = "not a Windows program or library (no MZ header)";
    return false;
  }
  const uint64_t header = pe.U32(0x3c);
  // 24 bytes are the signature plus the 20-byte file header read below.
  if (!pe.Fits(header, 24) || pe.U32(header) != 0x00004550) {
    *why = "not a Windows program or library (no PE header)";
    return false;
  }
  facts->Machine = pe.U16(header + 4);
  const uint32_t sectionCount = pe.U16(header + 6);
  const uint32_t optionalSize = pe.U16(header + 20);
  facts->IsLibrary = (pe.U16(header + 22) & kFileIsDll) != 0;
  const uint64_t optional = header + 24;
  const uint32_t magic = pe.U16(optional);
  // The directories start 112 bytes into a PE32+ optional header and 96 into a PE32 one, and the
  // word just before them holds their count.
  const uint64_t directories = optional + (magic == 0x20b ? 112 : 96);
  const uint32_t directoryCount = pe.U32(directories - 4);
  std::vector<SECTION> sections;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    // The section table follows the optional header at its declared size, 40 bytes an entry; a
    // truncated table ends the list early.
    const uint64_t s = optional + optionalSize + 40ull * i;
    if (!pe.Fits(s, 40)) break;
    // The section's size is the larger of its virtual size and its raw size, so an RVA in either
    // part maps.
    sections.push_back({pe.U32(s + 12), std::max(pe.U32(s + 8), pe.U32(s + 16)), pe.U32(s + 20)});
  }
  // Each directory entry is 8 bytes: exports are entry 0 and resources entry 2. An offset of 0
  // tells the reader the entry is absent.
  ReadExports(pe, sections, directoryCount > 0 ? directories : 0, facts);
  ReadIconIds(pe, sections, directoryCount > 2 ? directories + 16 : 0, facts);
  return true;
}

bool ReadPeFile(const std::filesystem::path& path, PEFACTS* facts, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = "cannot be read";
    return false;
  }
  // The whole file is read into memory before any field is looked at.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadPeFacts(bytes, facts, why);
}

}  // namespace SETUPBUILD
