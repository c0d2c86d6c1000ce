// OSYS::StartProgram: the command line, the hidden start, window title,
// working directory and waiting, as the started program saw them. The
// started program is the recorder (cmdline_recorder.cpp) copied to
// C:\x\tool.exe; it writes C:\x\tool.exe.log.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/program.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"

namespace {

// The recorder writes its log next to itself, so ToolLog is Tool plus ".log".
constexpr const char* Tool = "C:\\x\\tool.exe";
constexpr const char* ToolLog = "C:\\x\\tool.exe.log";

// One field per log line in this order: command line, startup flags, show-window value, window
// title, working directory.
struct STARTED {
  std::string CommandLine;
  unsigned long Flags = 0;
  unsigned Show = 0;
  std::string Title;
  std::string Directory;
};

// A missing log or line leaves a field empty and strtoul turns an empty number into 0;
// WithoutWaitingItReturnsAtOnce takes an empty Directory, the last line, to mean the record is not
// yet complete.
STARTED ReadRecord() {
  std::istringstream lines(testsupport::ReadFile(ToolLog));
  STARTED started;
  std::string flags, show;
  std::getline(lines, started.CommandLine);
  std::getline(lines, flags);
  std::getline(lines, show);
  std::getline(lines, started.Title);
  std::getline(lines, started.Directory);
  started.Flags = std::strtoul(flags.c_str(), nullptr, 10);
  started.Show = static_cast<unsigned>(std::strtoul(show.c_str(), nullptr, 10));
  return started;
}

class StartProgram : public ::testing::Test {
 protected:
  // Copies the recorder from the build folder named in the environment over Tool (FALSE lets
  // CopyFileA overwrite) and deletes the old log, so each test reads only what its own run wrote.
  void SetUp() override {
    ASSERT_TRUE(OSYS::MakePath("C:\\x"));
    std::string recorder = std::string(std::getenv("HALVIX_BUILD")) + "/tests/osys_cmdline_recorder.exe";
    ASSERT_TRUE(::CopyFileA(recorder.c_str(), Tool, FALSE)) << recorder;
    ::DeleteFileA(ToolLog);
  }
  // A program started without waiting may still be ending.
  void TearDown() override {
    // Retries up to 100 times, 50 ms apart (about five seconds), because a running program's
    // executable cannot be deleted.
    for (int i = 0; i < 100 && OSYS::File::Exists("C:\\x"); ++i) {
      OSYS::DeleteTree("C:\\x", "*.*", true);
      if (OSYS::File::Exists("C:\\x")) OSYS::Sleep(50);
    }
  }
};

TEST_F(StartProgram, HiddenWithQuotedProgramAndArguments) {
  // A leading '*' asks for the hidden start: the recorder sees STARTF_USESHOWWINDOW with SW_HIDE,
  // and the '*' is not part of the quoted program. With waiting, 1 is the result of a successful
  // start.
  EXPECT_EQ(OSYS::StartProgram("*C:\\x\\tool.exe", "-a", nullptr, "probe title", true), 1);
  STARTED started = ReadRecord();
  EXPECT_EQ(started.CommandLine, "\"C:\\x\\tool.exe\" -a");
  EXPECT_TRUE(started.Flags & STARTF_USESHOWWINDOW);
  EXPECT_EQ(started.Show, static_cast<unsigned>(SW_HIDE));
  EXPECT_EQ(started.Title, "probe title");
}

TEST_F(StartProgram, CommandLines) {
  struct CASE {
    const char* Program;
    const char* Arguments;
    const char* CommandLine;
  };
  // The program is quoted whether or not it came quoted, and empty or null arguments add nothing,
  // not even a trailing blank.
  const CASE cases[] = {
      {"C:\\x\\tool.exe", "-a", "\"C:\\x\\tool.exe\" -a"},
      {"\"C:\\x\\tool.exe\"", "-remove P1 -final", "\"C:\\x\\tool.exe\" -remove P1 -final"},
      {"C:\\x\\tool.exe", "", "\"C:\\x\\tool.exe\""},
      {"C:\\x\\tool.exe", nullptr, "\"C:\\x\\tool.exe\""},
  };
  for (const CASE& c : cases) {
    ::DeleteFileA(ToolLog);
    ASSERT_EQ(OSYS::StartProgram(c.Program, c.Arguments, nullptr, "", true), 1) << c.Program;
    STARTED started = ReadRecord();
    EXPECT_EQ(started.CommandLine, c.CommandLine);
    EXPECT_FALSE(started.Flags & STARTF_USESHOWWINDOW) << "shown as the program likes";
  }
}

// Started by a command line alone, the unquoted program "C:\x\Program
// Files\Tool\tool.exe" would be C:\x\Program.exe with arguments.
TEST_F(StartProgram, AFolderWithBlanksNeverStartsTheProgramPlantedBeforeIt) {
  const char* right = "C:\\x\\Program Files\\Tool\\tool.exe";
  const char* planted = "C:\\x\\Program.exe";
  // The recorder sits both at the intended path and where an unquoted command line would look
  // first; the planted copy would write C:\\x\\Program.exe.log if it were ever started.
  ASSERT_TRUE(OSYS::MakePath("C:\\x\\Program Files\\Tool"));
  ASSERT_TRUE(::CopyFileA(Tool, right, FALSE));
  ASSERT_TRUE(::CopyFileA(Tool, planted, FALSE));
  // Tried with and without arguments, since both forms end up in the command line.
  for (const char* arguments : {"", "-a"}) {
    ::DeleteFileA("C:\\x\\Program Files\\Tool\\tool.exe.log");
    EXPECT_EQ(OSYS::StartProgram(right, arguments, nullptr, "", true), 1);
    EXPECT_TRUE(OSYS::File::Exists("C:\\x\\Program Files\\Tool\\tool.exe.log")) << "arguments '" << arguments << "'";
    EXPECT_FALSE(OSYS::File::Exists("C:\\x\\Program.exe.log")) << "arguments '" << arguments << "'";
  }
  // A missing intended program gives 0, and the planted one is not started in its place.
  EXPECT_EQ(OSYS::StartProgram("C:\\x\\Program Files\\Tool\\missing.exe", nullptr, nullptr, "", true), 0);
  EXPECT_FALSE(OSYS::File::Exists("C:\\x\\Program.exe.log"));
}

TEST_F(StartProgram, WorkingDirectory) {
  ASSERT_TRUE(OSYS::MakePath("C:\\x\\work"));
  EXPECT_EQ(OSYS::StartProgram(Tool, "", "C:\\x\\work", "", true), 1);
  EXPECT_EQ(ReadRecord().Directory, "C:\\x\\work");
  STRING current = OSYS::CurrentDirectory();
  // An empty working directory gives the caller's current directory, read just before.
  EXPECT_EQ(OSYS::StartProgram(Tool, "", "", "", true), 1);
  EXPECT_EQ(ReadRecord().Directory, current.Buffer) << "an empty directory is the current one";
}

TEST_F(StartProgram, WithoutWaitingItReturnsAtOnce) {
  // Without waiting the result only has to be nonzero; the loop polls up to 200 times, 50 ms apart
  // (about ten seconds), until the directory line is written, so the record is complete before its
  // command line is checked.
  EXPECT_NE(OSYS::StartProgram(Tool, "-n", nullptr, "", false), 0);
  for (int i = 0; i < 200 && ReadRecord().Directory.empty(); ++i) OSYS::Sleep(50);
  EXPECT_EQ(ReadRecord().CommandLine, "\"C:\\x\\tool.exe\" -n");
}

TEST_F(StartProgram, AMissingProgramGivesZero) {
  // A missing program gives 0 with and without waiting and with the hidden-start '*'; a null
  // program gives 0 too.
  EXPECT_EQ(OSYS::StartProgram("C:\\x\\missing.exe", "-a", nullptr, "", true), 0);
  EXPECT_EQ(OSYS::StartProgram("*C:\\x\\missing.exe", nullptr, nullptr, nullptr, false), 0);
  EXPECT_EQ(OSYS::StartProgram(nullptr, nullptr, nullptr, nullptr, false), 0);
}

// The result a started program hands back while it still runs, or its exit
// code when it ends without one; the channel comes as the last two arguments.
TEST_F(StartProgram, ForAResultHandedBackOrTheExitCode) {
  std::string child = std::string(std::getenv("HALVIX_BUILD")) + "/tests/osys_handback_child.exe";
  ASSERT_TRUE(::CopyFileA(child.c_str(), "C:\\x\\child.exe", FALSE)) << child;
  int result = -1;
  bool handedBack = false;
  // The child's arguments choose what it does: "hand 7" hands back 7 while it runs, "end 5" ends
  // with exit code 5 and hands back nothing, "crash 0" crashes.
  ASSERT_TRUE(OSYS::StartProgramForResult("C:\\x\\child.exe", "hand 7", nullptr, &result, &handedBack));
  EXPECT_EQ(result, 7) << "handed back; the child itself ends with 1";
  EXPECT_TRUE(handedBack);
  ASSERT_TRUE(OSYS::StartProgramForResult("C:\\x\\child.exe", "end 5", nullptr, &result, &handedBack));
  EXPECT_EQ(result, 5) << "ended without a result";
  EXPECT_FALSE(handedBack);
  // Set to true first, so the check proves the crash case clears it.
  handedBack = true;
  ASSERT_TRUE(OSYS::StartProgramForResult("C:\\x\\child.exe", "crash 0", nullptr, &result, &handedBack));
  EXPECT_FALSE(handedBack) << "a crash hands nothing back, whatever its status reads as";

  // Started only when the file the system started is the expected one.
  OSYS::File::HELDFILE childFile;
  ASSERT_TRUE(childFile.Open("C:\\x\\child.exe", false));
  // The held file gives the real identity; raising Index makes one that belongs to another file.
  OSYS::File::FILEID other = childFile.Id();
  ++other.Index;
  result = 42;
  // With an identity that does not match, the call fails without running the child, and result
  // keeps its 42.
  EXPECT_FALSE(OSYS::StartProgramForResult("C:\\x\\child.exe", "hand 7", nullptr, &result, &handedBack, &other));
  EXPECT_EQ(result, 42) << "another file than expected is not run";
  OSYS::File::FILEID same = childFile.Id();
  ASSERT_TRUE(OSYS::StartProgramForResult("C:\\x\\child.exe", "hand 8", nullptr, &result, &handedBack, &same));
  EXPECT_EQ(result, 8);

  // Without the last two arguments the channel is appended to the command line as "-handback" and
  // a value; the recorder's run still leaves result at 0.
  ASSERT_TRUE(OSYS::StartProgramForResult(Tool, "-a", nullptr, &result));
  EXPECT_EQ(result, 0);
  std::string line = ReadRecord().CommandLine;
  EXPECT_EQ(line.rfind("\"C:\\x\\tool.exe\" -a -handback ", 0), 0u) << line;
  // The value after the last blank must contain a colon.
  EXPECT_NE(line.find(':', line.rfind(' ')), std::string::npos) << line;

  result = 42;
  EXPECT_FALSE(OSYS::StartProgramForResult("C:\\x\\missing.exe", "hand 1", nullptr, &result));
  EXPECT_EQ(result, 42);
  // HandBackResult refuses these channel strings, from empty or colonless ones to two colons, and
  // null as well.
  for (const char* channel : {"", "x", "12", "0:0", "1:2:3"}) EXPECT_FALSE(OSYS::HandBackResult(channel, 1, 0)) << channel;
  EXPECT_FALSE(OSYS::HandBackResult(nullptr, 1, 0));
}

}  // namespace
