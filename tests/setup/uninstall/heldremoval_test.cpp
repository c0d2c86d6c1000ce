// What the second pass deletes after the first pass has ended: only the very
// files it held (and their folders when empty), never what a newer install
// put in their place; what it cannot hold is counted before the hand-back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "foundation/dynarray.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "setup/uninstall/removal.h"
#include "tests/foundation/support.h"

namespace {

using testsupport::PathIn;

class HeldRemoval : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    Folder = In("Quillpad");
    ASSERT_TRUE(OSYS::MakePath(Folder.c_str()));
    for (const char* name : {"setup.exe", "setupenglish.dll"}) {
      testsupport::WriteFile(PathIn(Folder, name), "first pass");
      Held.Add(STRING(PathIn(Folder, name).c_str()));
      Outcome.Deferred.push_back({SETUP::REMOVALSTEP::DeleteFile, STRING(PathIn(Folder, name).c_str()), {}, {}, 0, STRING(Folder.c_str()), false});
    }
  }
  void PutOff(SETUP::REMOVALSTEP step, const std::string& path) {
    Outcome.Deferred.push_back({step, STRING(path.c_str()), {}, {}, 0, STRING(Folder.c_str()), false});
  }
  std::string Folder;
  DYNARRAY Held;
  SETUP::REMOVALOUTCOME Outcome;
};

TEST_F(HeldRemoval, OnlyTheVeryFilesHeldGoAndTheFolderWhenEmpty) {
  PutOff(SETUP::REMOVALSTEP::RemoveFolder, Folder);
  SETUP::HELDREMOVAL holds = SETUP::HoldWhatWasHeld(Outcome, Held);
  EXPECT_EQ(holds.Left, 0);
  ASSERT_EQ(holds.Files.size(), 2u);
  ASSERT_EQ(holds.Folders.size(), 1u);
  std::string library = PathIn(Folder, "setupenglish.dll");
  std::string newer = In("newer.dll");
  testsupport::WriteFile(newer, "newer install");
  EXPECT_FALSE(::MoveFileExA(newer.c_str(), library.c_str(), MOVEFILE_REPLACE_EXISTING)) << "held: not replaced";
  EXPECT_FALSE(::DeleteFileA(library.c_str())) << "held: not deleted";

  // A newer install puts its own library there the moment it is let go.
  holds.Files[1].Close();
  ASSERT_TRUE(::DeleteFileA(library.c_str()));
  ASSERT_TRUE(::MoveFileExA(newer.c_str(), library.c_str(), 0));
  EXPECT_EQ(SETUP::RemoveWhatWasHeld(holds), 0);
  EXPECT_FALSE(OSYS::File::Exists(PathIn(Folder, "setup.exe").c_str())) << "the held file went";
  EXPECT_EQ(testsupport::ReadFile(library), "newer install") << "another file in its place stays";
  EXPECT_TRUE(OSYS::File::IsDirectory(Folder.c_str())) << "a folder holding a newer file stays";
}

TEST_F(HeldRemoval, ATreeHoldingMoreThanTheHeldFilesIsCountedBeforeTheHandBack) {
  PutOff(SETUP::REMOVALSTEP::DeleteTree, Folder);
  SETUP::HELDREMOVAL clean = SETUP::HoldWhatWasHeld(Outcome, Held);
  EXPECT_EQ(clean.Left, 0);
  clean = SETUP::HELDREMOVAL();
  testsupport::WriteFile(PathIn(Folder, "in-use.log"), "stays");
  SETUP::HELDREMOVAL holds = SETUP::HoldWhatWasHeld(Outcome, Held);
  EXPECT_EQ(holds.Left, 1);
  EXPECT_EQ(SETUP::RemoveWhatWasHeld(holds), 0);
  EXPECT_TRUE(OSYS::File::Exists(PathIn(Folder, "in-use.log").c_str()));
  EXPECT_TRUE(OSYS::File::IsDirectory(Folder.c_str()));
}

}  // namespace
