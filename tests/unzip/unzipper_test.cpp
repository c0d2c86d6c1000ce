// UNZIPPER: listing and the member walk, the protect and ask lists, the
// destination levels, and words at the limits of their slots.
#include <cstring>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/tree.h"
#include "tests/unzip/fixture.h"
#include "unzip/memory.h"
#include "unzip/session.h"
#include "unzip/unzipper.h"
#include "unzip/windowsnames.h"

namespace UNZIPTEST {
namespace {

// What Recorder saw last and how many times it was called; answer is the reply it gives.
struct QUESTIONS {
  int asked = 0;
  std::string text, caption;
  bool answer = false;
};
QUESTIONS& Questions() {
  static QUESTIONS q;
  return q;
}
// Installed as UnzipperQuestion in SetUp: counts each question, keeps its text and caption, and
// returns the preset answer.
bool Recorder(const char* text, const char* caption) {
  ++Questions().asked;
  Questions().text = text;
  Questions().caption = caption;
  return Questions().answer;
}
// Text table for UnzipperText: 2992 is the overwrite question, whose %s takes an entry's
// description and whose %% prints one percent sign; 2993 is the caption; any other id gives
// "<STR-ERR>".
STRING Texts(int id) {
  return STRING(id == 2992 ? "Overwrite %s? (100%% sure)" : id == 2993 ? "Setup question" : "<STR-ERR>");
}

std::vector<std::string>& Reports() {
  static std::vector<std::string> r;
  return r;
}
// Assertion sink that keeps each report's condition text so tests can count and compare them.
int RecordReport(const ASSERTIONREPORT& report) {
  Reports().push_back(report.Condition);
  return 1;
}

class Unzipper : public FOLDERTEST {
 protected:
  // Every test starts with no questions or reports and a three-member archive whose members hold
  // 100, 200 and 300 bytes.
  void SetUp() override {
    FOLDERTEST::SetUp();
    Questions() = QUESTIONS{};
    Reports().clear();
    UnzipperQuestion = Recorder;
    UnzipperText = Texts;
    // The sink in place before is kept so TearDown can put it back.
    previous_sink_ = SetAssertionSink(RecordReport);
    UNZIP::SetMessageSink(Capture);
    zip_ = Archive({Member("readme.txt", TextBytes(100)), Member("sub/conf.ini", TextBytes(200, 2)),
                    Member("data.bin", TextBytes(300, 3))});
  }
  void TearDown() override {
    // The real question box is put back, and the hooks are undone before the folder is removed.
    UnzipperQuestion = UnzipperQuestionBox;
    SetAssertionSink(previous_sink_);
    UNZIP::SetMessageSink(nullptr);
    FOLDERTEST::TearDown();
  }
  AssertionSink previous_sink_ = nullptr;
  std::string zip_;
};

TEST_F(Unzipper, WalksThreeMembersThenTheEmptyName) {
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  EXPECT_TRUE(Reports().empty());
  char name[kUnzipNameSize];
  // First and Next return the member's size and fill in its name; after the last member they
  // return 0 and an empty name.
  EXPECT_EQ(u.First(name), 100u);
  EXPECT_STREQ(name, "readme.txt");
  EXPECT_EQ(u.Next(name), 200u);
  EXPECT_STREQ(name, "sub/conf.ini");
  EXPECT_EQ(u.Next(name), 300u);
  EXPECT_STREQ(name, "data.bin");
  EXPECT_EQ(u.Next(name), 0u);
  EXPECT_STREQ(name, "");
  // UnzipTotal is the sum of the member sizes, 100 + 200 + 300 = 600.
  EXPECT_EQ(UnzipTotal, 600u);
}

TEST_F(Unzipper, AFailedListingIsReportedAndYieldsNoMembers) {
  // Listing a missing archive raises exactly one assertion report, with the condition text
  // compared below.
  UNZIPPER u(Path("missing.fil").c_str(), nullptr, nullptr);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0], "error==FALSE");
  char name[kUnzipNameSize];
  EXPECT_EQ(u.First(name), 0u);
  EXPECT_STREQ(name, "");
}

TEST_F(Unzipper, ProtectedFilesAreNeverExtractedOverAnExistingFile) {
  // The protect list is split at "|"; matching ignores case and treats "\" as "/", as the second
  // and third calls show.
  UNZIPPER u(zip_.c_str(), "", "README.TXT|sub\\conf.ini;x");
  std::string dest = Path("dest");
  int ran = -1;
  EXPECT_EQ(u.Extract("readme.txt", dest.c_str(), &ran), 1);  // not there yet: extracted
  // ran reports whether the member was written; Extract returns 1 whether it was written or
  // skipped.
  EXPECT_EQ(ran, 1);
  Write("dest/readme.txt", Bytes(5, 'k'));
  // The file now exists, so protection keeps its five bytes.
  EXPECT_EQ(u.Extract("readme.txt", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Read("dest/readme.txt"), Bytes(5, 'k'));
  // An entry written with "\" matches the member stored with "/".
  Write("dest/sub/conf.ini", Bytes(3, 'k'));
  EXPECT_EQ(u.Extract("sub/conf.ini", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Questions().asked, 0);
}

TEST_F(Unzipper, AskOverwriteQuestionsAnExistingFile) {
  // In "data.bin;the data file" the text after ";" is the description put into the question, as
  // the expected text below shows.
  UNZIPPER u(zip_.c_str(), "other.txt|data.bin;the data file|readme.txt", "readme.txt");
  std::string dest = Path("dest");
  int ran = -1;
  // Not there: no question.
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(Questions().asked, 0);
  Write("dest/data.bin", Bytes(2, 'k'));
  // Answering no keeps the existing file and reports ran as 0.
  Questions().answer = false;
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Questions().text, "Overwrite the data file? (100% sure)");
  EXPECT_EQ(Questions().caption, "Setup question");
  EXPECT_EQ(Read("dest/data.bin"), Bytes(2, 'k'));
  Questions().answer = true;
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Read("dest/data.bin"), TextBytes(300, 3));
  // Listed in both lists: protection wins, nobody is asked.
  Write("dest/readme.txt", Bytes(1, 'k'));
  // The count is reset so only questions raised by readme.txt are counted.
  Questions().asked = 0;
  EXPECT_EQ(u.Extract("readme.txt", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Questions().asked, 0);
}

TEST_F(Unzipper, DestinationLevelsAreCreatedAndFailuresReturnZero) {
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  std::string dest = Path("one/two/three");
  // All three missing destination levels are created before the member is written.
  EXPECT_EQ(u.Extract("sub/conf.ini", dest.c_str()), 1);
  EXPECT_EQ(Read("one/two/three/sub/conf.ini"), TextBytes(200, 2));
  EXPECT_EQ(u.Extract("nosuch.txt", dest.c_str()), 0);  // the engine's status 1
}

TEST_F(Unzipper, BuffersThatCannotBeHadFailTheListing) {
  // Only the first allocation fails, and failing is switched off again at once, so only the
  // constructor's listing is hit.
  UNZIP::FailNthAllocation(1);
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  UNZIP::FailNthAllocation(0);
  EXPECT_FALSE(u.Listed());
  // Status 4 belongs to the allocation failure; afterwards Extract refuses with 0.
  EXPECT_EQ(u.ListingStatus(), 4);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(u.Extract("readme.txt", Path("dest").c_str()), 0);
}

TEST_F(Unzipper, LongDestinationsAndAnOverlongArchiveName) {
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  int ran = -1;
  // A 100-character folder under the test folder is accepted for extraction.
  std::string long_dir = Path(std::string(100, 'd'));
  EXPECT_EQ(u.Extract("readme.txt", long_dir.c_str(), &ran), 1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Read(std::string(100, 'd') + "/readme.txt"), TextBytes(100));
  EXPECT_EQ(u.Extract(std::string(100, 'm').c_str(), Path("x").c_str(), &ran), 0);  // no such member
  EXPECT_EQ(ran, 0);
  std::string long_archive = Path(std::string(130, 'a'));
  UNZIPPER too_long(long_archive.c_str(), nullptr, nullptr);
  // The first UNZIPPER raised no report, so the one counted here comes from the overlong archive
  // name.
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_FALSE(too_long.Listed());
  char name[kUnzipNameSize];
  EXPECT_EQ(too_long.First(name), 0u);
}

// A name the installer asks for is the member of that name: pattern
// characters are characters, and "\" in the archive reads as "/".
TEST_F(Unzipper, NamesAreTakenLiterally) {
  struct CASE {
    const char* stored;  // in the archive
    const char* asked;   // by the installer
    const char* file;    // written under the destination
  };
  // Brackets and "!" would act as pattern characters, and the last two members are stored with "\"
  // and asked for with either separator.
  const CASE cases[] = {
      {"a[1].txt", "a[1].txt", "a[1].txt"},
      {"docs/read me [en].txt", "docs/read me [en].txt", "docs/read me [en].txt"},
      {"[!a].txt", "[!a].txt", "[!a].txt"},
      {"win\\sub\\back.txt", "win/sub/back.txt", "win/sub/back.txt"},
      {"win\\other.txt", "win\\other.txt", "win/other.txt"},
  };
  // Decoys that each pattern would also match, before the real members.
  std::vector<ZIPPACK::MEMBERPLAN> members = {Member("a1.txt", Bytes(3, 'd')), Member("b.txt", Bytes(3, 'd')),
                                              Member("starX.txt", Bytes(3, 'd')), Member("qX.txt", Bytes(3, 'd'))};
  // Seeds 10 to 14 give each real member its own contents.
  unsigned seed = 10;
  for (const CASE& c : cases) members.push_back(Member(c.stored, TextBytes(40, seed++)));
  std::string zip = Archive(members, {}, "literal.zip");
  UNZIPPER u(zip.c_str(), nullptr, nullptr);
  ASSERT_TRUE(u.Listed());
  std::string dest = Path("dest");
  // The seeds are replayed in the same order to rebuild each member's expected bytes.
  seed = 10;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.asked);
    Bytes data = TextBytes(40, seed++);
    EXPECT_EQ(u.Extract(c.asked, dest.c_str()), 1);
    EXPECT_EQ(Read(std::string("dest/") + c.file), data);
  }
  // No decoy was written, so no requested name matched more than its own member.
  for (const char* decoy : {"a1.txt", "b.txt", "starX.txt", "qX.txt"}) EXPECT_FALSE(Exists(std::string("dest/") + decoy));
  char name[kUnzipNameSize];
  u.First(name);
  // The four decoys are members 0 to 3, so First and seven Next calls reach member 7, the one
  // stored as "win\\sub\\back.txt".
  for (int i = 0; i < 7; ++i) u.Next(name);
  EXPECT_STREQ(name, "win/sub/back.txt");  // the walk gives "/"
}

// Names Windows would write under another name or into a device: the
// archive is refused as damaged (status 3) before anything is written, and
// no member of it can be extracted. Each archive holds a good member first.
TEST_F(Unzipper, NamesWindowsWouldChangeRefuseTheArchive) {
  // Names added after good.txt, and the fault the name check must return for them.
  struct CASE {
    std::vector<std::string> names;
    UNZIP::NAMEFAULT fault;
  };
  const CASE refused[] = {
      {{""}, UNZIP::NAMEFAULT::kEmpty},
      {{std::string("user.ini\0.exe", 13)}, UNZIP::NAMEFAULT::kNulByte},
      {{"/etc.txt"}, UNZIP::NAMEFAULT::kAbsolute},
      {{"\\root.txt"}, UNZIP::NAMEFAULT::kAbsolute},
      {{"a//b.txt"}, UNZIP::NAMEFAULT::kEmptyLevel},
      {{"user.ini."}, UNZIP::NAMEFAULT::kTrailingDotOrBlank},
      {{"user.ini "}, UNZIP::NAMEFAULT::kTrailingDotOrBlank},
      {{"docs./a.txt"}, UNZIP::NAMEFAULT::kTrailingDotOrBlank},
      {{"..."}, UNZIP::NAMEFAULT::kDotsAndBlanks},
      {{". ./x.txt"}, UNZIP::NAMEFAULT::kDotsAndBlanks},
      {{"a/./b.txt"}, UNZIP::NAMEFAULT::kDotsAndBlanks},
      {{"../up.txt"}, UNZIP::NAMEFAULT::kDotsAndBlanks},
      {{"user.ini;1"}, UNZIP::NAMEFAULT::kVersion},
      {{"user.ini;"}, UNZIP::NAMEFAULT::kVersion},
      {{"nul"}, UNZIP::NAMEFAULT::kDevice},
      {{"nul.txt"}, UNZIP::NAMEFAULT::kDevice},
      {{"NUL .txt"}, UNZIP::NAMEFAULT::kDevice},
      {{"Con.tar.gz"}, UNZIP::NAMEFAULT::kDevice},
      {{"aux/readme.txt"}, UNZIP::NAMEFAULT::kDevice},
      {{"docs/prn/"}, UNZIP::NAMEFAULT::kDevice},
      {{"com1.log"}, UNZIP::NAMEFAULT::kDevice},
      {{"COM9"}, UNZIP::NAMEFAULT::kDevice},
      {{"lpt1"}, UNZIP::NAMEFAULT::kDevice},
      {{"LPT9.dat"}, UNZIP::NAMEFAULT::kDevice},
      {{"com\xB9.txt"}, UNZIP::NAMEFAULT::kDevice},
      {{"conout$"}, UNZIP::NAMEFAULT::kDevice},
      {{"a:b.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"c:/win.ini"}, UNZIP::NAMEFAULT::kCharacter},
      {{"user.ini:stream"}, UNZIP::NAMEFAULT::kCharacter},
      {{"star*.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"q?.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"a|b.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"tab\there.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"quoted\x16/x.txt"}, UNZIP::NAMEFAULT::kCharacter},
      {{"SETTIN~1.INI"}, UNZIP::NAMEFAULT::kShortAlias},
      {{"progr~12/x.txt"}, UNZIP::NAMEFAULT::kShortAlias},
      {{"twice.txt", "twice.txt"}, UNZIP::NAMEFAULT::kSameName},
      {{"User.ini", "user.INI"}, UNZIP::NAMEFAULT::kSameName},
      {{"\xC4rger.txt", "\xE4rger.txt"}, UNZIP::NAMEFAULT::kSameName},
      {{"win\\a.txt", "win/a.txt"}, UNZIP::NAMEFAULT::kSameName},
      {{"docs/", "DOCS/"}, UNZIP::NAMEFAULT::kSameName},
      {{"data", "data/"}, UNZIP::NAMEFAULT::kSameName},
      {{"data", "Data/x.txt"}, UNZIP::NAMEFAULT::kFileAndFolder},
  };
  for (const CASE& c : refused) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    std::vector<ZIPPACK::MEMBERPLAN> members = {Member("good.txt", TextBytes(20))};
    // Names ending in "/" are folders and get no data; the empty-name test comes first, so back()
    // is never called on an empty string.
    for (const std::string& n : c.names) members.push_back(Member(n, n.empty() || n.back() != '/' ? TextBytes(30) : Bytes{}));
    std::string zip = Archive(members, {}, "names.zip");
    // Reports are cleared so the count checks this construction alone.
    Reports().clear();
    UNZIPPER u(zip.c_str(), nullptr, nullptr);
    EXPECT_FALSE(u.Listed());
    EXPECT_EQ(u.ListingStatus(), 3);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(UnzipInstallStatus(zip.c_str()), 3);
    UNZIP::SESSION session;
    // The engine's own session lists the archive, so the refusal comes from the name check and not
    // from reading it.
    ASSERT_EQ(session.Open(zip.c_str()), 0) << "the engine itself lists it";
    EXPECT_EQ(UNZIP::CheckMemberNames(session.Members()).fault, c.fault);
    // good.txt is member 0, so a one-name case is named as member 1 and a pair is named by its
    // second member, 2.
    EXPECT_EQ(UNZIP::CheckMemberNames(session.Members()).member, c.names.size());  // the later member is named
    int ran = -1;
    EXPECT_EQ(u.Extract("good.txt", Path("dest").c_str(), &ran), 0);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(Exists("dest/good.txt"));
    // The destination is cleared so the next case's Exists check starts fresh.
    fs::remove_all(root_ / "dest");
  }
}

// Names that only look like those above are installed as they stand.
TEST_F(Unzipper, NamesWindowsKeepAreTaken) {
  // Each name sits close to a refused form yet is taken as it stands.
  const std::vector<std::string> kept = {
      ".hidden",      " lead.txt",   "a..b.txt",     "a;b.txt",  "v;1.txt",       "console.txt", "nul1.txt",
      "com10.txt",    "lpt.txt",     "auxiliary/x",  "conin",    "file~a.txt",    "longname~1.txt",
      "~1.txt",       "tilde~1.html", "\xC4rger.txt", "docs/",    "docs/x.txt",    "data.txt",   "data/y.txt"};
  std::vector<ZIPPACK::MEMBERPLAN> members;
  // Each file holds its own name's bytes; no name here is empty, so back() is always valid.
  for (const std::string& n : kept) members.push_back(Member(n, n.back() == '/' ? Bytes{} : Bytes(n.begin(), n.end())));
  std::string zip = Archive(members, {}, "kept.zip");
  UNZIP::SESSION session;
  ASSERT_EQ(session.Open(zip.c_str()), 0);
  UNZIP::NAMECHECK check = UNZIP::CheckMemberNames(session.Members());
  // On a failure the message prints the offending member's name.
  EXPECT_EQ(check.fault, UNZIP::NAMEFAULT::kNone) << session.Members().Name(check.member);
  UNZIPPER u(zip.c_str(), nullptr, nullptr);
  ASSERT_TRUE(u.Listed());
  for (const std::string& n : kept) {
    SCOPED_TRACE(n);
    EXPECT_EQ(u.Extract(n.c_str(), Path("dest").c_str()), 1);
    EXPECT_TRUE(OSYS::File::Exists((Path("dest") + "/" + n).c_str()));
  }
}

// ProtectedFiles and AskOverwrite name a file as Windows names it: case is
// ignored beyond ASCII too.
TEST_F(Unzipper, ListsIgnoreCaseAsWindowsDoes) {
  std::string zip = Archive({Member("\xE4nderung.ini", TextBytes(10))}, {}, "case.zip");
  int ran = -1;
  {
    UNZIPPER first(zip.c_str(), nullptr, nullptr);
    EXPECT_EQ(first.Extract("\xE4nderung.ini", Path("dest").c_str(), &ran), 1);
    EXPECT_EQ(ran, 1);
  }
  // The list is tried in uppercase and in lowercase; both must match the member.
  for (const char* list : {"\xC4NDERUNG.INI", "\xE4nderung.ini"}) {
    SCOPED_TRACE(list);
    UNZIPPER protect(zip.c_str(), nullptr, list);
    EXPECT_EQ(protect.Extract("\xE4nderung.ini", Path("dest").c_str(), &ran), 1);
    EXPECT_EQ(ran, 0);
    UNZIPPER ask(zip.c_str(), list, nullptr);
    // The answer stays false from SetUp, so the question is asked once and the file is kept.
    Questions().asked = 0;
    EXPECT_EQ(ask.Extract("\xE4nderung.ini", Path("dest").c_str(), &ran), 1);
    EXPECT_EQ(Questions().asked, 1);
    EXPECT_EQ(ran, 0);
  }
}

// A local header naming another file cannot redirect the member: the
// central name is written, and the extraction is not called a success.
TEST_F(Unzipper, ALocalHeaderCannotRedirectAMember) {
  auto m = Member("readme.txt", TextBytes(70));
  // The packer writes this name in the local header and the member's own name in the central
  // directory.
  m.local_name = "protected.dll";
  std::string zip = Archive({m}, {}, "redirect.zip");
  UNZIPPER u(zip.c_str(), nullptr, "protected.dll");
  Write("dest/protected.dll", Bytes(4, 'p'));
  // The data lands under the central name, yet Extract returns 0; the protected file keeps its
  // four bytes.
  EXPECT_EQ(u.Extract("readme.txt", Path("dest").c_str()), 0);
  EXPECT_EQ(Read("dest/readme.txt"), TextBytes(70));
  EXPECT_EQ(Read("dest/protected.dll"), Bytes(4, 'p'));
}

// Many members: every one is listed, walked and extracted, from one read
// of the central directory.
TEST_F(Unzipper, EveryMemberOfALargeArchive) {
  // 65535, the last count tried, is the highest count the packer writes.
  for (size_t count : {size_t{10000}, size_t{65535}}) {
    SCOPED_TRACE(count);
    ZIPPACK::ZIPWRITER w;
    for (size_t i = 0; i < count; ++i) {
      std::string n = std::to_string(i);
      // Members are spread over 64 folders and each one stores its own decimal index,
      // uncompressed.
      w.Add(Member("d" + std::to_string(i % 64) + "/f" + n, Bytes(n.begin(), n.end()), ZIPPACK::METHOD::kStored));
    }
    EXPECT_EQ(w.Unwritable(), "");
    std::string zip = Write("many.zip", w.Finish());
    // The archive is already written, so this extra member only shows the packer's refusal.
    if (count == 0xFFFF) {
      // One more is what the packer refuses, instead of a count field that wraps.
      w.Add(Member("one-too-many", {}));
      EXPECT_NE(w.Unwritable().find("65535"), std::string::npos);
    }
    UNZIPPER u(zip.c_str(), nullptr, nullptr);
    ASSERT_TRUE(u.Listed());
    EXPECT_EQ(u.Count(), count);
    EXPECT_EQ(UnzipNameTable.Count(), count);
    char name[kUnzipNameSize];
    size_t walked = 0;
    uint64_t bytes = 0;
    std::string dest = Path("many");
    // Wine creates a file in milliseconds, so a whole extraction would take
    // minutes there: under Wine a spread of about 500 members (and the last)
    // is extracted; the host extracts every one.
#ifdef _WIN32
    const size_t step = count / 500;
#else
    // The host extracts every member.
    const size_t step = 1;
#endif
    size_t extracted = 0;
    // The walk ends when the name comes back empty; walked is counted in the increment, so it
    // equals the number of members walked.
    for (uint32_t size = u.First(name); name[0]; size = u.Next(name), ++walked) {
      bytes += size;
      // With a step of 20 for 10000 members, index 9999 leaves 19, so the last member is added as
      // an extra.
      if (walked % step != 0 && walked != count - 1) continue;
      ASSERT_EQ(u.Extract(name, dest.c_str()), 1) << name;
      ++extracted;
    }
    EXPECT_EQ(walked, count);
    EXPECT_EQ(bytes, UnzipTotal);
    std::string last = std::to_string(count - 1);
    // The last member must hold its own index, "9999" in the 10000-member archive.
    EXPECT_EQ(Read("many/d" + std::to_string((count - 1) % 64) + "/f" + last), Bytes(last.begin(), last.end()));
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(root_ / "many")) files += e.is_regular_file();
    // One regular file per extraction shows that no member was written twice and none was added.
    EXPECT_EQ(files, extracted);
    fs::remove_all(root_ / "many");
  }
}

// A name as long as a path under a short folder can hold: listed whole,
// walked whole and extracted.
TEST_F(Unzipper, ANameOfTwoHundredFortyCharacters) {
  // 120 + 1 + 115 + 4 = 240 characters.
  std::string long_name = std::string(120, 'a') + "/" + std::string(115, 'b') + ".txt";
  ASSERT_EQ(long_name.size(), 240u);
  std::string zip = Archive({Member(long_name, TextBytes(90))}, {}, "long.zip");
  UNZIPPER u(zip.c_str(), nullptr, nullptr);
  ASSERT_TRUE(u.Listed());
  char name[kUnzipNameSize];
  u.First(name);
  EXPECT_EQ(std::string(name), long_name);
  // A short folder of this process's own.
#ifdef _WIN32
  const fs::path dest = "C:\\u240-" + std::to_string(_getpid());
#else
  // A short folder keeps the full path short, and the process id keeps runs that happen at once
  // apart.
  const fs::path dest = fs::temp_directory_path() / ("u240-" + std::to_string(getpid()));
#endif
  std::error_code ec;
  ASSERT_FALSE(fs::exists(dest, ec)) << dest << " exists already";
  EXPECT_EQ(u.Extract(name, dest.string().c_str()), 1);
  std::ifstream f(dest / long_name, std::ios::binary);
  EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), TextBytes(90));
  // The stream is closed first, because Windows cannot delete a file that is still open.
  f.close();
  fs::remove_all(dest, ec);
}

// Installed paths past MAX_PATH: the same name under a folder of 150
// characters, about 400 in all, extracted and read back through OSYS.
TEST_F(Unzipper, APathPastMaxPath) {
  std::string long_name = std::string(120, 'a') + "/" + std::string(115, 'b') + ".txt";
  // The "c/" folder member is extracted under the same long folder.
  std::string zip = Archive({Member(long_name, TextBytes(90)), Member("c/", {})}, {}, "long.zip");
  UNZIPPER u(zip.c_str(), nullptr, nullptr);
  ASSERT_TRUE(u.Listed());
  // root plus 70 + 1 + 70 characters, which with "/" and the 240-character name passes 400, as
  // asserted next.
  std::string dest = Path(std::string(70, 'd') + "/" + std::string(70, 'e'));
  ASSERT_GT(dest.size() + 1 + long_name.size(), 400u);
  EXPECT_EQ(u.Extract(long_name.c_str(), dest.c_str()), 1);
  EXPECT_EQ(u.Extract("c/", dest.c_str()), 1);
  std::string file = dest + "/" + long_name;
  OSYS::File::Handle f = OSYS::File::Open(file.c_str(), OSYS::File::Access::Read);
  ASSERT_NE(f, nullptr);
  Bytes data(200);
  int n = OSYS::File::Read(f, data.data(), static_cast<int>(data.size()));
  OSYS::File::Close(f);
  // A failed read gives an empty result, so the comparison fails and does not crash.
  data.resize(n > 0 ? static_cast<size_t>(n) : 0);
  EXPECT_EQ(data, TextBytes(90));
  EXPECT_TRUE(OSYS::File::IsDirectory((dest + "/c").c_str()));
  OSYS::DeleteTree(Path(std::string(70, 'd')).c_str(), "*.*", true);  // past what std::filesystem removes here
  EXPECT_FALSE(OSYS::File::Exists(dest.c_str()));
}

#ifdef _WIN32
}  // namespace
}  // namespace UNZIPTEST

#include <windows.h>

#include <cstdlib>
#include <thread>

namespace UNZIPTEST {
namespace {

// The real question box. The first time a thread of the test finds it by
// its caption, checks its owner and presses No; the second time the robot
// (tools/robot) answers Yes, checking the text a user reads.
TEST_F(Unzipper, TheQuestionBoxIsOwnedByTheActiveWindowAndAnswered) {
  // This test uses the real box and not the recorder.
  UnzipperQuestion = UnzipperQuestionBox;
  // A visible window made active, which the box's owner is checked against.
  HWND owner = ::CreateWindowExA(0, "STATIC", "installer frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  ::SetActiveWindow(owner);
  UNZIPPER u(zip_.c_str(), "data.bin;the data file", nullptr);
  std::string dest = Path("dest");
  Write("dest/data.bin", Bytes(2, 'k'));

  std::string seen_text;
  HWND seen_owner = nullptr;
  std::thread user([&] {
    HWND box = nullptr;
    // Polls up to 400 times at 25 ms, about ten seconds, for a dialog with the question's caption;
    // if none appears, seen_text stays empty and the checks fail.
    for (int i = 0; i < 400 && box == nullptr; ++i) {
      box = ::FindWindowA("#32770", "Setup question");
      if (box == nullptr) ::Sleep(25);
    }
    if (box == nullptr) return;
    char text[256] = {};
    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    seen_text = text;
    seen_owner = ::GetWindow(box, GW_OWNER);
    ::SendMessageA(::GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
  });
  int ran = -1;
  // Extract waits in the box until the thread presses No.
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  user.join();
  EXPECT_EQ(seen_text, "Overwrite the data file? (100% sure)");
  EXPECT_EQ(seen_owner, owner);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Read("dest/data.bin"), Bytes(2, 'k'));

  // The robot is found under the build folder named by HALVIX_BUILD.
  const char* build = std::getenv("HALVIX_BUILD");
  ASSERT_NE(build, nullptr);
  std::string robot = std::string(build) + "/bin/robot.exe";
  ASSERT_TRUE(fs::exists(robot)) << robot;
  // Write makes the file and its folder; the script text is then written into it.
  std::string script = Write("answer.robot", {});
  {
    std::ofstream f(script);
    f << "answer yes title=\"Setup question\" text=\"Overwrite the data file? (100% sure)\"\n";
  }
  // The paths are quoted in case they hold spaces; CreateProcessA needs the writable buffer
  // command.data() gives.
  std::string command = "\"" + robot + "\" \"" + script + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << command;
  // The robot runs at the same time and answers Yes while Extract waits in the box.
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
  // The 99 stays if no exit code is read, so a failed read shows as a nonzero code.
  DWORD code = 99;
  ::GetExitCodeProcess(pi.hProcess, &code);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  EXPECT_EQ(code, 0u) << "the robot could not answer";
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Read("dest/data.bin"), TextBytes(300, 3));
  ::DestroyWindow(owner);
}
#endif

}  // namespace
}  // namespace UNZIPTEST
