// The copy worker's work after the archives and the driver's clean-up, with
// the failures the file-system and registry seams make: a failed CopyToDest
// copy is still listed, a value of the uninstall record that cannot be
// written leaves the others written, a file that cannot be deleted leaves
// the others deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "osys/file.h"
#include "osys/osys.h"
#include "osys/registry.h"
#include "setup/install/copysteps.h"
#include "setup/install/installstate.h"
#include "setup/setupcfg.h"
#include "setup/uninstallrecord.h"
#include "tests/foundation/support.h"

namespace {

// Source is the current directory, so bare CopyToDest names are found there, and InstallDir points
// at Destination; SetupCfg is emptied in both SetUp and TearDown.
class CopySteps : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    Source = In("source");
    Destination = In("destination");
    std::filesystem::create_directories(Source);
    std::filesystem::create_directories(Destination);
    Previous = std::filesystem::current_path();
    std::filesystem::current_path(Source);
    SetupCfg = STRINGARRAY();
    InstallDir = STRING(Destination.c_str());
  }
  void TearDown() override {
    // Zero turns both seams off, so an unused failure cannot reach the next test.
    OSYS::File::FailNthCall(0, 0);
    OSYS::Registry::FailNthCall(0, 0);
    std::filesystem::current_path(Previous);
    SetupCfg = STRINGARRAY();
  }
  bool InDestination(const char* name) const { return std::filesystem::exists(testsupport::PathIn(Destination, name)); }

  std::string Source;
  std::string Destination;
  std::filesystem::path Previous;
};

// Call 1 of the file seam is a.dll's copy; it fails with access denied, yet a.dll is still added
// after readme.txt, and b.dll is copied.
TEST_F(CopySteps, AFailedCopyToDestCopyIsStillListedAndTheNextIsCopied) {
  testsupport::WriteFile(testsupport::PathIn(Source, "a.dll"), "a");
  testsupport::WriteFile(testsupport::PathIn(Source, "b.dll"), "b");
  SetupCfg.Value("CopyToDest") = STRING("a.dll|b.dll");
  OSYS::File::FailNthCall(1, OSYS::ErrorAccessDenied);
  INSTALLEDFILES files;
  files.AddMember("readme.txt");
  SETUP::CopyFilesToDest(files);
  EXPECT_STREQ(files.Text().Buffer, "readme.txt|a.dll|b.dll");
  EXPECT_FALSE(InDestination("a.dll"));
  EXPECT_EQ(testsupport::ReadFile(testsupport::PathIn(Destination, "b.dll")), "b");
}

// Fails the write of DisplayName; the call reports failure, but every later value is still
// written.
TEST_F(CopySteps, AValueOfTheRecordThatCannotBeWrittenLeavesTheOthersWritten) {
  const char* key = "KitCopyStepsTest";
  SetupCfg.Value("IniKey") = STRING(key);
  SetupCfg.Value("AppName") = STRING("Quillpad");
  SetupCfg.Value("AppVersion") = STRING("2.10");
  INSTALLEDFILES files;
  files.AddMember("a.txt");
  // Call 1 opens the key, call 2 writes the first value (DisplayName).
  OSYS::Registry::FailNthCall(2, OSYS::ErrorAccessDenied);
  EXPECT_FALSE(SETUP::WriteUninstallRecord(files));
  OSYS::Registry::FailNthCall(0, 0);

  // The values are read back from the real key under LocalMachine; the test ends by deleting that
  // key through its parent.
  REGISTRY record(key, UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine);
  EXPECT_EQ(record.ReadString("DisplayName").Buffer, nullptr);
  EXPECT_STREQ(record.ReadString("AppName").Buffer, "Quillpad");
  EXPECT_STREQ(record.ReadString("UninstallFiles").Buffer, "a.txt");
  EXPECT_STREQ(record.ReadString("UninstallPath").Buffer, Destination.c_str());
  record.Close();
  REGISTRY parent("", UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine);
  EXPECT_TRUE(parent.Delete(key));
}

// missing.tmp is in the list but does not exist; call 2 of the seam, b.tmp's delete, fails with a
// sharing violation, and only b.tmp is left.
TEST_F(CopySteps, AFileThatCannotBeDeletedLeavesTheOthersDeleted) {
  for (const char* name : {"a.tmp", "b.tmp", "c.tmp"}) testsupport::WriteFile(testsupport::PathIn(Destination, name), "x");
  SetupCfg.Value("DeleteAfterExtract") = STRING("a.tmp|b.tmp|missing.tmp|c.tmp");
  OSYS::File::FailNthCall(2, OSYS::ErrorSharingViolation);
  SETUP::DeleteAfterExtract();
  EXPECT_FALSE(InDestination("a.tmp"));
  EXPECT_TRUE(InDestination("b.tmp"));
  EXPECT_FALSE(InDestination("c.tmp"));
}

}  // namespace
