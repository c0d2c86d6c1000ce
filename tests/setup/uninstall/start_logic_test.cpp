// The uninstaller's start: what counts as an installed product, the files
// the first pass copies into the temporary folder, the second pass's
// arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/args.h"
#include "osys/paths.h"
#include "setup/uninstall/selfcopy.h"
#include "setup/uninstall/uninstallstate.h"
#include "tests/foundation/support.h"

namespace {

using testsupport::PathIn;

std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

std::vector<std::string> Names(const DYNARRAY& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(Text(OSYS::NamePart(list.ItemAt(i)->Buffer)));
  return names;
}

TEST(UninstallStart, OnlyARecordWithAFolderSaysInstalled) {
  EXPECT_TRUE(SETUP::RecordSaysInstalled(STRING("C:\\Program Files\\Quillpad")));
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING())) << "a key without values";
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING("")));
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING(" \t ")));
}

TEST(UninstallStart, TheProductKeyStandsInForAMissingName) {
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING("Quillpad"), STRING("QUILLPAD2"))), "Quillpad");
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING(""), STRING("QUILLPAD2"))), "QUILLPAD2");
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING(), STRING("QUILLPAD2"))), "QUILLPAD2");
}

class SelfCopy : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    Install = In("install");
    Temp = In("temp");
    ASSERT_TRUE(OSYS::MakePath(Install.c_str()));
    ASSERT_TRUE(OSYS::MakePath(Temp.c_str()));
    Program = PathIn(Install, "setup.exe");
    testsupport::WriteFile(Program, "program");
    testsupport::WriteFile(PathIn(Install, "setupenglish.dll"), "english");
    testsupport::WriteFile(PathIn(Install, "readme.txt"), "not copied");
  }
  std::string Install, Temp, Program;
};

TEST_F(SelfCopy, TheProgramComesFirstThenEveryLanguageLibrary) {
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  DYNARRAY files;
  ASSERT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  std::vector<std::string> names = Names(files);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "setup.exe");
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"setup.exe", "setupenglish.dll", "setupgerman.dll"}));

  ASSERT_TRUE(SETUP::CopyIntoFolder(files, Temp.c_str()));
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setup.exe")), "program");
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setupgerman.dll")), "german");
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german, newer");
  ASSERT_TRUE(SETUP::CopyIntoFolder(files, Temp.c_str())) << "copies over an earlier copy";
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setupgerman.dll")), "german, newer");
}

TEST_F(SelfCopy, ItIsNotMadeWithoutTwoLibrariesOrAUsableTemporaryFolder) {
  DYNARRAY files;
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files)) << "one library only";
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  EXPECT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(), &files)) << "TEMP not set";
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(In("missing").c_str()), &files));
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(PathIn(Install, "readme.txt").c_str()), &files))
      << "TEMP naming a file";
  EXPECT_FALSE(SETUP::ListSelfCopy(nullptr, Install.c_str(), STRING(Temp.c_str()), &files));
}

TEST_F(SelfCopy, AFailedCopyIsReportedAfterTheOthersWereTried) {
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  DYNARRAY files;
  ASSERT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  files.InsertAt(1, STRING(PathIn(Install, "gone.dll").c_str()));
  EXPECT_FALSE(SETUP::CopyIntoFolder(files, Temp.c_str()));
  EXPECT_TRUE(OSYS::FileExists(PathIn(Temp, "setupgerman.dll").c_str()));
  EXPECT_TRUE(OSYS::FileExists(PathIn(Temp, "setupenglish.dll").c_str()));
}

// The second pass finds the record of a key with a blank: the key arrives
// as one argument.
TEST(UninstallStart, TheSecondPassGetsTheKeyQuoted) {
  STRING arguments = SETUP::SecondPassArguments(STRING("Quill Pad 2"));
  EXPECT_EQ(Text(arguments), "-remove \"Quill Pad 2\" -final");
  std::string line = "\"C:\\temp\\setup.exe\" " + Text(arguments);
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  char* argv[8];
  int argc = SplitCommandLine(buffer.data(), argv, 8);
  ClearArguments();
  for (int i = 0; i < argc; ++i) AddArgument(argv[i]);
  EXPECT_EQ(Text(GetArgValue("REMOVE", 0)), "Quill Pad 2");
  EXPECT_TRUE(TestArg("FINAL"));
  ClearArguments();
}

}  // namespace
