#include "tools/setupbuild/hookcheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace SETUPBUILD {

namespace {

constexpr unsigned kMachineAmd64 = 0x8664;
constexpr unsigned kFileIsDll = 0x2000;

// Little-endian fields, each read only inside the bytes.
struct PEREADER {
  const std::vector<unsigned char>& Bytes;
  bool Fits(uint64_t at, uint64_t size) const { return at <= Bytes.size() && size <= Bytes.size() - at; }
  uint32_t U16(uint64_t at) const { return Fits(at, 2) ? Bytes[at] | Bytes[at + 1] << 8 : 0; }
  uint32_t U32(uint64_t at) const { return Fits(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
};

struct SECTION {
  uint32_t Address, Size, FileOffset;
};

// The file offset of a relative virtual address; false outside every section.
bool FileOffsetOf(const std::vector<SECTION>& sections, uint32_t rva, uint64_t* offset) {
  for (const SECTION& s : sections) {
    if (rva >= s.Address && rva - s.Address < s.Size) {
      *offset = static_cast<uint64_t>(s.FileOffset) + (rva - s.Address);
      return true;
    }
  }
  return false;
}

std::string NameAt(const PEREADER& pe, uint64_t at) {
  std::string name;
  while (pe.Fits(at, 1) && pe.Bytes[at] != 0 && name.size() < 512) name += static_cast<char>(pe.Bytes[at++]);
  return name;
}

}  // namespace

bool ReadLibraryFacts(const std::vector<unsigned char>& bytes, LIBRARYFACTS* facts, std::string* why) {
  *facts = LIBRARYFACTS{};
  const PEREADER pe{bytes};
  if (!pe.Fits(0, 64) || bytes[0] != 'M' || bytes[1] != 'Z') {
    *why = "not a Windows library (no MZ header)";
    return false;
  }
  const uint64_t header = pe.U32(0x3c);
  if (!pe.Fits(header, 24) || pe.U32(header) != 0x00004550) {
    *why = "not a Windows library (no PE header)";
    return false;
  }
  facts->Machine = pe.U16(header + 4);
  const uint32_t sectionCount = pe.U16(header + 6);
  const uint32_t optionalSize = pe.U16(header + 20);
  facts->IsLibrary = (pe.U16(header + 22) & kFileIsDll) != 0;
  const uint64_t optional = header + 24;
  const uint32_t magic = pe.U16(optional);
  const uint64_t directories = optional + (magic == 0x20b ? 112 : 96);
  const uint32_t directoryCount = pe.U32(directories - 4);
  std::vector<SECTION> sections;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    const uint64_t s = optional + optionalSize + 40ull * i;
    if (!pe.Fits(s, 40)) break;
    sections.push_back({pe.U32(s + 12), std::max(pe.U32(s + 8), pe.U32(s + 16)), pe.U32(s + 20)});
  }
  uint64_t exports = 0;
  if (directoryCount == 0 || pe.U32(directories + 4) == 0 || !FileOffsetOf(sections, pe.U32(directories), &exports)) return true;
  const uint32_t nameCount = std::min<uint32_t>(pe.U32(exports + 24), 65536);
  uint64_t names = 0;
  if (!FileOffsetOf(sections, pe.U32(exports + 32), &names)) return true;
  for (uint32_t i = 0; i < nameCount; ++i) {
    uint64_t name = 0;
    if (FileOffsetOf(sections, pe.U32(names + 4ull * i), &name)) facts->Exports.push_back(NameAt(pe, name));
  }
  return true;
}

void CheckHookLibrary(const std::filesystem::path& path, const std::string& shown, DIAGNOSTICS* diagnostics) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LIBRARYFACTS facts;
  std::string why;
  if (!in.good() && !in.eof()) {
    diagnostics->Error(shown, 0, "", "cannot be read");
    return;
  }
  if (!ReadLibraryFacts(bytes, &facts, &why)) {
    diagnostics->Error(shown, 0, "", why + "; setup cannot load it");
    return;
  }
  if (!facts.IsLibrary) {
    diagnostics->Error(shown, 0, "", "a program, not a library; setup cannot load it");
    return;
  }
  if (facts.Machine != kMachineAmd64) {
    diagnostics->Error(shown, 0, "", "not a 64-bit x86 library; the 64-bit setup.exe cannot load it");
    return;
  }
  auto exported = [&](const char* name) { return std::find(facts.Exports.begin(), facts.Exports.end(), name) != facts.Exports.end(); };
  const bool setupHook = exported("SetupHook"), newSetupHook = exported("NewSetupHook");
  if (!setupHook && !newSetupHook)
    diagnostics->Error(shown, 0, "", "exports neither 'SetupHook' nor 'NewSetupHook'; setup would call nothing of it");
  else if (!setupHook || !newSetupHook)
    diagnostics->Warning(shown, 0, "", std::string("exports no '") + (setupHook ? "NewSetupHook" : "SetupHook") +
                                           "'; setup calls only '" + (setupHook ? "SetupHook" : "NewSetupHook") + "'");
}

}  // namespace SETUPBUILD
