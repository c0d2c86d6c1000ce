// Who holds the product's files and what a run that leaves files to the
// next start ends with; under Windows, a program started from a product
// folder found by its file, asked to close, and one that will not close
// ended; the product's mutex held once.
#include <gtest/gtest.h>

#include <string>

#include "foundation/exitcodes.h"
#include "osys/programs.h"
#include "setup/holders/holders.h"
#include "setup/holders/pendingrenames.h"
#include "tests/foundation/support.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include "osys/file.h"
#include "osys/program.h"
#include "osys/registryvalues.h"
#include "setup/journal/journal.h"
#include "setup/journal/journalregistry.h"
#endif

namespace {

OSYS::RUNNINGPROGRAM Program(const char* name, const char* image) {
  OSYS::RUNNINGPROGRAM program;
  program.Id = 7;
  program.Name = STRING(name);
  program.Image = STRING(image);
  return program;
}

TEST(HoldersNaming, ProgramsAreNamedAsUsersKnowThemWithTheirFile) {
  struct CASE {
    const char* name;
    const char* image;
    const char* label;
  } cases[] = {
      {"Quillpad", "C:\\Program Files\\Korvex\\Quillpad\\quillpad.exe", "Quillpad (quillpad.exe)"},
      {"", "C:\\Program Files\\Korvex\\Quillpad\\spell.exe", "spell.exe"},
      {"Quillpad", "", "Quillpad"},
      {"QUILLPAD.EXE", "C:\\Q\\quillpad.exe", "QUILLPAD.EXE"},
      {"", "", "?"},
  };
  for (const CASE& c : cases) EXPECT_STREQ(SETUP::ProgramLabel(Program(c.name, c.image)).Buffer, c.label) << c.image;
}

// The list names each program once, then each held file that no program's
// own executable explains, by its name inside the folder.
TEST(HoldersNaming, TheListNamesProgramsThenFilesNoProgramExplains) {
  SETUP::HOLDERS holders;
  holders.Programs.push_back(Program("Quillpad", "C:\\Q\\quillpad.exe"));
  holders.LockedFiles = {STRING("C:\\Q\\QUILLPAD.EXE"), STRING("C:\\Q\\plugins\\spell.dll"), STRING("D:\\other.txt")};
  EXPECT_STREQ(SETUP::HoldersListText(holders, STRING("C:\\Q")).Buffer,
               "Quillpad (quillpad.exe)\r\nplugins\\spell.dll\r\nD:\\other.txt\r\n");
  EXPECT_TRUE(holders.Any());
  EXPECT_FALSE(SETUP::HOLDERS().Any());
}

// Only a run that did everything becomes "done, restart needed"; a failure
// stays the failure it was.
TEST(HoldersRestart, OnlyACompleteRunWithFilesLeftToTheNextStartNeedsARestart) {
  struct CASE {
    int files;
    int code;
    int expected;
  } cases[] = {
      {0, ExitDone, ExitDone},          {1, ExitDone, ExitRestartNeeded},
      {2, ExitFileFailed, ExitFileFailed}, {1, ExitCancelled, ExitCancelled},
      {1, ExitRecordFailed, ExitRecordFailed},
  };
  for (const CASE& c : cases) {
    SETUP::FilesAtRestart = c.files;
    EXPECT_EQ(SETUP::WithRestart(c.code), c.expected) << c.files << " files, code " << c.code;
  }
  SETUP::FilesAtRestart = 0;
  EXPECT_EQ(ExitRestartNeeded, 3010);
  EXPECT_EQ(ExitAnotherSetup, 1618);
  EXPECT_STREQ(SETUP::StagedNameOf(STRING("C:\\Q\\quillpad.exe")).Buffer, "C:\\Q\\quillpad.exe.setup-new");
}

// The bytes of a literal with the nulls inside it (its own last one not).
template <std::size_t N>
STRING Bytes(const char (&literal)[N]) {
  STRING value;
  value.Make(static_cast<int>(N - 1), literal);
  return value;
}

// The system's list is read as pairs, with deletions (an empty second name)
// among them, and written back byte for byte; a list that is no list of
// pairs is refused, so that it is never rewritten.
TEST(PendingRenames, TheSystemsListIsReadAsPairsAndWrittenBackAsItWas) {
  const char list[] = "\\??\\C:\\Q\\a.exe.setup-new\0!\\??\\C:\\Q\\a.exe\0\\??\\C:\\T\\x.tmp\0\0\0";
  std::vector<SETUP::PENDINGRENAME> pairs;
  ASSERT_TRUE(SETUP::ParsePendingRenames(Bytes(list), &pairs));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_STREQ(pairs[0].To.Buffer, "!\\??\\C:\\Q\\a.exe");
  EXPECT_STREQ(pairs[1].From.Buffer, "\\??\\C:\\T\\x.tmp");
  EXPECT_EQ(pairs[1].To.StrLen, 0) << "a deletion";
  STRING written = SETUP::PendingRenamesBytes(pairs);
  EXPECT_EQ(std::string(written.Buffer, written.StrLen), std::string(list, sizeof list - 1));
  // Without the list's closing null, as some writers leave it.
  ASSERT_TRUE(SETUP::ParsePendingRenames(Bytes("\\??\\C:\\a\0!\\??\\C:\\b\0"), &pairs));
  EXPECT_EQ(pairs.size(), 1u);
  EXPECT_FALSE(SETUP::ParsePendingRenames(Bytes("\\??\\C:\\a\0b\0c\0"), &pairs)) << "a name without its partner";
  EXPECT_FALSE(SETUP::ParsePendingRenames(Bytes("\0\0\\??\\C:\\b\0\0"), &pairs)) << "an empty first name";
  EXPECT_STREQ(SETUP::PendingRenamePath(STRING("!\\??\\C:\\Q\\a.exe")).Buffer, "C:\\Q\\a.exe");
}

// Only an earlier run's own changes in the product's folder are taken
// back: a staged file moved over its own name, or a file deleted there.
TEST(PendingRenames, OnlyOurChangesInTheProductsFolderAreOurs) {
  struct CASE {
    const char* from;
    const char* to;
    bool ours;
  } cases[] = {
      {"\\??\\C:\\Q\\a.exe.setup-new", "!\\??\\C:\\Q\\a.exe", true},
      {"\\??\\c:\\q\\sub\\B.DLL.SETUP-NEW", "!\\??\\C:\\Q\\sub\\b.dll", true},
      {"\\??\\C:\\Q\\a.exe", "", true},
      {"\\??\\C:\\Q\\a.exe.setup-new", "!\\??\\C:\\Q\\b.exe", false},
      {"\\??\\C:\\Q\\a.tmp", "!\\??\\C:\\Q\\a.exe", false},
      {"\\??\\C:\\Q2\\a.exe.setup-new", "!\\??\\C:\\Q2\\a.exe", false},
      {"\\??\\C:\\Q\\..\\Windows\\a.dll.setup-new", "!\\??\\C:\\Windows\\a.dll", false},
      {"\\??\\C:\\Other\\a.exe", "", false},
      {"\\??\\C:\\Q", "", false},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(SETUP::IsOurPendingChangeIn(SETUP::PENDINGRENAME{STRING(c.from), STRING(c.to)}, STRING("C:\\Q\\")), c.ours)
        << c.from << " -> " << c.to;
  // A product installed into a drive's root owns none of the drive's.
  for (const char* root : {"C:\\", "C:\\Q\\.."})
    EXPECT_FALSE(SETUP::IsOurPendingChangeIn(SETUP::PENDINGRENAME{STRING("\\??\\C:\\Other\\a.exe"), STRING("")}, STRING(root)))
        << root;
}

#ifdef _WIN32

// A file left to the next start is journaled with the system's list as it
// was: the journal's rollback takes the pending deletion back.
TEST(HoldersRestart, ARollbackTakesBackWhatWasLeftToTheNextStart) {
  std::string dir = testsupport::ScratchDirectory("HoldersRestartJournal");
  std::string file = dir + "\\held.txt";
  testsupport::WriteFile(file, "held");
  std::uint32_t type = 0;
  STRING before;
  bool existed = OSYS::Registry::ReadValue(0, SETUP::PendingRenamesKey, SETUP::PendingRenamesValue, &type, &before);

  SETUP::JOURNAL journal(dir.c_str(), (dir + "\\backups").c_str(), SETUP::MachineRegistry());
  ASSERT_TRUE(journal.Begin());
  ASSERT_TRUE(SETUP::RemoveAtNextStart(STRING(file.c_str()), &journal));
  STRING pending;
  ASSERT_TRUE(OSYS::Registry::ReadValue(0, SETUP::PendingRenamesKey, SETUP::PendingRenamesValue, &type, &pending));
  EXPECT_NE(std::string(pending.Buffer, pending.StrLen).find("held.txt"), std::string::npos);

  EXPECT_TRUE(journal.RollBack());
  STRING after;
  EXPECT_EQ(OSYS::Registry::ReadValue(0, SETUP::PendingRenamesKey, SETUP::PendingRenamesValue, &type, &after), existed);
  if (existed) {
    EXPECT_EQ(std::string(after.Buffer, after.StrLen), std::string(before.Buffer, before.StrLen));
  }
  SETUP::FilesAtRestart = 0;
}

// A copy of the holding program in a product folder of the test's own,
// started from there; ended by its id at the end whatever happened.
class HeldProduct : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    Folder = In("Quillpad");
    std::filesystem::create_directories(Folder + "\\bin");
    Image = Folder + "\\bin\\holdme.exe";
    std::filesystem::copy_file(std::string(std::getenv("HALVIX_BUILD")) + "/tests/holders_holdme.exe", Image,
                               std::filesystem::copy_options::overwrite_existing);
    Other = Folder + "\\readme.txt";
    testsupport::WriteFile(Other, "free");
  }
  void TearDown() override {
    for (std::uint32_t id : Started) OSYS::EndProgram(id, 5000);
  }

  // Starts the copy and waits until it shows in a snapshot (its window made).
  SETUP::HOLDERS Start(const char* arguments) {
    EXPECT_NE(OSYS::StartProgram(Image.c_str(), arguments, Folder.c_str(), nullptr, false), 0);
    SETUP::HOLDERS holders;
    for (int i = 0; i < 100 && holders.Programs.empty(); ++i) {
      ::Sleep(50);
      holders = SETUP::FindHolders(STRING(Folder.c_str()), {STRING(Image.c_str()), STRING(Other.c_str())});
    }
    for (const OSYS::RUNNINGPROGRAM& program : holders.Programs) Started.push_back(program.Id);
    if (holders.Programs.size() == 1) {
      for (int i = 0; i < 600 && !HasWindow(holders.Programs[0].Id); ++i) ::Sleep(50);
      EXPECT_TRUE(HasWindow(holders.Programs[0].Id)) << "the program made no window within 30 s";
    }
    return holders;
  }

  static bool HasWindow(std::uint32_t id) {
    struct SEARCH {
      DWORD Id;
      bool Found;
    } search{id, false};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
          auto* s = reinterpret_cast<SEARCH*>(parameter);
          DWORD owner = 0;
          ::GetWindowThreadProcessId(window, &owner);
          s->Found = s->Found || owner == s->Id;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }

  std::string Folder, Image, Other;
  std::vector<std::uint32_t> Started;
};

TEST_F(HeldProduct, AProgramRunningFromTheFolderIsFoundWithItsFileAndClosesWhenAsked) {
  SETUP::HOLDERS holders = Start(nullptr);
  ASSERT_EQ(holders.Programs.size(), 1u);
  EXPECT_STREQ(SETUP::ProgramLabel(holders.Programs[0]).Buffer, "holdme (holdme.exe)");
  EXPECT_EQ(holders.LockedFiles.size(), 1u) << "the running executable, not the free file";
  if (!holders.LockedFiles.empty()) {
    EXPECT_STREQ(holders.LockedFiles[0].Buffer, Image.c_str());
  }
  EXPECT_TRUE(OSYS::ProgramRunning(holders.Programs[0].Id));

  EXPECT_TRUE(SETUP::CloseHolders(holders).empty()) << "closed on WM_CLOSE";
  EXPECT_FALSE(OSYS::ProgramRunning(holders.Programs[0].Id));
  EXPECT_FALSE(SETUP::FindHolders(STRING(Folder.c_str()), {STRING(Image.c_str())}).Any()) << "nothing holds it now";

  // The same folder spelled with other case and a trailing separator.
  std::string spelled = Folder + "\\";
  for (char& c : spelled) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  holders = Start(nullptr);
  ASSERT_EQ(holders.Programs.size(), 1u);
  EXPECT_EQ(OSYS::ProgramsHolding(spelled.c_str(), {}).size(), 1u);
  EXPECT_TRUE(OSYS::ProgramsHolding((Folder + "2").c_str(), {}).empty()) << "a sibling whose name begins alike";
  EXPECT_TRUE(OSYS::ProgramsHolding(Folder.c_str(), {}, {holders.Programs[0].Id}).empty()) << "ignored";
}

TEST_F(HeldProduct, AProgramStillStartingIsAskedAgainThroughTheWindowItMakesLater) {
  SETUP::HOLDERS holders = Start("late");
  ASSERT_EQ(holders.Programs.size(), 1u);
  EXPECT_TRUE(SETUP::CloseHolders(holders).empty()) << "its helper window ignores WM_CLOSE, its main window does not";
  EXPECT_FALSE(OSYS::ProgramRunning(holders.Programs[0].Id));
}

TEST_F(HeldProduct, AProgramThatStaysIsNamedAndEndedOnlyWhenAsked) {
  SETUP::HOLDERS holders = Start("stubborn");
  ASSERT_EQ(holders.Programs.size(), 1u);
  std::vector<OSYS::RUNNINGPROGRAM> staying = OSYS::AskProgramsToClose(holders.Programs, 1000);
  ASSERT_EQ(staying.size(), 1u);
  EXPECT_EQ(staying[0].Id, holders.Programs[0].Id);
  EXPECT_TRUE(OSYS::ProgramRunning(staying[0].Id)) << "asking does not end it";
  EXPECT_TRUE(OSYS::EndProgram(staying[0].Id, 5000));
  EXPECT_FALSE(OSYS::ProgramRunning(staying[0].Id));
}

// A large product is checked in two halves at once: a held file in each
// half is found, in the product's order, and no free file is taken for held.
TEST_F(HeldProduct, HeldFilesOfALargeProductAreFoundInBothHalvesInOrder) {
  std::vector<STRING> files;
  for (int i = 0; i < 600; ++i) {
    std::string file = Folder + "\\file" + std::to_string(i) + ".txt";
    testsupport::WriteFile(file, "x");
    files.emplace_back(file.c_str());
  }
  OSYS::File::Handle early = OSYS::File::Open(files[7].Buffer, OSYS::File::Access::Read, OSYS::File::Share::Read);
  OSYS::File::Handle late = OSYS::File::Open(files[590].Buffer, OSYS::File::Access::Read, OSYS::File::Share::Read);
  ASSERT_NE(early, nullptr);
  ASSERT_NE(late, nullptr);
  SETUP::HOLDERS holders = SETUP::FindHolders(STRING(Folder.c_str()), files);
  OSYS::File::Close(early);
  OSYS::File::Close(late);
  ASSERT_EQ(holders.LockedFiles.size(), 2u);
  EXPECT_STREQ(holders.LockedFiles[0].Buffer, files[7].Buffer);
  EXPECT_STREQ(holders.LockedFiles[1].Buffer, files[590].Buffer);
  EXPECT_FALSE(SETUP::FindHolders(STRING(Folder.c_str()), files).Any()) << "nothing holds them now";
}

TEST(HoldersMutex, OneSetupOfAProductAtATime) {
  EXPECT_TRUE(SETUP::HoldProductMutex(STRING("HoldersTest\\Product")));
  EXPECT_FALSE(SETUP::HoldProductMutex(STRING("HoldersTest\\Product"))) << "held already";
  EXPECT_TRUE(SETUP::HoldProductMutex(STRING("HoldersTest\\Other")));
}

#endif

}  // namespace
