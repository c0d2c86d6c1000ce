// The engine from its command line: listing and capture, extraction with its
// statuses and messages, damaged archives, unsafe names, time and attributes.
#include <cstring>

#include "osys/file.h"
#include "osys/filetime.h"
#include "tests/unzip/fixture.h"
#include "unzip/match.h"
#include "unzip/memory.h"

namespace UNZIPTEST {
namespace {

using ZIPPACK::METHOD;

// Adds nothing to FOLDERTEST; the tests use its helpers as they are.
class Engine : public FOLDERTEST {};

// --- listing and the capture tables -------------------------------------------

TEST_F(Engine, ListingOfThreeMembersFillsThreeSlotsAndTheTotal) {
  std::string zip = Archive({Member("readme.txt", TextBytes(1000)), Member("bin/prog.exe", TextBytes(20000, 2)),
                             Member("data/empty.dat", {})});
  // Clears the capture tables first, so only this run's members fill them.
  UnzipClearCapture();
  RESULT r = Unzip({"-v", zip});
  EXPECT_EQ(r.status, 0) << r.All();
  EXPECT_STREQ(UnzipNameTable[0], "readme.txt");
  EXPECT_STREQ(UnzipNameTable[1], "bin/prog.exe");
  EXPECT_STREQ(UnzipNameTable[2], "data/empty.dat");
  // The slot after the last member reads as an empty name, and the total adds up to 1000 + 20000 +
  // 0 = 21000.
  EXPECT_STREQ(UnzipNameTable[3], "");
  EXPECT_EQ(UnzipSizeTable[0], 1000u);
  EXPECT_EQ(UnzipSizeTable[1], 20000u);
  EXPECT_EQ(UnzipSizeTable[2], 0u);
  EXPECT_EQ(UnzipTotal, 21000u);
  EXPECT_NE(r.out.find("Defl"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3 files"), std::string::npos) << r.out;
}

TEST_F(Engine, NamesFromFatHostsAreLowerCasedUnlessKeepCase) {
  auto dos = Member("README.TXT", TextBytes(10));
  // Host 0 gets lower-cased. The second member keeps Member's default host, and its mixed case is
  // kept.
  dos.host = 0;
  auto ntfs = Member("Setup.INI", TextBytes(10));
  std::string zip = Archive({dos, ntfs});
  UnzipClearCapture();
  RESULT r = Unzip({"-v", zip});
  EXPECT_STREQ(UnzipNameTable[0], "readme.txt");
  EXPECT_STREQ(UnzipNameTable[1], "Setup.INI");
  // In the -v listing, a caret marks the lower-cased name.
  EXPECT_NE(r.out.find("^readme.txt"), std::string::npos) << r.out;
  UnzipClearCapture();
  // With -U the name keeps its case in the table.
  Unzip({"-l", "-U", zip});
  EXPECT_STREQ(UnzipNameTable[0], "README.TXT");
  // The extracted file carries the lower-cased name too.
  EXPECT_EQ(Unzip({"-qq", zip, "readme.txt", "-d", Path("out")}).status, 0);
  EXPECT_TRUE(Exists("out/readme.txt"));
}

TEST_F(Engine, TablesGrowWithTheArchiveAndOnlyOverlongNamesAreCut) {
  std::vector<ZIPPACK::MEMBERPLAN> members;
  for (int i = 0; i < 300; ++i) members.push_back(Member("m" + std::to_string(i), Bytes(1, 'x')));
  // 240 characters, which fits: the table keeps it whole.
  members[3].name = std::string(240, 'n');
  std::string zip = Archive(members);
  UnzipClearCapture();
  RESULT r = Unzip({"-v", zip});
  EXPECT_EQ(r.status, 0) << r.err;
  // 300 members, each one byte, so the total is 300 and index 300 lies past the end: an empty name
  // and a size of 0.
  EXPECT_EQ(UnzipNameTable.Count(), 300u);
  EXPECT_STREQ(UnzipNameTable[299], "m299");
  EXPECT_STREQ(UnzipNameTable[300], "");
  EXPECT_EQ(UnzipSizeTable[300], 0u);
  EXPECT_EQ(std::string(UnzipNameTable[3]), std::string(240, 'n'));
  EXPECT_EQ(UnzipTotal, 300u);

  // Longer than a path can be: cut, and the caller learns it from the status.
  zip = Archive({Member(std::string(300, 'l'), Bytes(1, 'x'))}, {}, "long.zip");
  UnzipClearCapture();
  r = Unzip({"-v", zip});
  EXPECT_EQ(r.status, 1);
  // The 300-character name is cut to kUnzipNameMax characters, which makes status 1 rather than 0.
  EXPECT_EQ(std::strlen(UnzipNameTable[0]), static_cast<size_t>(kUnzipNameMax));
  EXPECT_NE(r.err.find("name too long for the member table"), std::string::npos) << r.err;
}

// --- finding the archive ---------------------------------------------------------

TEST_F(Engine, NoArchiveOrNoEndRecordIsStatusNine) {
  // 21 bytes: shorter than an end record, so there is no room for one.
  EXPECT_EQ(Unzip({"-v", Write("short.zip", Bytes(21, 'P'))}).status, 9);
  EXPECT_EQ(Unzip({"-v", Write("noend.zip", TextBytes(5000))}).status, 9);
  EXPECT_EQ(Unzip({"-v", Path("missing")}).status, 9);
  // A signature in the last 21 bytes has no room for a record behind it.
  Bytes tail = TextBytes(100);
  Bytes sig = {'P', 'K', 5, 6};
  // Puts the end-of-central-directory signature 10 bytes from the end of the file.
  std::copy(sig.begin(), sig.end(), tail.end() - 10);
  EXPECT_EQ(Unzip({"-v", Write("tail.zip", tail)}).status, 9);
  // The name with ".zip" appended is tried second.
  Archive({Member("a", TextBytes(10))}, {}, "named.zip");
  // Only named.zip exists; "named" is found through the name with ".zip" appended.
  EXPECT_EQ(Unzip({"-v", Path("named")}).status, 0);
}

TEST_F(Engine, EndRecordIsFoundAcrossBlockBoundariesAndBehindAComment) {
  // Place the end record's signature so that it straddles a 2048-byte block
  // boundary at every split point, with and without a comment behind it.
  for (int split = 1; split <= 3; ++split) {
    for (size_t comment : {size_t{0}, size_t{5000}}) {
      // A probe archive with an empty member gives end_offset with no padding. A stored member's
      // data lies in full before the end record, so each pad byte moves the record by one.
      ZIPPACK::ZIPWRITER probe;
      probe.Add(Member("pad", {}, METHOD::kStored));
      ZIPPACK::ARCHIVELAYOUT l;
      probe.Finish({}, &l);
      // For split 1, the record starts at 4095, so one signature byte lies before the 4096
      // boundary and three after. The ASSERT below checks that the layout came out this way.
      size_t pad = (4096 - split) - l.end_offset;
      ZIPPACK::ARCHIVEOPTIONS o;
      // A 5000-byte comment puts the record far from the end of the file, so it is not among the
      // last bytes read.
      o.comment = std::string(comment, 'c');
      std::string zip = Archive({Member("pad", Bytes(pad, 'p'), METHOD::kStored)}, o, "split.zip", &l);
      ASSERT_EQ(l.end_offset % 2048, 2048u - split);
      RESULT r = Unzip({"-t", "-q", zip});
      EXPECT_EQ(r.status, 0) << "split " << split << " comment " << comment << r.All();
    }
  }
}

// --- end record: disks, extra bytes, empty ---------------------------------------

TEST_F(Engine, StubInFrontWarnsButEverythingIsExtracted) {
  ZIPPACK::ARCHIVEOPTIONS o;
  // The 1000 stub bytes count as extra bytes at the start of the file: status 1 with a warning,
  // and the member is still listed and extracted.
  o.stub = Bytes(1000, 'S');
  Bytes data = TextBytes(3000);
  std::string zip = Archive({Member("a.txt", data)}, o);
  UnzipClearCapture();
  RESULT list = Unzip({"-v", zip});
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("extra 1000 bytes at beginning or within zipfile"), std::string::npos) << list.err;
  EXPECT_STREQ(UnzipNameTable[0], "a.txt");
  EXPECT_EQ(Unzip({"-qq", zip, "a.txt", "-d", Path("out")}).status, 1);
  EXPECT_EQ(Read("out/a.txt"), data);
}

TEST_F(Engine, OffsetsThatAlreadyCountTheStubAreRecompensated) {
  ZIPPACK::ARCHIVEOPTIONS o;
  o.stub = Bytes(700, 'S');
  Bytes data = TextBytes(3000);
  ZIPPACK::ZIPWRITER w;
  w.Add(Member("a.txt", data));
  ZIPPACK::ARCHIVELAYOUT l;
  Bytes zip = w.Finish(o, &l);
  // The member's stored offset counts the stub; the central directory's does not.
  size_t field = l.central_offset + 42;
  uint32_t offset = 700;
  std::memcpy(&zip[field], &offset, 4);
  std::string path = Write("recomp.zip", zip);
  RESULT r = Unzip({"-qq", path, "-d", Path("out")});
  // The engine notices, compensates once more and still writes the right data, but the status is
  // 2.
  EXPECT_EQ(r.status, 2) << r.All();
  EXPECT_NE(r.err.find("attempting to re-compensate"), std::string::npos) << r.err;
  EXPECT_EQ(Read("out/a.txt"), data);
}

TEST_F(Engine, EndRecordCases) {
  struct CASE {
    const char* what;
    ZIPPACK::ARCHIVEOPTIONS options;
    bool members;
    int status;
    const char* message;
  };
  // Each case builds its own archive but extracts into the same out folder.
  std::vector<CASE> cases(6);
  cases[0] = {"second disk of two", {}, true, 1, ""};
  // Disk 1 for both this disk and the central directory's disk: only a warning, status 1.
  cases[0].options.this_disk = cases[0].options.central_disk = 1;
  cases[1] = {"multi-disk", {}, true, 11, "multi-disk"};
  // This disk is 2 while the central directory stays on disk 0: status 11.
  cases[1].options.this_disk = 2;
  cases[2] = {"empty", {}, false, 1, "zipfile is empty"};
  cases[3] = {"null central offset", {}, true, 2, "NULL central directory offset"};
  cases[3].options.zero_central_offset = true;
  cases[4] = {"bad central signature", {}, true, 3, "expected central file header signature not found (file #1)"};
  cases[4].options.break_central_signature = true;
  cases[5] = {"gap before the end record", {}, true, 1, "didn't find end-of-central-dir signature"};
  // The end record no longer follows the central directory right away; the message warns that it
  // was not found where expected, with status 1.
  cases[5].options.leave_out_end_after_central = true;
  for (const CASE& c : cases) {
    std::vector<ZIPPACK::MEMBERPLAN> m;
    if (c.members) m.push_back(Member("a.txt", TextBytes(100)));
    std::string zip = Archive(m, c.options);
    RESULT r = Unzip({"-qq", zip, "-d", Path("out")});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.All();
    EXPECT_NE(r.All().find(c.message), std::string::npos) << c.what << ": " << r.All();
  }
  EXPECT_EQ(Read("out/a.txt"), TextBytes(100));  // the null offset case still extracts
}

// --- extraction -------------------------------------------------------------------

TEST_F(Engine, EveryMethodExtractsAndTests) {
  Bytes data = TextBytes(90000);
  struct { const char* name; METHOD method; unsigned flags; } kinds[] = {
      {"stored", METHOD::kStored, 0},   {"shrunk", METHOD::kShrink, 0},   {"reduced1", METHOD::kReduce1, 0},
      {"reduced2", METHOD::kReduce2, 0}, {"reduced3", METHOD::kReduce3, 0}, {"reduced4", METHOD::kReduce4, 0},
      {"imploded", METHOD::kImplode, 0}, {"imploded6", METHOD::kImplode, 6}, {"deflated", METHOD::kDeflate, 0}};
  std::vector<ZIPPACK::MEMBERPLAN> members;
  for (auto& k : kinds) {
    auto m = Member(k.name, data, k.method);
    m.implode_flags = k.flags;
    members.push_back(m);
  }
  std::string zip = Archive(members);
  RESULT t = Unzip({"-t", zip});
  EXPECT_EQ(t.status, 0) << t.All();
  RESULT x = Unzip({zip, "-d", Path("out")});
  EXPECT_EQ(x.status, 0) << x.All();
  // The log names each method as it extracts, and every method in the table must appear.
  for (const char* word : {"extracting", "unshrinking", "unreducing", "exploding", "inflating"}) {
    EXPECT_NE(x.out.find(word), std::string::npos) << word;
  }
  for (auto& k : kinds) EXPECT_EQ(Read(std::string("out/") + k.name), data) << k.name;
}

TEST_F(Engine, StoredMemberOfSeventyThousandBytes) {
  // 70000 bytes stored is more than two 32768-byte window pieces.
  Bytes data = TextBytes(70000);
  std::string zip = Archive({Member("big.bin", data, METHOD::kStored)});
  EXPECT_EQ(Unzip({"-qq", zip, "big.bin", "-d", Path("out")}).status, 0);
  EXPECT_EQ(Read("out/big.bin"), data);
}

TEST_F(Engine, MemberStatuses) {
  auto bad_crc = Member("badcrc.txt", TextBytes(5000), METHOD::kDeflate);
  // The stored CRC does not match the data: status 2, but the file is still written.
  bad_crc.crc = 0x12345678;
  auto encrypted = Member("secret.txt", TextBytes(100));
  // Sets general-purpose flag bit 0, the encryption bit: the member is skipped.
  encrypted.extra_flags = 1;
  auto method7 = Member("tokenized.bin", TextBytes(100), METHOD::kStored);
  // Writes 7 in the method field, a method the engine does not handle: skipped with status 1.
  method7.method_field = 7;
  auto truncated = Member("cut.txt", TextBytes(50000), METHOD::kDeflate);
  truncated.truncate_data = 200;
  // Keeps 200 bytes of deflated data and declares 200, so inflate runs out of input: status 2, and
  // a partial file remains.
  truncated.compressed_size = 200;
  auto too_new = Member("new.txt", TextBytes(100));
  // Version needed 45, that is 4.5, above the 2.0 the engine can do: skipped with status 1.
  too_new.version_needed = 45;
  std::string zip = Archive({bad_crc, encrypted, method7, truncated, too_new, Member("ok.txt", TextBytes(10))});
  struct { const char* member; int status; const char* message; bool written; } cases[] = {
      {"badcrc.txt", 2, " bad CRC ", true},
      {"secret.txt", 1, "   skipping: secret.txt              encrypted (not supported)", false},
      {"tokenized.bin", 1, "compression method 7", false},
      {"cut.txt", 2, "  error:  invalid compressed (deflated) data for cut.txt", true},
      {"new.txt", 1, "need PK compat. v4.5 (can do v2.0)", false},
      {"ok.txt", 0, "", true},
      {"nosuch.txt", 1, "caution: filename not matched:  nosuch.txt", false},
  };
  // Each member is extracted alone; written tells whether its file must exist afterwards.
  for (auto& c : cases) {
    RESULT r = Unzip({"-qq", zip, c.member, "-d", Path("out")});
    EXPECT_EQ(r.status, c.status) << c.member << ": " << r.All();
    EXPECT_NE(r.All().find(c.message), std::string::npos) << c.member << ": " << r.All();
    EXPECT_EQ(Exists(std::string("out/") + c.member), c.written) << c.member;
  }
}

TEST_F(Engine, VmsMembersAskAndVolumeLabelsNeedTheirOption) {
  auto vms = Member("vms.txt", TextBytes(30));
  vms.version_needed = 0x0214;  // VMS, 2.0: asked about
  auto vms_new = Member("vmsnew.txt", TextBytes(30));
  vms_new.version_needed = 0x022b;  // VMS, 4.3: beyond what can be done
  auto label = Member("DISKLABEL", {});
  label.host = 0;
  // With host 0, attribute 0x08 is the DOS volume-label bit.
  label.external_attributes = 0x08;
  std::string zip = Archive({vms, vms_new, label, Member("plain.txt", TextBytes(5))});
  // ConsoleAnswer sets the answer the engine reads when it asks at the console.
  ConsoleAnswer() = 'n';
  RESULT no = Unzip({"-qq", zip, "vms.txt", "-d", Path("v")});
  EXPECT_EQ(no.status, 1);
  EXPECT_NE(no.err.find("vms.txt:  stored in VMS format.  Extract anyway? (y/n) "), std::string::npos) << no.err;
  EXPECT_FALSE(Exists("v/vms.txt"));
  ConsoleAnswer() = 'y';
  EXPECT_EQ(Unzip({"-qq", zip, "vms.txt", "-d", Path("v")}).status, 0);
  // Back to 'n', so any later prompt is answered no unless a test sets another answer.
  ConsoleAnswer() = 'n';
  EXPECT_EQ(Read("v/vms.txt"), TextBytes(30));
  // Extracts into a different folder, o, with -o, and succeeds with no answer set up.
  EXPECT_EQ(Unzip({"-qq", "-o", zip, "vms.txt", "-d", Path("o")}).status, 0);  // -o does not ask
  RESULT too_new = Unzip({"-qq", zip, "vmsnew.txt", "-d", Path("v")});
  EXPECT_EQ(too_new.status, 1);
  EXPECT_NE(too_new.err.find("need VMS compat. v4.3 (can do v4.2)"), std::string::npos) << too_new.err;
  // The label is neither listed nor lower-cased; -$ shows it.
  UnzipClearCapture();
  Unzip({"-l", zip});
  // Without -$ the label is left out, so plain.txt moves up into slot 2 after the two VMS members.
  EXPECT_STREQ(UnzipNameTable[2], "plain.txt");
  UnzipClearCapture();
  Unzip({"-l", "-$", zip});
  EXPECT_STREQ(UnzipNameTable[2], "DISKLABEL");
}

// Windows refuses to create a file anew over a hidden or system one, as over
// a read-only one: each is cleared first, and the member's own bits (low
// seven, read-only dropped) are what the file has afterwards.
TEST_F(Engine, ReadOnlyHiddenAndSystemTargetsAreReplaced) {
  struct CASE {
    uint32_t existing;
    uint32_t member;
  };
  const uint32_t kRo = OSYS::File::AttrReadOnly, kHidden = OSYS::File::AttrHidden, kSystem = OSYS::File::AttrSystem;
  // In DOS attribute bits, 0x21 is archive and read-only, 0x20 archive, and 0x26 archive, hidden
  // and system.
  const CASE cases[] = {{kRo, 0x21}, {kHidden, 0x20}, {kSystem, 0x20}, {kRo | kHidden | kSystem, 0x26}};
  Bytes data = TextBytes(400);
  for (const CASE& c : cases) {
    // Labels any failure in this loop with the existing attribute being tried.
    SCOPED_TRACE(c.existing);
    auto m = Member("conf.ini", data);
    m.external_attributes = c.member;
    std::string zip = Archive({m});
    std::string target = Write("out/conf.ini", Bytes(10, 'o'));
    ASSERT_TRUE(OSYS::File::SetAttributes(target.c_str(), c.existing));
    EXPECT_EQ(Unzip({"-qq", zip, "conf.ini", "-d", Path("out")}).status, 0);
    EXPECT_EQ(Read("out/conf.ini"), data);
    uint32_t now = OSYS::File::GetAttributes(target.c_str());
    EXPECT_FALSE(now & kRo);
#ifdef _WIN32
    // Hidden and system are Windows attributes, so they are compared only there.
    EXPECT_EQ(now & (kHidden | kSystem), c.member & (kHidden | kSystem));
#endif
    // Clears the attributes, so the next case's Write and the fixture's cleanup can replace or
    // remove the file.
    OSYS::File::SetAttributes(target.c_str(), OSYS::File::AttrNormal);
  }
}

// The name a member is written under is the central directory's: a local
// header naming another file is reported and overruled.
TEST_F(Engine, ALocalNameThatDiffersFromTheCentralOneIsOverruled) {
  auto m = Member("good.txt", TextBytes(50));
  m.local_name = "evil.txt";
  auto same = Member("dir/same.txt", TextBytes(60, 2));
  // A backslash spelling of the same path counts as the same name and is not reported.
  same.local_name = "dir\\same.txt";  // the same name in the other separator: no mismatch
  std::string zip = Archive({m, same});
  RESULT r = Unzip({"-qq", zip, "-d", Path("out")});
  // The mismatch is a warning: status 1, and the file takes the central name.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(Read("out/good.txt"), TextBytes(50));
  EXPECT_EQ(Read("out/dir/same.txt"), TextBytes(60, 2));
  EXPECT_FALSE(Exists("out/evil.txt"));
  EXPECT_NE(r.err.find("local header names it evil.txt"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("same.txt"), std::string::npos) << r.err;
}

TEST_F(Engine, DirectoryLevels) {
  std::string zip = Archive({Member("a/b/c/deep.txt", TextBytes(10)), Member("empty/dir/", {})});
  // Member levels are all created; the extraction directory one level.
  EXPECT_EQ(Unzip({"-qq", zip, "-d", Path("new")}).status, 0);
  EXPECT_EQ(Read("new/a/b/c/deep.txt"), TextBytes(10));
  EXPECT_TRUE(fs::is_directory(root_ / "new/empty/dir"));
  RESULT two = Unzip({"-qq", zip, "-d", Path("x/y")});
  // x/y would need two levels made for the extraction folder: status 3.
  EXPECT_EQ(two.status, 3);
  EXPECT_NE(two.err.find("checkdir:  can't create extraction directory: "), std::string::npos);
  // A file where a level should be; the other members are still extracted.
  Write("blocked/a", Bytes(1, 'f'));
  RESULT blocked = Unzip({"-qq", zip, "-d", Path("blocked")});
  EXPECT_EQ(blocked.status, 50);
  EXPECT_NE(blocked.err.find("exists but is not directory"), std::string::npos) << blocked.err;
  EXPECT_TRUE(fs::is_directory(root_ / "blocked/empty/dir"));
}

// A folder the system refuses to make, through the file layer's seam: the
// watcher fails the first folder of the member's levels. That member is
// skipped with its message and status 50; the others are still extracted.
TEST_F(Engine, AFolderThatCannotBeMadeSkipsItsMemberThroughTheSeam) {
  std::string zip = Archive({Member("sub/deeper/a.txt", TextBytes(10)), Member("top.txt", TextBytes(20))});
  // Makes out in advance, so the first CreateDirectoryA the engine calls is for the member's level
  // sub, not for the extraction folder.
  ASSERT_TRUE(fs::create_directory(root_ / "out"));
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls([](const char* call, const char*) {
    // The static flag sets up the failure only once per process, so later folders, and any later
    // test, are made normally.
    static bool failed = false;
    if (!failed && std::strcmp(call, "CreateDirectoryA") == 0) {
      failed = true;
      OSYS::File::FailNthCall(1, OSYS::ErrorAccessDenied);
    }
  });
  RESULT r = Unzip({"-qq", zip, "-d", Path("out")});
  // Puts back the watcher that was there before, so other tests see the file layer as they expect.
  OSYS::File::WatchCalls(previous);
  EXPECT_EQ(r.status, 50) << r.All();
  // The level as the engine spells it: the folder given, then "/sub".
  EXPECT_EQ(r.err.rfind("checkdir error:  can't create ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("out/sub\n                 unable to process sub/deeper/a.txt.\n"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists("out/sub"));
  EXPECT_EQ(Read("out/top.txt"), TextBytes(20));
}

TEST_F(Engine, NamesThatWouldLeaveTheExtractionDirectoryAreSkipped) {
  const char* names[] = {"../evil.txt", "a/../../evil.txt", "/abs.txt", "\\abs.txt", "C:/evil.txt",
                         "c:evil.txt", "a\\..\\..\\evil.txt", "..", "ok/.\x16./evil.txt"};
  for (const char* name : names) {
    std::string zip = Archive({Member(name, TextBytes(10)), Member("fine.txt", TextBytes(10))});
    // Extraction goes into box/in, one level below box, so any name that escaped would land in box
    // or in root_.
    fs::create_directories(root_ / "box");
    // The last name holds a control character between its two dots; it is expected to be skipped
    // like the others.
    RESULT r = Unzip({"-qq", zip, "-d", Path("box/in")});
    EXPECT_EQ(r.status, 1) << name << ": " << r.All();
    EXPECT_NE(r.err.find("skipping"), std::string::npos) << name;
    EXPECT_TRUE(Exists("box/in/fine.txt")) << name;
    size_t files = 0;
    // Counts regular files under the whole test folder: the archive and fine.txt must be the only
    // ones.
    for (auto& e : fs::recursive_directory_iterator(root_)) files += e.is_regular_file();
    EXPECT_EQ(files, 2u) << name;  // the archive and fine.txt, nothing else
    fs::remove_all(root_ / "box");
  }
}

// From its command line too, the engine never writes a member under a name
// Windows would change or into a device: such a member is skipped.
TEST_F(Engine, NamesWindowsWouldChangeAreSkipped) {
  // Device names (with or without an extension), a level ending in a dot, a trailing blank, and a
  // "." level.
  for (const char* name : {"nul.txt", "Aux/readme.txt", "dir./x.txt", "trail ", "a/./b.txt", "lpt1"}) {
    std::string zip = Archive({Member(name, TextBytes(10)), Member("fine.txt", TextBytes(10))});
    RESULT r = Unzip({"-qq", zip, "-d", Path("box")});
    EXPECT_EQ(r.status, 1) << name << ": " << r.All();
    EXPECT_NE(r.err.find("skipping"), std::string::npos) << name;
    size_t entries = 0;
    // Counts every entry, folders included, so a folder made for the skipped member would also
    // fail the test.
    for (auto it = fs::recursive_directory_iterator(root_ / "box"); it != fs::recursive_directory_iterator(); ++it)
      ++entries;
    EXPECT_EQ(entries, 1u) << name;  // fine.txt alone, no folder made for the skipped one
    fs::remove_all(root_ / "box");
  }
}

TEST_F(Engine, NameMapping) {
  struct { const char* member; std::vector<std::string> options; const char* file; } cases[] = {
      {"dir/file;12", {}, "dir/file"},
      {"dir/file;12", {"-V"}, "dir/file;12"},
      {"dir/file;1a", {}, "dir/file;1a"},
      {"ab:c.txt", {}, "ab_c.txt"},
      {"with blank.txt", {}, "with blank.txt"},
      {"with blank.txt", {"-s"}, "with_blank.txt"},
      {"ctl\x01z.txt", {}, "ctlz.txt"},
      {"deep/path/j.txt", {"-j"}, "j.txt"},
  };
  for (auto& c : cases) {
    std::string zip = Archive({Member(c.member, TextBytes(5))});
    std::vector<std::string> words = {"-qq"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    words.insert(words.end(), {zip, "-d", Path("m")});
    RESULT r = Unzip(words);
    EXPECT_EQ(r.status, 0) << c.member << ": " << r.All();
    EXPECT_TRUE(Exists(std::string("m/") + c.file)) << c.member << " -> " << c.file;
    fs::remove_all(root_ / "m");
  }
}

TEST_F(Engine, ExistingFilesUnderNeverUpdateAndFreshen) {
  auto m = Member("f.txt", TextBytes(50));  // 2025-01-01 12:00
  std::string zip = Archive({m, Member("g.txt", TextBytes(60))});
  auto put_old = [&](const char* name, int year) {
    std::string p = Write(std::string("d/") + name, Bytes(3, 'e'));
    // Sets the file's time to noon on January 1 of the given year; an ASSERT failure here returns
    // only from the lambda.
    OSYS::LOCALTIME t{year, 1, 1, 0, 12, 0, 0, 0};
    ASSERT_TRUE(OSYS::File::SetModificationTime(p.c_str(), t));
  };
  put_old("f.txt", 2030);  // newer than the member
  // -n never overwrites: the 3-byte file stays.
  EXPECT_EQ(Unzip({"-qq", "-n", zip, "-d", Path("d")}).status, 0);
  EXPECT_EQ(Read("d/f.txt").size(), 3u);
  // -u replaces only a file older than the member and creates a missing one, so f.txt, dated 2030,
  // stays while g.txt appears.
  EXPECT_EQ(Unzip({"-qq", "-u", zip, "-d", Path("d")}).status, 0);
  EXPECT_EQ(Read("d/f.txt").size(), 3u);  // newer file stays
  EXPECT_EQ(Read("d/g.txt").size(), 60u);  // missing file created
  fs::remove(root_ / "d/g.txt");
  put_old("f.txt", 2001);  // older than the member
  // -f replaces the file dated 2001 but does not create the removed g.txt.
  EXPECT_EQ(Unzip({"-qq", "-f", zip, "-d", Path("d")}).status, 0);
  EXPECT_EQ(Read("d/f.txt").size(), 50u);  // older file replaced
  EXPECT_FALSE(Exists("d/g.txt"));         // freshen creates nothing
  EXPECT_EQ(Unzip({"-qq", zip, "-d", Path("d")}).status, 0);  // default: replace
}

TEST_F(Engine, MemberTimeAndAttributesReachTheFile) {
  auto m = Member("timed.txt", TextBytes(20));
  // The DOS date keeps year - 1980 in bits 9 and up, the month in bits 5 to 8 and the day in bits
  // 0 to 4: 39 << 9 | 7 << 5 | 14.
  m.dos_date = static_cast<uint16_t>((2019 - 1980) << 9 | 7 << 5 | 14);  // 2019-07-14
  // The DOS time keeps seconds halved, so 58 is stored as 29; an even second reads back exact.
  m.dos_time = static_cast<uint16_t>(9 << 11 | 30 << 5 | 58 / 2);       // 09:30:58
  m.external_attributes = 0x23;  // archive, hidden, read-only
  std::string zip = Archive({m});
  EXPECT_EQ(Unzip({"-qq", zip, "-d", Path("t")}).status, 0);
  std::string p = Path("t/timed.txt");
  OSYS::File::STATUS st;
  ASSERT_TRUE(OSYS::File::Status(p.c_str(), &st));
  OSYS::LOCALTIME t;
  ASSERT_TRUE(OSYS::SecondsToLocalTime(st.Modified, &t));
  EXPECT_EQ(std::vector<int>({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}),
            std::vector<int>({2019, 7, 14, 9, 30, 58}));
  EXPECT_FALSE(st.Attributes & OSYS::File::AttrReadOnly);
#ifdef _WIN32
  // Of 0x23, read-only is dropped, leaving hidden and archive, 0x22.
  EXPECT_EQ(st.Attributes & 0x27u, 0x22u);  // hidden and archive as Windows keeps them
#endif
}

TEST_F(Engine, WriteFailureAsksWhetherToGoOn) {
  Bytes data = TextBytes(100000);
  std::string zip = Archive({Member("w.txt", data, METHOD::kStored)});
  // Find the file-layer call that is the first write of the output.
  ConsoleAnswer() = 'n';
  int nth = 0;
  // Fails the nth file-layer call, for n from 1 up, until the write prompt appears; that n is the
  // first write of the output.
  for (int n = 1; n <= 100 && nth == 0; ++n) {
    OSYS::File::FailNthCall(n, OSYS::ErrorDiskFull);
    RESULT r = Unzip({"-qq", zip, "-d", Path("w")});
    // Clears the failure after each run, so the fixture's own file calls are not affected.
    OSYS::File::FailNthCall(0, 0);
    if (r.err.find("write error (disk full?).  Continue? (y/n/^C) ") != std::string::npos) {
      nth = n;
      EXPECT_EQ(r.status, 50) << r.All();
    }
  }
  ASSERT_NE(nth, 0);
  ConsoleAnswer() = 'y';
  OSYS::File::FailNthCall(nth, OSYS::ErrorDiskFull);
  RESULT go_on = Unzip({"-qq", zip, "-d", Path("w")});
  OSYS::File::FailNthCall(0, 0);
  ConsoleAnswer() = 'n';
  EXPECT_EQ(go_on.status, 1) << go_on.All();
  // With 'y' the engine goes on after the failed write; only that one 32768-byte piece is missing
  // from the file.
  EXPECT_EQ(Read("w/w.txt").size(), data.size() - 32768);  // one window piece lost
}

TEST_F(Engine, ScreenOutputCommentAndTestReport) {
  ZIPPACK::ARCHIVEOPTIONS o;
  o.comment = "archive comment here";
  Bytes data = {'s', 'h', 'o', 'w', 'n', '\n'};
  std::string zip = Archive({Member("a.txt", data), Member("b.txt", TextBytes(4000))}, o);
  // -p sends the member to standard output and creates no file.
  RESULT screen = Unzip({"-p", zip, "a.txt"});
  EXPECT_EQ(screen.status, 0);
  EXPECT_EQ(screen.out, "shown\n");
  EXPECT_FALSE(Exists("a.txt"));
  RESULT comment = Unzip({"-z", "-l", zip});
  EXPECT_NE(comment.out.find("archive comment here"), std::string::npos) << comment.out;
  RESULT test = Unzip({"-t", zip});
  EXPECT_NE(test.out.find("    testing: b.txt   OK"), std::string::npos) << test.out;
}

TEST_F(Engine, OutOfMemoryGivesStatusFourForBuffersAndFiveForDecoders) {
  struct { const char* member; METHOD method; const char* message; } cases[] = {
      {"s.txt", METHOD::kShrink, "  error:  not enough memory to unshrink s.txt"},
      {"i.txt", METHOD::kImplode, "  error:  not enough memory to explode i.txt"},
      {"d.txt", METHOD::kDeflate, "  error:  not enough memory to inflate d.txt"},
  };
  std::vector<ZIPPACK::MEMBERPLAN> members;
  for (auto& c : cases) members.push_back(Member(c.member, TextBytes(5000), c.method));
  std::string zip = Archive(members);
  for (auto& c : cases) {
    bool buffers = false, decoder = false, succeeded = false;
    // Fails the nth allocation for n from 1 up. Small n must hit the buffers (status 4), later
    // ones the decoder (status 5), and once n passes every allocation the run succeeds. Each
    // method must show all three outcomes.
    for (int n = 1; n <= 20 && !succeeded; ++n) {
      UNZIP::FailNthAllocation(n);
      RESULT r = Unzip({"-qq", zip, c.member, "-d", Path("m")});
      UNZIP::FailNthAllocation(0);
      if (r.status == 4) buffers = r.err.find("error:  can't allocate unzip buffers") != std::string::npos;
      if (r.status == 5) decoder = r.err.find(c.message) != std::string::npos;
      succeeded = r.status == 0;
      EXPECT_TRUE(r.status == 0 || r.status == 4 || r.status == 5) << c.member << " " << n << ": " << r.All();
    }
    EXPECT_TRUE(buffers) << c.member;
    EXPECT_TRUE(decoder) << c.member;
    EXPECT_TRUE(succeeded) << c.member;
  }
  // Not quiet: the longer message.
  RESULT verbose{0, "", ""};
  // Without -qq the same failure prints the longer unshrink message; the loop stops at the first n
  // that gives status 5.
  for (int n = 1; n <= 20 && verbose.status != 5; ++n) {
    UNZIP::FailNthAllocation(n);
    verbose = Unzip({zip, "s.txt", "-d", Path("m")});
    UNZIP::FailNthAllocation(0);
  }
  EXPECT_EQ(verbose.status, 5);
  EXPECT_NE(verbose.err.find("\n  error:  not enough memory for unshrink operation\n"), std::string::npos) << verbose.err;
}

// --- lying sizes ------------------------------------------------------------------

TEST_F(Engine, DeclaredSizesThatLieAreBoundedByTheData) {
  Bytes data = TextBytes(40000);
  auto huge_c = Member("hugec.txt", data, METHOD::kStored);
  // Each member lies about one size: a huge compressed or uncompressed size, or a small one.
  huge_c.compressed_size = 0x7fffffff;
  auto huge_u = Member("hugeu.txt", data, METHOD::kDeflate);
  huge_u.uncompressed_size = 0xffffffffu;
  auto small_u = Member("smallu.txt", data, METHOD::kShrink);
  small_u.uncompressed_size = 100;
  auto small_c = Member("smallc.txt", data, METHOD::kImplode);
  small_c.compressed_size = 50;
  std::string zip = Archive({huge_c, huge_u, small_u, small_c});
  Unzip({"-qq", zip, "-d", Path("l")});
  for (const char* name : {"hugec.txt", "hugeu.txt", "smallu.txt", "smallc.txt"}) {
    // No file may be larger than the whole archive, whatever size was declared.
    EXPECT_LE(Read(std::string("l/") + name).size(), fs::file_size(zip)) << name;
  }
  // A declared uncompressed size of 100 cuts the shrunk output at exactly 100 bytes.
  EXPECT_EQ(Read("l/smallu.txt").size(), 100u);
  for (const char* name : {"smallu.txt", "smallc.txt"}) {
    // The members with small declared sizes must report a nonzero status when extracted on their
    // own.
    EXPECT_NE(Unzip({"-qq", zip, name, "-d", Path("l")}).status, 0) << name;
  }
}

// --- patterns ---------------------------------------------------------------------

TEST(Patterns, Table) {
  struct { const char* pattern; const char* name; bool ignore_case; bool match; } cases[] = {
      {"*", "any/thing", false, true},       {"*.txt", "dir/a.txt", false, true},
      {"*.txt", "a.txt.bak", false, false},  {"a?c", "abc", false, true},
      {"a?c", "ac", false, false},           {"[a-c]x", "bx", false, true},
      {"[a-c]x", "dx", false, false},        {"[!a-c]x", "dx", false, true},
      {"[^a-c]x", "ax", false, false},       {"[xyz]", "y", false, true},
      {"\\*", "*", false, true},             {"\\*", "a", false, false},
      {"[]]", "]", false, true},             {"[a", "[a", false, true},
      {"README.TXT", "readme.txt", true, true}, {"README.TXT", "readme.txt", false, false},
      {"[A-C]*", "bat", true, true},         {"*a*b*c", "xaxbxc", false, true},
      {"", "", false, true},                 {"", "a", false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(UNZIP::MatchPattern(c.pattern, c.name, c.ignore_case), c.match) << c.pattern << " / " << c.name;
  }
}

TEST_F(Engine, PatternsAndExclusionsSelectMembers) {
  std::string zip = Archive({Member("a.txt", {}), Member("b.txt", {}), Member("c.dat", {}), Member("d/e.txt", {})});
  UnzipClearCapture();
  // "*.txt" also takes d/e.txt, since star crosses the slash; -x b* then drops b.txt, leaving two
  // names and an empty third slot.
  EXPECT_EQ(Unzip({"-v", zip, "*.txt", "-x", "b*"}).status, 0);
  EXPECT_STREQ(UnzipNameTable[0], "a.txt");
  EXPECT_STREQ(UnzipNameTable[1], "d/e.txt");
  EXPECT_STREQ(UnzipNameTable[2], "");
  // The test expects status 10 for -Z given with -v.
  EXPECT_EQ(Unzip({"-v", "-Z", zip}).status, 10);
}

}  // namespace
}  // namespace UNZIPTEST
