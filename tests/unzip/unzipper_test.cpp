// UNZIPPER: listing and the member walk, the protect and ask lists, the
// destination levels, and words at the limits of their slots.
#include <cstring>

#include "foundation/log.h"
#include "tests/unzip/fixture.h"
#include "unzip/memory.h"
#include "unzip/unzipper.h"

namespace UNZIPTEST {
namespace {

struct QUESTIONS {
  int asked = 0;
  std::string text, caption;
  bool answer = false;
};
QUESTIONS& Questions() {
  static QUESTIONS q;
  return q;
}
bool Recorder(const char* text, const char* caption) {
  ++Questions().asked;
  Questions().text = text;
  Questions().caption = caption;
  return Questions().answer;
}
STRING Texts(int id) {
  return STRING(id == 2992 ? "Overwrite %s? (100%% sure)" : id == 2993 ? "Setup question" : "<STR-ERR>");
}

std::vector<std::string>& Reports() {
  static std::vector<std::string> r;
  return r;
}
int RecordReport(const ASSERTIONREPORT& report) {
  Reports().push_back(report.Condition);
  return 1;
}

class Unzipper : public FOLDERTEST {
 protected:
  void SetUp() override {
    FOLDERTEST::SetUp();
    Questions() = QUESTIONS{};
    Reports().clear();
    UnzipperQuestion = Recorder;
    UnzipperText = Texts;
    previous_sink_ = SetAssertionSink(RecordReport);
    UNZIP::SetMessageSink(Capture);
    zip_ = Archive({Member("readme.txt", TextBytes(100)), Member("sub/conf.ini", TextBytes(200, 2)),
                    Member("data.bin", TextBytes(300, 3))});
  }
  void TearDown() override {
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
  EXPECT_EQ(u.First(name), 100u);
  EXPECT_STREQ(name, "readme.txt");
  EXPECT_EQ(u.Next(name), 200u);
  EXPECT_STREQ(name, "sub/conf.ini");
  EXPECT_EQ(u.Next(name), 300u);
  EXPECT_STREQ(name, "data.bin");
  EXPECT_EQ(u.Next(name), 0u);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(UnzipTotal, 600u);
}

TEST_F(Unzipper, AFailedListingIsReportedAndYieldsNoMembers) {
  UNZIPPER u(Path("missing.fil").c_str(), nullptr, nullptr);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0], "error==FALSE");
  char name[kUnzipNameSize];
  EXPECT_EQ(u.First(name), 0u);
  EXPECT_STREQ(name, "");
}

TEST_F(Unzipper, ProtectedFilesAreNeverExtractedOverAnExistingFile) {
  UNZIPPER u(zip_.c_str(), "", "README.TXT|sub\\conf.ini;x");
  std::string dest = Path("dest");
  int ran = -1;
  EXPECT_EQ(u.Extract("readme.txt", dest.c_str(), &ran), 1);  // not there yet: extracted
  EXPECT_EQ(ran, 1);
  Write("dest/readme.txt", Bytes(5, 'k'));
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
  UNZIPPER u(zip_.c_str(), "other.txt|data.bin;the data file|readme.txt", "readme.txt");
  std::string dest = Path("dest");
  int ran = -1;
  // Not there: no question.
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(Questions().asked, 0);
  Write("dest/data.bin", Bytes(2, 'k'));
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
  Questions().asked = 0;
  EXPECT_EQ(u.Extract("readme.txt", dest.c_str(), &ran), 1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Questions().asked, 0);
}

TEST_F(Unzipper, DestinationLevelsAreCreatedAndFailuresReturnZero) {
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  std::string dest = Path("one/two/three");
  EXPECT_EQ(u.Extract("sub/conf.ini", dest.c_str()), 1);
  EXPECT_EQ(Read("one/two/three/sub/conf.ini"), TextBytes(200, 2));
  EXPECT_EQ(u.Extract("nosuch.txt", dest.c_str()), 0);  // the engine's status 1
}

TEST_F(Unzipper, BuffersThatCannotBeHadFailTheListing) {
  UNZIP::FailNthAllocation(1);
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  UNZIP::FailNthAllocation(0);
  EXPECT_FALSE(u.Listed());
  EXPECT_EQ(u.ListingStatus(), 4);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(u.Extract("readme.txt", Path("dest").c_str()), 0);
}

TEST_F(Unzipper, LongDestinationsAndAnOverlongArchiveName) {
  UNZIPPER u(zip_.c_str(), nullptr, nullptr);
  int ran = -1;
  std::string long_dir = Path(std::string(100, 'd'));
  EXPECT_EQ(u.Extract("readme.txt", long_dir.c_str(), &ran), 1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Read(std::string(100, 'd') + "/readme.txt"), TextBytes(100));
  EXPECT_EQ(u.Extract(std::string(100, 'm').c_str(), Path("x").c_str(), &ran), 0);  // no such member
  EXPECT_EQ(ran, 0);
  std::string long_archive = Path(std::string(130, 'a'));
  UNZIPPER too_long(long_archive.c_str(), nullptr, nullptr);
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
    bool windows_name;   // a name Windows can give a file
  };
  const CASE cases[] = {
      {"a[1].txt", "a[1].txt", "a[1].txt", true},
      {"docs/read me [en].txt", "docs/read me [en].txt", "docs/read me [en].txt", true},
      {"[!a].txt", "[!a].txt", "[!a].txt", true},
      {"star*.txt", "star*.txt", "star*.txt", false},
      {"q?.txt", "q?.txt", "q?.txt", false},
      {"win\\sub\\back.txt", "win/sub/back.txt", "win/sub/back.txt", true},
      {"win\\other.txt", "win\\other.txt", "win/other.txt", true},
  };
  // Decoys that each pattern would also match, before the real members.
  std::vector<ZIPPACK::MEMBERPLAN> members = {Member("a1.txt", Bytes(3, 'd')), Member("b.txt", Bytes(3, 'd')),
                                              Member("starX.txt", Bytes(3, 'd')), Member("qX.txt", Bytes(3, 'd'))};
  unsigned seed = 10;
  for (const CASE& c : cases) members.push_back(Member(c.stored, TextBytes(40, seed++)));
  std::string zip = Archive(members, {}, "literal.zip");
  UNZIPPER u(zip.c_str(), nullptr, nullptr);
  ASSERT_TRUE(u.Listed());
  std::string dest = Path("dest");
  seed = 10;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.asked);
    Bytes data = TextBytes(40, seed++);
#ifdef _WIN32
    if (!c.windows_name) {
      EXPECT_EQ(u.Extract(c.asked, dest.c_str()), 0);  // cannot be created: a failure, not another member
      continue;
    }
#endif
    EXPECT_EQ(u.Extract(c.asked, dest.c_str()), 1);
    EXPECT_EQ(Read(std::string("dest/") + c.file), data);
  }
  for (const char* decoy : {"a1.txt", "b.txt", "starX.txt", "qX.txt"}) EXPECT_FALSE(Exists(std::string("dest/") + decoy));
  char name[kUnzipNameSize];
  u.First(name);
  for (int i = 0; i < 9; ++i) u.Next(name);
  EXPECT_STREQ(name, "win/sub/back.txt");  // the walk gives "/"
}

// A local header naming another file cannot redirect the member: the
// central name is written, and the extraction is not called a success.
TEST_F(Unzipper, ALocalHeaderCannotRedirectAMember) {
  auto m = Member("readme.txt", TextBytes(70));
  m.local_name = "protected.dll";
  std::string zip = Archive({m}, {}, "redirect.zip");
  UNZIPPER u(zip.c_str(), nullptr, "protected.dll");
  Write("dest/protected.dll", Bytes(4, 'p'));
  EXPECT_EQ(u.Extract("readme.txt", Path("dest").c_str()), 0);
  EXPECT_EQ(Read("dest/readme.txt"), TextBytes(70));
  EXPECT_EQ(Read("dest/protected.dll"), Bytes(4, 'p'));
}

// Many members: every one is listed, walked and extracted, from one read
// of the central directory.
TEST_F(Unzipper, EveryMemberOfALargeArchive) {
  for (size_t count : {size_t{10000}, size_t{65535}}) {
    SCOPED_TRACE(count);
    ZIPPACK::ZIPWRITER w;
    for (size_t i = 0; i < count; ++i) {
      std::string n = std::to_string(i);
      w.Add(Member("d" + std::to_string(i % 64) + "/f" + n, Bytes(n.begin(), n.end()), ZIPPACK::METHOD::kStored));
    }
    EXPECT_EQ(w.Unwritable(), "");
    std::string zip = Write("many.zip", w.Finish());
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
    const size_t step = 1;
#endif
    size_t extracted = 0;
    for (uint32_t size = u.First(name); name[0]; size = u.Next(name), ++walked) {
      bytes += size;
      if (walked % step != 0 && walked != count - 1) continue;
      ASSERT_EQ(u.Extract(name, dest.c_str()), 1) << name;
      ++extracted;
    }
    EXPECT_EQ(walked, count);
    EXPECT_EQ(bytes, UnzipTotal);
    std::string last = std::to_string(count - 1);
    EXPECT_EQ(Read("many/d" + std::to_string((count - 1) % 64) + "/f" + last), Bytes(last.begin(), last.end()));
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(root_ / "many")) files += e.is_regular_file();
    EXPECT_EQ(files, extracted);
    fs::remove_all(root_ / "many");
  }
}

// A name as long as a path under a short folder can hold: listed whole,
// walked whole and extracted.
TEST_F(Unzipper, ANameOfTwoHundredFortyCharacters) {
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
  const fs::path dest = fs::temp_directory_path() / ("u240-" + std::to_string(getpid()));
#endif
  std::error_code ec;
  ASSERT_FALSE(fs::exists(dest, ec)) << dest << " exists already";
  EXPECT_EQ(u.Extract(name, dest.string().c_str()), 1);
  std::ifstream f(dest / long_name, std::ios::binary);
  EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), TextBytes(90));
  f.close();
  fs::remove_all(dest, ec);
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
  UnzipperQuestion = UnzipperQuestionBox;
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
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  user.join();
  EXPECT_EQ(seen_text, "Overwrite the data file? (100% sure)");
  EXPECT_EQ(seen_owner, owner);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Read("dest/data.bin"), Bytes(2, 'k'));

  const char* build = std::getenv("HALVIX_BUILD");
  ASSERT_NE(build, nullptr);
  std::string robot = std::string(build) + "/bin/robot.exe";
  ASSERT_TRUE(fs::exists(robot)) << robot;
  std::string script = Write("answer.robot", {});
  {
    std::ofstream f(script);
    f << "answer yes title=\"Setup question\" text=\"Overwrite the data file? (100% sure)\"\n";
  }
  std::string command = "\"" + robot + "\" \"" + script + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << command;
  EXPECT_EQ(u.Extract("data.bin", dest.c_str(), &ran), 1);
  EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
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
