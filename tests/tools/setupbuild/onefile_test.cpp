// The one-file form end to end below the program: setupbuild's writer makes
// a container from a distribution whose setup.exe is a small PE file with a
// seal section; setup's own check then finds it intact, and finds every kind
// of damage: a byte of each entry (only that entry marked), of the manifest,
// of the padding, a file cut short or lengthened, a signature table that
// does not follow the payload. The files written out read back as built.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "osys/file.h"
#include "setup/payload/payloadcheck.h"
#include "setup/payload/payloadfiles.h"
#include "setup/payload/pelayout.h"
#include "tools/setupbuild/onefile.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Stores the low 16 bits of v little-endian, low byte first: 0x8664 puts 0x64 at b[at] and 0x86 at
// b[at+1]. The caller must leave room for both bytes.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Stores all 32 bits of v little-endian over four bytes: 0x200 becomes 00 02 00 00.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A PE32+ file of two sections, ".text" and ".payseal" (an empty seal).
Bytes SmallProgram() {
  // The zeroed 0x600 bytes split into three 0x200-byte parts: headers from 0, ".text" raw data
  // from 0x200, and ".payseal" raw data from 0x400 to the end of the file.
  Bytes b(0x600, 0);
  b[0] = 'M';
  b[1] = 'Z';
  // e_lfanew at 0x3C points at 0x40, where the "PE\0\0" signature goes. The COFF header follows at
  // 0x44: machine x64, then the section count at 0x46 and the optional header size at 0x54.
  Put32(b, 0x3C, 0x40);
  std::memcpy(&b[0x40], "PE\0\0", 4);
  Put16(b, 0x44, 0x8664);
  Put16(b, 0x46, 2);    // sections
  Put16(b, 0x54, 240);  // optional header
  const std::size_t optional = 0x58;
  // The optional header begins 20 bytes after the COFF header, at 0x58. Magic 0x20B marks PE32+.
  // Its 240 bytes hold the 16 data directories counted at offset 108.
  Put16(b, optional, 0x20B);
  Put32(b, optional + 108, 16);  // data directories
  // The section table follows the optional header at 0x58 + 240 = 0x148, with 40-byte entries.
  // Offsets 16 and 20 of an entry hold the raw size and the raw file offset.
  const std::size_t table = optional + 240;
  std::memcpy(&b[table], ".text", 5);
  Put32(b, table + 16, 0x200);
  Put32(b, table + 20, 0x200);
  std::memcpy(&b[table + 40], ".payseal", 8);
  Put32(b, table + 40 + 16, 0x200);
  Put32(b, table + 40 + 20, 0x400);
  // Every other byte of the seal section stays zero, so the writer has to fill in the payload
  // fields.
  b[0x400] = 1;  // seal version
  return b;
}

// Only the characters are copied. No terminator is added, so the data is exactly the file's
// content.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Each test gets its own directory and a four-file in-memory distribution, already written to
// single.exe. The written bytes are in bytes_.
class OneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name go into the directory name, so runs and tests do not share
    // a directory. Removing it first clears anything left by an earlier run.
    root_ = fs::temp_directory_path() / ("onefile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Order of the Add calls matters: dist_.Files[1] is setup.cfg, and the write-out test relies
    // on that index.
    Add("setup.exe", SmallProgram());
    Add("setup.cfg", Text("AppName=Prog\r\nAppVersion=1.0\r\n"));
    // i * 7 is truncated to a byte, which gives a varied pattern. For example, i = 37 gives 259,
    // which stores 3.
    Bytes archive(3000);
    for (std::size_t i = 0; i < archive.size(); ++i) archive[i] = static_cast<std::uint8_t>(i * 7);
    Add("setup.fil", archive);
    Add("setupenglish.dll", Text("a language library"));
    std::string error;
    file_ = root_ / "single.exe";
    // A failed write ends the test here, before bytes_ is read.
    ASSERT_TRUE(SETUPBUILD::WriteOneFile(dist_, file_, &error)) << error;
    bytes_ = Read(file_);
  }
  void TearDown() override { fs::remove_all(root_); }

  void Add(const std::string& name, Bytes data) {
    SETUPBUILD::DISTFILE f;
    f.Name = name;
    f.InMemory = true;
    f.Data = std::move(data);
    dist_.Files.push_back(std::move(f));
  }
  // Reads the whole file as bytes. A file that cannot be opened reads as an empty vector.
  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each call writes a new numbered file, so no damaged copy overwrites another or the original.
  std::string Write(const Bytes& b) {
    fs::path p = root_ / ("copy" + std::to_string(copies_++) + ".exe");
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return p.string();
  }
  // Only the header part is parsed, at most PeHeaderSpan bytes or the whole buffer when the copy
  // is shorter, as in the "cut in half" case. The seal is then decoded from SealSize bytes at the
  // offset the layout gives.
  PAYLOAD::SEAL SealIn(const Bytes& b) {
    PAYLOAD::PELAYOUT layout;
    EXPECT_TRUE(PAYLOAD::ReadPeLayout(b.data(), PAYLOAD::PeHeaderSpan < b.size() ? PAYLOAD::PeHeaderSpan : b.size(), &layout));
    std::uint8_t seal[PAYLOAD::SealSize];
    std::memcpy(seal, &b[layout.SealOffset], sizeof seal);
    return PAYLOAD::SealOf(seal);
  }
  // The check of a copy, with the seal the copy carries (as the program
  // loaded from it has it in memory).
  bool Check(const Bytes& copy, PAYLOAD::PAYLOADCHECK* check) {
    // CheckPayload reads the copy from disk by path. The seal it is compared against comes from
    // that same copy's bytes.
    return PAYLOAD::CheckPayload(Write(copy).c_str(), SealIn(copy), check);
  }

  // copies_ numbers the files that Write makes.
  fs::path root_, file_;
  SETUPBUILD::DISTRIBUTION dist_;
  Bytes bytes_;
  int copies_ = 0;
};

// The seal must say the payload ends exactly at the end of the file, on an 8-byte boundary. Each
// of the four distribution files must appear by name with its bytes unchanged at the recorded
// offset.
TEST_F(OneFile, TheWrittenFileIsIntactAndListsEveryFileOfTheDistribution) {
  PAYLOAD::SEAL seal = SealIn(bytes_);
  EXPECT_TRUE(seal.CarriesPayload());
  EXPECT_EQ(seal.PayloadEnd, bytes_.size());
  EXPECT_EQ(seal.PayloadEnd % 8, 0u);
  PAYLOAD::PAYLOADCHECK check;
  ASSERT_TRUE(Check(bytes_, &check)) << check.Problem.Buffer;
  ASSERT_EQ(check.Manifest.size(), 4u);
  for (const SETUPBUILD::DISTFILE& f : dist_.Files) {
    // FindEntry gives a negative index when the name is absent, which the next assertion turns
    // into a failure.
    int i = PAYLOAD::FindEntry(check.Manifest, f.Name.c_str());
    ASSERT_GE(i, 0) << f.Name;
    const PAYLOAD::ENTRY& e = check.Manifest[static_cast<std::size_t>(i)];
    EXPECT_EQ(Bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(e.Offset), bytes_.begin() + static_cast<std::ptrdiff_t>(e.Offset + e.Length)),
              f.Data) << f.Name;
    // The equality checks both directions: setup.fil must be the Archive kind, and no other entry
    // may be.
    EXPECT_EQ(e.Kind == PAYLOAD::ENTRYKIND::Archive, f.Name == "setup.fil") << f.Name;
  }
}

// For every entry, the lowest bit is flipped at its first, middle and last byte. An entry of 3000
// bytes at offset o is hit at o, o+1500 and o+2999. The whole check must fail, and EntryIntact
// must be false only for the damaged entry, with names compared case-insensitively.
TEST_F(OneFile, EachEntryDamagedIsFoundAndOnlyThatOneIsMarked) {
  PAYLOAD::PAYLOADCHECK intact;
  ASSERT_TRUE(Check(bytes_, &intact));
  for (const PAYLOAD::ENTRY& entry : intact.Manifest) {
    for (std::uint64_t at : {entry.Offset, entry.Offset + entry.Length / 2, entry.Offset + entry.Length - 1}) {
      Bytes copy = bytes_;
      // Each damage starts from a fresh copy, so exactly one byte differs from the intact file.
      copy[at] ^= 0x01;
      PAYLOAD::PAYLOADCHECK check;
      EXPECT_FALSE(Check(copy, &check)) << entry.Name.Buffer << " at " << at;
      for (std::size_t i = 0; i < check.Manifest.size(); ++i)
        EXPECT_EQ(check.EntryIntact[i], StrICmp(check.Manifest[i].Name.Buffer, entry.Name.Buffer) != 0)
            << check.Manifest[i].Name.Buffer << " with " << entry.Name.Buffer << " damaged";
    }
  }
}

TEST_F(OneFile, DamageAroundTheEntriesIsRefused) {
  const PAYLOAD::SEAL seal = SealIn(bytes_);
  // manifestEnd is one past the manifest's last byte.
  const std::uint64_t manifestEnd = seal.ManifestOffset + seal.ManifestLength;
  PAYLOAD::PELAYOUT layout;
  ASSERT_TRUE(PAYLOAD::ReadPeLayout(bytes_.data(), PAYLOAD::PeHeaderSpan, &layout));
  struct CASE {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"the manifest's first byte", [&](Bytes& b) { b[seal.ManifestOffset] ^= 1; }},
      {"the manifest's last byte", [&](Bytes& b) { b[manifestEnd - 1] ^= 1; }},
      {"a byte of padding", [&](Bytes& b) { b[manifestEnd < seal.PayloadEnd ? manifestEnd : seal.PayloadEnd - 1] ^= 0x20; }},
      {"the seal's reserved bytes", [&](Bytes& b) { b[layout.SealOffset + 5] ^= 1; }},
      {"the seal's version", [&](Bytes& b) { b[layout.SealOffset] ^= 2; }},
      {"cut by one byte", [](Bytes& b) { b.pop_back(); }},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"one byte more", [](Bytes& b) { b.push_back(0); }},
      {"a signature table that starts elsewhere",
       [&](Bytes& b) {
         b.resize(b.size() + 16, 0);
         Put32(b, layout.CertificateEntryOffset, static_cast<std::uint32_t>(seal.PayloadEnd + 8));
         Put32(b, layout.CertificateEntryOffset + 4, 8);
       }},
  };
  // Both the returned result and check.Intact() must report the damage.
  for (const CASE& c : cases) {
    Bytes copy = bytes_;
    c.damage(copy);
    PAYLOAD::PAYLOADCHECK check;
    EXPECT_FALSE(Check(copy, &check)) << c.what;
    EXPECT_FALSE(check.Intact()) << c.what;
  }
  // A signature table right after the payload, to the end: what signing adds.
  Bytes signedCopy = bytes_;
  signedCopy.resize(signedCopy.size() + 24, 0xAB);
  Put32(signedCopy, layout.CertificateEntryOffset, static_cast<std::uint32_t>(seal.PayloadEnd));
  Put32(signedCopy, layout.CertificateEntryOffset + 4, 24);
  PAYLOAD::PAYLOADCHECK check;
  EXPECT_TRUE(Check(signedCopy, &check)) << check.Problem.Buffer;
}

// WriteHeldEntry writes the entry into the folder and keeps the file held. A second write into the
// same folder must fail while the first is held, and must leave the content as built.
TEST_F(OneFile, AFileWrittenOutReadsBackAsBuiltAndNeverOverAnother) {
  PAYLOAD::PAYLOADCHECK check;
  ASSERT_TRUE(Check(bytes_, &check));
  const PAYLOAD::ENTRY& cfg = check.Manifest[static_cast<std::size_t>(PAYLOAD::FindEntry(check.Manifest, "setup.cfg"))];
  fs::create_directories(root_ / "out");
  {
    OSYS::File::HELDFILE held;
    ASSERT_TRUE(PAYLOAD::WriteHeldEntry(file_.string().c_str(), cfg, (root_ / "out").string().c_str(), &held));
    EXPECT_TRUE(held.IsHeld());
    EXPECT_EQ(Read(root_ / "out" / "setup.cfg"), dist_.Files[1].Data);
    OSYS::File::HELDFILE again;
    EXPECT_FALSE(PAYLOAD::WriteHeldEntry(file_.string().c_str(), cfg, (root_ / "out").string().c_str(), &again));
  }
  EXPECT_EQ(Read(root_ / "out" / "setup.cfg"), dist_.Files[1].Data) << "the file there must stay as it was";
}

TEST(Manifest, ReadsWhatItWritesAndRefusesWhatSetupCannotTake) {
  PAYLOAD::MANIFEST m(1);
  m[0].Kind = PAYLOAD::ENTRYKIND::Archive;
  m[0].Offset = 0x1234;
  m[0].Length = 5;
  m[0].Hash[0] = 0xAB;
  m[0].Name = STRING("setup.fil");
  STRING text = PAYLOAD::ComposeManifest(m);
  PAYLOAD::MANIFEST back;
  STRING problem;
  // 0x2000 is the payload end the entry must fit in. The entry ends at 0x1234 + 5 = 0x1239, so a
  // bound of 0x1238 is one byte short and is refused.
  ASSERT_TRUE(PAYLOAD::ParseManifest(text.Buffer, static_cast<std::size_t>(text.StrLen), 0x2000, &back, &problem));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Offset, 0x1234u);
  EXPECT_EQ(back[0].Hash, m[0].Hash);
  EXPECT_EQ(back[0].Kind, PAYLOAD::ENTRYKIND::Archive);
  EXPECT_FALSE(PAYLOAD::ParseManifest(text.Buffer, static_cast<std::size_t>(text.StrLen), 0x1238, &back, &problem))
      << "an entry past the payload";

  // The composed text is split into the heading line (up to and including the first CRLF) and the
  // entry line. bodyless is the entry line without its name and CRLF, so other names can be
  // spliced in.
  const std::string line = std::string(text.Buffer).substr(0, static_cast<std::size_t>(text.Pos("\r\n")) + 2);
  const std::string entry = std::string(text.Buffer).substr(line.size());
  const std::string bodyless = entry.substr(0, entry.size() - std::strlen("setup.fil\r\n"));
  // Refused names: a parent path, a separator, a drive-relative name, device names with and
  // without an extension, a trailing dot, a colon, and "..".
  for (const char* name : {"..\\evil.dll", "sub/setup.cfg", "C:setup.cfg", "NUL", "com1.txt", "setup.cfg.", "a:b", ".."}) {
    std::string bad = line + bodyless + name + "\r\n";
    EXPECT_FALSE(PAYLOAD::ParseManifest(bad.data(), bad.size(), 0x2000, &back, &problem)) << name;
  }
  // The explicit length of 18 keeps the embedded NUL: 9 name characters, the NUL, and 8 more.
  std::string nul = line + bodyless + std::string("setup.cfg\0evil.dll", 18) + "\r\n";
  EXPECT_FALSE(PAYLOAD::ParseManifest(nul.data(), nul.size(), 0x2000, &back, &problem)) << "a NUL inside a name";
  // The second name differs only in case, and it still counts as a duplicate.
  std::string twice = line + entry + bodyless + "SETUP.FIL\r\n";
  EXPECT_FALSE(PAYLOAD::ParseManifest(twice.data(), twice.size(), 0x2000, &back, &problem)) << "a name twice";
  // The final CRLF is dropped, so the last entry line is unterminated.
  std::string unended = line + entry.substr(0, entry.size() - 2);
  EXPECT_FALSE(PAYLOAD::ParseManifest(unended.data(), unended.size(), 0x2000, &back, &problem)) << "no line end";
  std::string headless = entry;
  EXPECT_FALSE(PAYLOAD::ParseManifest(headless.data(), headless.size(), 0x2000, &back, &problem)) << "no heading";
}

}  // namespace
