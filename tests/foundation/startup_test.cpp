// The start-up's building blocks: splitting the command line, the argument
// lookups, the language number of a LANG value and the library it chooses,
// the home directory of the developer layout.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "foundation/args.h"
#include "foundation/home.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/startup.h"
#include "osys/access.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "tests/foundation/support.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<char> copy(line.begin(), line.end());
  copy.push_back(0);
  char* argv[ARGUMENT_TABLE_SIZE] = {};
  int n = SplitCommandLine(copy.data(), argv, ARGUMENT_MAX);
  return std::vector<std::string>(argv, argv + n);
}

TEST(SplitCommandLine, CutsAsTheFrameDoes) {
  using V = std::vector<std::string>;
  const struct {
    const char* Line;
    V Arguments;
  } cases[] = {
      {"setup.exe  -remove  Foo  ", V{"setup.exe", "-remove", "Foo"}},
      {"\"C:\\Program Files\\x\\setup.exe\" /LANG:FRENCH",
       V{"C:\\Program Files\\x\\setup.exe", "/LANG:FRENCH"}},
      // A quote inside an argument has no effect: the path is cut at its blank.
      {"setup.exe /DIR:\"C:\\My Dir\" /Q", V{"setup.exe", "/DIR:\"C:\\My", "Dir\"", "/Q"}},
      // An unclosed quote: the rest of the line without the quote.
      {"setup.exe \"Key With Blanks", V{"setup.exe", "Key With Blanks"}},
      {"setup.exe \"\" x", V{"setup.exe", "", "x"}},
      {"\"a\"b c", V{"a", "b", "c"}},
      {"   ", V{}},
      // Only blanks separate; a tab is part of the argument.
      {"a\tb c", V{"a\tb", "c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.Line), c.Arguments) << c.Line;
}

TEST(SplitCommandLine, StopsAtItsLimit) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "a" + std::to_string(i) + " ";
  std::vector<std::string> arguments = Split(line);
  ASSERT_EQ(arguments.size(), static_cast<size_t>(ARGUMENT_MAX));
  EXPECT_EQ(arguments.back(), "a126");
}

class Arguments : public ::testing::Test {
 protected:
  void Use(const std::vector<const char*>& entries) {
    ClearArguments();
    for (const char* e : entries) AddArgument(e);
  }
  void TearDown() override { ClearArguments(); }
  static std::string Value(const char* name, int index) {
    STRING v = GetArgValue(name, index);
    return v.Buffer != nullptr ? v.Buffer : "<null>";
  }
};

TEST_F(Arguments, RemoveWithItsKey) {
  Use({"C:\\x\\setup.exe", "-remove", "Foo"});
  EXPECT_TRUE(TestArg("REMOVE"));
  EXPECT_TRUE(TestArgValue("REMOVE", 0));
  EXPECT_EQ(Value("REMOVE", 0), "Foo");
  EXPECT_FALSE(TestArgValue("REMOVE", 1));
  EXPECT_EQ(Value("REMOVE", 1), "<null>");
}

TEST_F(Arguments, SwitchesCarryTheirValueAfterTheWholeName) {
  const struct {
    const char* Entry;
    const char* Value;
  } cases[] = {
      {"/LANG:GER", "GER"}, {"/LANG=GER", "GER"},   {"/LANG:", ""},       {"/LANG", ""},
      {"/lang:ger", "ger"}, {"/LANG::x", ":x"},     {"-LANG:FRENCH", "FRENCH"}, {"-LANG=x", "x"},
      {"-LANG", "next"},    {"/LANGGER", "<null>"}, {"/LANGUAGE", "<null>"},    {"-LANGUAGE", "<null>"},
  };
  for (const auto& c : cases) {
    Use({"setup.exe", c.Entry, "next"});
    EXPECT_EQ(Value("LANG", 0), c.Value) << c.Entry;
  }
}

TEST_F(Arguments, DashSwitchesTakeTheNextEntry) {
  Use({"setup.exe", "-LANG", "GER"});
  EXPECT_EQ(Value("LANG", 0), "GER");
  Use({"setup.exe", "GER", "-LANG"});  // the last entry: nothing follows
  EXPECT_EQ(Value("LANG", 0), "<null>");
}

// A longer switch that begins with a name is another switch.
TEST_F(Arguments, NamesMatchWhole) {
  Use({"setup.exe", "/ORDERS", "-AutoDirX", "/DIRECTORY=C:\\x", "/REMOVEALL", "-removeall"});
  EXPECT_FALSE(TestArg("ORDER"));
  EXPECT_FALSE(TestArgValue("ORDER", 0));
  EXPECT_FALSE(TestArg("AUTODIR"));
  EXPECT_FALSE(TestArgValue("AUTODIR", 0));
  EXPECT_FALSE(TestArgValue("DIR", 0));
  EXPECT_EQ(Value("DIR", 0), "<null>");
  EXPECT_FALSE(TestArgValue("REMOVE", 0));
  EXPECT_TRUE(TestArgValue("REMOVEALL", 1));
  Use({"setup.exe", "/REMOVEALL", "-remove", "KEY", "/autodir", "/DIR=C:\\y"});
  EXPECT_EQ(Value("REMOVE", 0), "KEY");
  EXPECT_TRUE(TestArg("AUTODIR"));
  EXPECT_EQ(Value("DIR", 0), "C:\\y");
  Use({"setup.exe", "ORDER", "+ORDER"});  // neither is a switch
  EXPECT_FALSE(TestArgValue("ORDER", 0));
  EXPECT_FALSE(TestArg("ORDER"));
}

TEST_F(Arguments, IndexCountsMatchesInTableOrder) {
  Use({"setup.exe", "/LOG:1", "/X", "-LOG", "2", "/LOGIT", "/LOG=3"});
  EXPECT_EQ(Value("LOG", 0), "1");
  EXPECT_EQ(Value("LOG", 1), "2");
  EXPECT_EQ(Value("LOG", 2), "3");
  EXPECT_FALSE(TestArgValue("LOG", 3));
}

TEST_F(Arguments, TableKeepsItsLastEntryNull) {
  ClearArguments();
  for (int i = 0; i < ARGUMENT_MAX; ++i) EXPECT_TRUE(AddArgument("/A"));
  EXPECT_FALSE(AddArgument("-B"));
  EXPECT_EQ(ArgumentCount(), ARGUMENT_MAX);
  EXPECT_EQ(ArgumentTable[ARGUMENT_MAX].Buffer, nullptr);
  // A "-" switch in the last entry finds the null entry after it.
  ArgumentTable[ARGUMENT_MAX - 1] = STRING("-LANG");
  EXPECT_EQ(Value("LANG", 0), "<null>");
}

TEST(LanguageNumber, OfTheLangValue) {
  const struct {
    const char* Value;
    int Number;
  } cases[] = {
      {"GER", 7},     {"ger", 7},  {"ENGL", 9},  {"FRENCH", 12}, {"Hungarian", 14},
      {"14", 14},     {"7x", 7},   {"1031", 1031}, {"UAGE", 0},   {"", 0},
      {"GERMAN", 0},  {"99999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageNumberOf(STRING(c.Value)), c.Number) << c.Value;
  EXPECT_EQ(LanguageNumberOf(STRING()), 0);
}

TEST(LanguageNumber, ChoosesTheLibrary) {
  EXPECT_STREQ(LanguageLibraryName(7), "german.dll");
  EXPECT_STREQ(LanguageLibraryName(12), "french.dll");
  EXPECT_STREQ(LanguageLibraryName(14), "hungarian.dll");
  for (int other : {9, 0, -1, 1031, 1036}) EXPECT_STREQ(LanguageLibraryName(other), "english.dll");
}

TEST(HomeDirectory, IsTheDirectoryOfTheProgram) {
  EXPECT_STREQ(OSYS::DirPart("setup.exe").Buffer, ".");
  EXPECT_STREQ(OSYS::DirPart("C:\\setup.exe").Buffer, "C:");
  EXPECT_STREQ(OSYS::DirPart("a/b\\c.txt").Buffer, "a/b");
  EXPECT_STREQ(HomeDirectoryOf(STRING("C:\\no-such-dir\\Debug\\setup.exe")).Buffer,
               "C:\\no-such-dir\\Debug");
}

// The argument table of a program in a scratch folder: its command line after
// argument 0, then the shared argument file, then the program's own; the
// home becomes the current directory and the directory on entry is kept.
TEST(ArgumentTable, TakesTheCommandLineThenTheArgumentFiles) {
  std::string home = testsupport::ScratchDirectory("argtable");
  testsupport::WriteFile(testsupport::PathIn(home, "commandline.ini"), "  /SHARED=1\t\n\nsecond line\n");
  testsupport::WriteFile(testsupport::PathIn(home, "prog_commandline.ini"), "/OWN\n");
  STRING modulePath(testsupport::PathIn(home, "prog.exe").c_str());
  STRING before = OSYS::CurrentDirectory();
  char line[] = "prog.exe /A=1 B";

  std::vector<char*> argv = BuildArgumentTable(line, modulePath);
  bool homeIsCurrent = OSYS::File::Exists("prog_commandline.ini");
  OSYS::ChangeDirectory(before.Buffer);

  std::vector<std::string> table;
  for (int i = 0; i < ArgumentCount(); ++i) table.push_back(ArgumentTable[i].Buffer);
  EXPECT_EQ(table, (std::vector<std::string>{modulePath.Buffer, "/A=1", "B", "/SHARED=1", "second line", "/OWN"}));
  ASSERT_EQ(argv.size(), 3u);
  EXPECT_STREQ(argv[0], modulePath.Buffer);
  EXPECT_STREQ(argv[2], "B");
  EXPECT_STREQ(HomeDirectory.Buffer, home.c_str());
  EXPECT_TRUE(homeIsCurrent);
  EXPECT_STREQ(StartDirectory.Buffer, before.Buffer);
  ClearArguments();
}

// A log name from an argument file stays a name in the log folder; an
// elevated run takes no /SILENT and no /REMOVEALL from a file that a
// standard user could have written (here one that anyone may write).
TEST(ArgumentTable, AFileUsersCanChangeDecidesNothingElevated) {
  std::string home = testsupport::ScratchDirectory("argguard");
  std::string file = testsupport::PathIn(home, "commandline.ini");
  testsupport::WriteFile(file,
                         "/SILENT\n-removeall\n/LOGIT:..\\elsewhere.log\n/LOGITKEEP:C:\\x.log\n"
                         "/LOGITHARD:sub/x.log\n/LOG=C:\\y.log\n/LOG=..\\y.log\n/LOGIT:named.log\n/LANG:GER\n");
#ifndef _WIN32
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  if (geteuid() == 0) EXPECT_FALSE(OSYS::StandardUsersCanChange(file.c_str())) << "root's own file, 0644";
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  if (geteuid() == 0) EXPECT_TRUE(OSYS::RunsElevated());
#endif
  const bool guarded = OSYS::RunsElevated() && OSYS::StandardUsersCanChange(file.c_str());
  STRING modulePath(testsupport::PathIn(home, "prog.exe").c_str());
  STRING before = OSYS::CurrentDirectory();
  char line[] = "prog.exe";
  BuildArgumentTable(line, modulePath);
  LogSwitch("/LOGITCLOSE");
  OSYS::ChangeDirectory(before.Buffer);

  std::vector<std::string> table;
  for (int i = 1; i < ArgumentCount(); ++i) table.push_back(ArgumentTable[i].Buffer);
  std::vector<std::string> expected = {"/LOGIT:named.log", "/LANG:GER"};
  if (!guarded) expected.insert(expected.begin(), {"/SILENT", "-removeall"});
  EXPECT_EQ(table, expected) << (guarded ? "elevated, a file users can change" : "not guarded");
  EXPECT_TRUE(OSYS::File::Exists(testsupport::PathIn(home, "named.log").c_str()));
  EXPECT_FALSE(OSYS::File::Exists(testsupport::PathIn(home, "sub").c_str()));
  ClearArguments();
}

#ifdef _WIN32
// A build tree: <dir>\main.cpp beside the output folders Debug, Debug2,
// Release and Release2 (the program's home is then <dir>), and a folder Other.
TEST(HomeDirectory, LeavesTheBuildFolderOfADeveloperTree) {
  std::string tree = testsupport::ScratchDirectory("devtree");
  for (const char* sub : {"Debug", "debug2", "RELEASE", "Release2", "Other"})
    OSYS::File::MakeDirectory(testsupport::PathIn(tree, sub).c_str());
  auto home = [&](const char* sub) {
    return std::string(HomeDirectoryOf(STRING(testsupport::PathIn(testsupport::PathIn(tree, sub), "setup.exe").c_str())).Buffer);
  };
  EXPECT_EQ(home("Debug"), testsupport::PathIn(tree, "Debug"));  // no main.cpp yet

  testsupport::WriteFile(testsupport::PathIn(tree, "main.cpp"), "int main() {}\n");
  EXPECT_EQ(home("Debug"), tree);
  EXPECT_EQ(home("debug2"), tree);
  EXPECT_EQ(home("RELEASE"), tree);
  EXPECT_EQ(home("Release2"), tree);
  EXPECT_EQ(home("Other"), testsupport::PathIn(tree, "Other"));
}
#endif

}  // namespace
