// The uninstaller's start: what counts as an installed product, the files
// the first pass copies into the temporary folder, the second pass's
// arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/args.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "setup/uninstall/selfcopy.h"
#include "setup/uninstall/uninstallstate.h"
#include "tests/foundation/support.h"

namespace {

using testsupport::PathIn;

// A null buffer prints as "<null>", so missing results can be compared as text.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

// Keeps only the name part of each listed path, in list order, so that scratch folder names stay
// out of the comparison.
std::vector<std::string> Names(const DYNARRAY& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(Text(OSYS::NamePart(list.ItemAt(i)->Buffer)));
  return names;
}

// Blank text, whitespace only included, counts as no folder.
TEST(UninstallStart, OnlyARecordWithAFolderSaysInstalled) {
  EXPECT_TRUE(SETUP::RecordSaysInstalled(STRING("C:\\Program Files\\Quillpad")));
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING())) << "a key without values";
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING("")));
  EXPECT_FALSE(SETUP::RecordSaysInstalled(STRING(" \t ")));
}

// An empty name is treated like a missing one.
TEST(UninstallStart, TheProductKeyStandsInForAMissingName) {
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING("Quillpad"), STRING("QUILLPAD2"))), "Quillpad");
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING(""), STRING("QUILLPAD2"))), "QUILLPAD2");
  EXPECT_EQ(Text(SETUP::ProductNameOf(STRING(), STRING("QUILLPAD2"))), "QUILLPAD2");
}

class SelfCopy : public testsupport::ScratchTest {
 protected:
  // Each test gets an installation folder holding the program, one language library and a file
  // that is not part of the copy, plus an empty folder to copy into.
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
  // The program comes first; the libraries follow in an order the test does not fix, hence the
  // sort from the second item on.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"setup.exe", "setupenglish.dll", "setupgerman.dll"}));

  std::vector<OSYS::File::HELDFILE> copies;
  // The copies are made in Temp and held through the vector until it is cleared.
  ASSERT_TRUE(SETUP::HoldCopiesInFolder(files, Temp.c_str(), &copies));
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setup.exe")), "program");
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setupgerman.dll")), "german");
  // The argument lists each copy as name=file id, separated by '|', so three copies give two
  // separators.
  std::string listed = Text(SETUP::CopiesArgument(copies));
  EXPECT_EQ(listed.rfind("setup.exe=", 0), 0u) << listed;
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '|'), 2) << listed;
  OSYS::File::FILEID id;
  // The id text follows the ten characters of "setup.exe="; it must parse back to the first copy's
  // id and print as the same 25 characters again.
  ASSERT_TRUE(OSYS::File::ParseFileId(listed.substr(10, 25).c_str(), &id)) << listed;
  EXPECT_TRUE(id == copies[0].Id());
  EXPECT_EQ(Text(OSYS::File::FileIdText(id)), listed.substr(10, 25));
  // Clearing the vector lets go of the copies while the files stay in Temp.
  copies.clear();
  std::vector<OSYS::File::HELDFILE> again;
  EXPECT_FALSE(SETUP::HoldCopiesInFolder(files, Temp.c_str(), &again)) << "never over a file that is there already";
  // The earlier copy keeps its content.
  EXPECT_EQ(testsupport::ReadFile(PathIn(Temp, "setup.exe")), "program");
}

TEST_F(SelfCopy, ItIsNotMadeWithoutTwoLibrariesOrAUsableTemporaryFolder) {
  DYNARRAY files;
  // With setupenglish.dll as the only library the list is refused; once a second is added it
  // succeeds, so the later calls fail only because of the temporary folder or the program path.
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files)) << "one library only";
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  EXPECT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(), &files)) << "TEMP not set";
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(In("missing").c_str()), &files));
  EXPECT_FALSE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(PathIn(Install, "readme.txt").c_str()), &files))
      << "TEMP naming a file";
  EXPECT_FALSE(SETUP::ListSelfCopy(nullptr, Install.c_str(), STRING(Temp.c_str()), &files));
}

TEST_F(SelfCopy, AFailedCopyIsReported) {
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  DYNARRAY files;
  ASSERT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  // A missing file placed right after the program makes the copying fail part way, and no file of
  // that name appears in Temp.
  files.InsertAt(1, STRING(PathIn(Install, "gone.dll").c_str()));
  std::vector<OSYS::File::HELDFILE> copies;
  EXPECT_FALSE(SETUP::HoldCopiesInFolder(files, Temp.c_str(), &copies));
  EXPECT_FALSE(OSYS::File::Exists(PathIn(Temp, "gone.dll").c_str()));
}

TEST(UninstallStart, TheSecondPassFolderIsNamedByItsRandomBytesInHex) {
  unsigned char zeros[SETUP::SecondPassRandomBytes] = {};
  unsigned char mixed[SETUP::SecondPassRandomBytes] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                                       0xf0, 0x0f, 0x10, 0x9a, 0xff, 0x00, 0x7e, 0x80};
  // The name is "setup-" followed by two lowercase hex digits per byte in order, leading zeros
  // kept, so sixteen bytes give thirty-two digits.
  EXPECT_EQ(Text(SETUP::SecondPassFolderName(zeros)), "setup-00000000000000000000000000000000");
  EXPECT_EQ(Text(SETUP::SecondPassFolderName(mixed)), "setup-0123456789abcdeff00f109aff007e80");
}

// Which program runs from a second pass folder: only one directly in a
// folder of the random name's form directly under TEMP.
TEST(UninstallStart, OnlyAProgramInARandomFolderDirectlyUnderTempIsASecondPass) {
  const std::string temp = "C:\\users\\anna\\Temp";
  const std::string folder = temp + "\\setup-0123456789abcdeff00f109aff007e80";
  struct {
    std::string program, temp, folder;
  } cases[] = {
      {folder + "\\setup.exe", temp, folder},
      {folder + "\\setup.exe", temp + "\\", folder},
      {folder + "\\setup.exe", "c:/USERS/anna/temp", folder},
      {"C:\\users\\anna\\Temp\\SETUP-0123456789ABCDEFF00F109AFF007E80\\setup.exe", temp,
       "C:\\users\\anna\\Temp\\SETUP-0123456789ABCDEFF00F109AFF007E80"},
      {temp + "\\setup.exe", temp, "<null>"},
      {"C:\\Program Files\\Quillpad\\setup.exe", temp, "<null>"},
      {folder + "\\sub\\setup.exe", temp, "<null>"},
      {"C:\\elsewhere\\setup-0123456789abcdeff00f109aff007e80\\setup.exe", temp, "<null>"},
      {temp + "\\x\\setup-0123456789abcdeff00f109aff007e80\\setup.exe", temp, "<null>"},
      {temp + "\\setup-0123456789abcdeff00f109aff007e8\\setup.exe", temp, "<null>"},
      {temp + "\\setup-0123456789abcdeff00f109aff007e80a\\setup.exe", temp, "<null>"},
      {temp + "\\setup-0123456789abcdefg00f109aff007e80\\setup.exe", temp, "<null>"},
      {temp + "\\other-0123456789abcdeff00f109aff007e80\\setup.exe", temp, "<null>"},
      {folder + "\\setup.exe", "", "<null>"},
  };
  // TEMP is compared ignoring case, slash kind and a trailing backslash, and the hex digits may be
  // in either case; the folder returned keeps the program path's spelling. The name needs exactly
  // 32 hex digits after "setup-", must lie directly under TEMP, and the program must sit directly
  // in it.
  for (const auto& c : cases)
    EXPECT_EQ(Text(SETUP::SecondPassFolderOf(c.program.c_str(), c.temp.empty() ? STRING() : STRING(c.temp.c_str()))),
              c.folder)
        << c.program << " with TEMP " << c.temp;
  EXPECT_EQ(SETUP::SecondPassFolderOf(nullptr, STRING(temp.c_str())).Buffer, nullptr);
}

TEST_F(SelfCopy, TheSecondPassGetsANewFolderOfItsOwnUnderTemp) {
  STRING first, second;
  ASSERT_TRUE(SETUP::MakeSecondPassFolder(STRING(Temp.c_str()), &first));
  ASSERT_TRUE(SETUP::MakeSecondPassFolder(STRING(Temp.c_str()), &second));
  EXPECT_TRUE(OSYS::File::IsDirectory(first.Buffer));
  EXPECT_NE(Text(first), Text(second)) << "a name from the random source each time";
  // Joining the new folder with setup.exe gives a path that SecondPassFolderOf maps back to that
  // folder, the way a second pass finds its own.
  STRING program = OSYS::JoinPath(first.Buffer, "setup.exe");
  EXPECT_EQ(Text(SETUP::SecondPassFolderOf(program.Buffer, STRING(Temp.c_str()))), Text(first))
      << "the second pass knows its folder";
}

// A folder of that name already there (or one that cannot be made) is never
// used: the first pass falls back to the local uninstall.
TEST_F(SelfCopy, NoFolderWhenItCannotBeMadeNew) {
  const unsigned failures[] = {OSYS::ErrorAlreadyExists, OSYS::ErrorAccessDenied};
  for (unsigned code : failures) {
    // Each error is injected before the call and cleared right after it, so the listing below runs
    // without it.
    OSYS::File::FailNthCall(1, code);
    // The output starts with text so the test can see that it is reset to null on failure.
    STRING folder("left over");
    EXPECT_FALSE(SETUP::MakeSecondPassFolder(STRING(Temp.c_str()), &folder)) << code;
    OSYS::File::FailNthCall(0, 0);
    EXPECT_EQ(folder.Buffer, nullptr);
    DYNARRAY made;
    // No entries under Temp: a failed attempt leaves nothing behind.
    EXPECT_EQ(OSYS::ListFiles(Temp.c_str(), "*", &made, true), 0) << "nothing made under TEMP";
  }
  STRING folder;
  EXPECT_FALSE(SETUP::MakeSecondPassFolder(STRING(), &folder)) << "TEMP not set";
  EXPECT_FALSE(SETUP::MakeSecondPassFolder(STRING(In("missing").c_str()), &folder)) << "TEMP gone";
}

// A global list and a free function are used because the watcher is handed a function, not an
// object.
std::vector<std::string> restartDeletions;
void RecordRestartDeletion(const char* call, const char* path) {
  // Only MoveFileExA calls are kept, by the name part of their path.
  if (std::string(call) == "MoveFileExA") restartDeletions.push_back(Text(OSYS::NamePart(path)));
}

TEST_F(SelfCopy, TheFolderIsRegisteredForDeletionAfterItsFiles) {
  STRING folder;
  ASSERT_TRUE(SETUP::MakeSecondPassFolder(STRING(Temp.c_str()), &folder));
  testsupport::WriteFile(Program, "program");
  DYNARRAY files;
  testsupport::WriteFile(PathIn(Install, "setupgerman.dll"), "german");
  ASSERT_TRUE(SETUP::ListSelfCopy(Program.c_str(), Install.c_str(), STRING(Temp.c_str()), &files));
  std::vector<OSYS::File::HELDFILE> held;
  ASSERT_TRUE(SETUP::HoldCopiesInFolder(files, folder.Buffer, &held));
  // Clearing lets go of the copies before the folder is registered.
  held.clear();
  restartDeletions.clear();
  OSYS::File::WatchCalls(RecordRestartDeletion);
  SETUP::DeleteFolderAtRestart(folder.Buffer);
  OSYS::File::WatchCalls(nullptr);
  // Three copies and the folder make four registrations; the order among the copies is not fixed,
  // so they are compared after sorting.
  ASSERT_EQ(restartDeletions.size(), 4u);
  EXPECT_EQ(restartDeletions.back(), Text(OSYS::NamePart(folder.Buffer))) << "the folder last, once it is empty";
  std::vector<std::string> copies(restartDeletions.begin(), restartDeletions.end() - 1);
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"setup.exe", "setupenglish.dll", "setupgerman.dll"}));
}

// The second pass finds the record of a key with a blank, the files the
// first pass holds and the switches it was given: each value arrives as one
// argument. Only /SILENT, /REMOVEALL, the language and the log switches are
// carried.
TEST(UninstallStart, TheSecondPassGetsKeyHeldFilesAndSwitchesWhole) {
  // The argument store is reached through free functions, so the test clears it before and after
  // use.
  ClearArguments();
  for (const char* argument : {"C:\\P Q\\Setup.exe", "-remove", "Quill Pad 2", "/SILENT", "/REMOVEALL", "/LANG:GER",
                               "/LOGIT:C:\\my logs\\u.log", "/AUTODIR", "/DIR=C:\\x"})
    AddArgument(argument);
  DYNARRAY held;
  held.Add(STRING("C:\\P Q\\Setup.exe"));
  held.Add(STRING("C:\\P Q\\setupenglish.dll"));
  // Key, copies and held list each go out quoted as one argument, with the held paths joined by
  // '|'. -final is added, then only the carried switches follow, each quoted, so /AUTODIR and
  // /DIR=C:\x are dropped.
  STRING arguments =
      SETUP::SecondPassArguments(STRING("Quill Pad 2"), STRING("setup.exe=1|x.dll=2"), held, SETUP::CarriedSwitches());
  EXPECT_EQ(Text(arguments),
            "-remove \"Quill Pad 2\" -final -copies \"setup.exe=1|x.dll=2\" -held \"C:\\P Q\\Setup.exe|C:\\P Q\\setupenglish.dll\" \"/SILENT\" "
            "\"/REMOVEALL\" \"/LANG:GER\" \"/LOGIT:C:\\my logs\\u.log\"");
  std::string line = "\"C:\\temp\\setup.exe\" " + Text(arguments);
  // SplitCommandLine takes a writable buffer, so the line is copied with a terminating zero.
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  char* argv[16];
  // The program plus the eleven pieces of the arguments text make twelve, within the room for
  // sixteen.
  int argc = SplitCommandLine(buffer.data(), argv, 16);
  ClearArguments();
  for (int i = 0; i < argc; ++i) AddArgument(argv[i]);
  EXPECT_EQ(Text(GetArgValue("REMOVE", 0)), "Quill Pad 2");
  EXPECT_TRUE(TestArg("FINAL"));
  EXPECT_TRUE(TestArg("SILENT"));
  EXPECT_TRUE(TestArg("REMOVEALL"));
  // The value after ':' comes back whole, including its space.
  EXPECT_EQ(Text(GetArgValue("LOGIT", 0)), "C:\\my logs\\u.log");
  EXPECT_EQ(Text(GetArgValue("COPIES", 0)), "setup.exe=1|x.dll=2");
  // The held list comes back split at '|', in its order.
  DYNARRAY heldAgain = SETUP::HeldFilesOf(GetArgValue("HELD", 0));
  ASSERT_EQ(heldAgain.Count(), 2);
  EXPECT_EQ(Text(*heldAgain.ItemAt(1)), "C:\\P Q\\setupenglish.dll");
  // There is no second HELD value, and the result is an empty list.
  EXPECT_EQ(SETUP::HeldFilesOf(GetArgValue("HELD", 1)).Count(), 0);
  ClearArguments();
}

// A switch in dash form is carried as its slash form is: "-silent" must
// reach the second pass, or it shows the wizard to a deployment tool that
// waits for ever. A switch only beginning like a carried one is not carried.
TEST(UninstallStart, SwitchesAreCarriedInEitherForm) {
  struct {
    std::vector<const char*> given;
    std::string carried;
  } cases[] = {
      {{"/SILENT", "/REMOVEALL"}, "/SILENT /REMOVEALL"},
      {{"-silent", "-removeall"}, "-silent -removeall"},
      {{"-SILENT", "/removeall"}, "-SILENT /removeall"},
      {{"-lang", "german", "-remove", "KEY"}, "-lang german"},
      {{"-LANG:GER", "/LOGIT"}, "-LANG:GER /LOGIT"},
      {{"-silently", "/SILENTX", "/REMOVEALLX", "-removea", "silent", "/AUTODIR"}, ""},
  };
  // Carried switches keep their given spelling and prefix. A language switch without ':' takes the
  // next argument along, as "-lang german" shows, while "-remove KEY" is not carried. A switch
  // name must match whole: longer names, shorter ones and one without '-' or '/' are not carried.
  for (const auto& c : cases) {
    ClearArguments();
    AddArgument("C:\\P\\Setup.exe");
    for (const char* argument : c.given) AddArgument(argument);
    DYNARRAY carried = SETUP::CarriedSwitches();
    std::string joined;
    // The carried switches are joined with single spaces to compare with the expected text.
    for (int i = 0; i < carried.Count(); ++i) joined += (i > 0 ? " " : "") + Text(*carried.ItemAt(i));
    EXPECT_EQ(joined, c.carried) << c.given.front();
  }
  ClearArguments();
}

// Of the modules loaded, the ones in the installation folder are held.
TEST(UninstallStart, HeldFilesAreTheModulesInsideTheInstallationFolder) {
  DYNARRAY modules;
  for (const char* module : {"C:\\P\\Setup.exe", "C:\\Windows\\system32\\kernel32.dll", "c:\\p\\SETUPHOOK.DLL",
                             "C:\\P2\\setupenglish.dll"})
    modules.Add(STRING(module));
  // The folder is matched ignoring case, and its trailing backslash keeps C:\P2 out; the kept
  // modules keep their order and spelling.
  DYNARRAY held = SETUP::ModulesInside(modules, "C:\\P\\");
  ASSERT_EQ(held.Count(), 2);
  EXPECT_EQ(Text(*held.ItemAt(0)), "C:\\P\\Setup.exe");
  EXPECT_EQ(Text(*held.ItemAt(1)), "c:\\p\\SETUPHOOK.DLL");
}

}  // namespace
