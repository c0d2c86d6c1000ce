// What a path reaches, from its text: normal form, roots, full paths, one
// folder inside another; and DeleteTree refusing every root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <string>

#include "osys/filesystem.h"
#include "osys/pathcheck.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"

namespace {

std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

TEST(PathCheck, NormalPathResolvesLevelsAndKeepsTheRoot) {
  struct {
    const char* path;
    const char* normal;
  } cases[] = {
      {"c:/x/./y/../z/", "c:\\x\\z"},
      {"C:\\..", "C:\\"},
      {"C:\\x\\..\\..\\..\\y", "C:\\y"},
      {"C:", "C:"},
      {"C:x\\..", "C:"},
      {"\\", "\\"},
      {"/tmp//a/", "\\tmp\\a"},
      {"\\\\server\\share\\dir\\", "\\\\server\\share\\dir"},
      {"//server/share/../x", "\\\\server\\share\\x"},
      {"\\\\?\\C:\\Program Files", "C:\\Program Files"},
      {"\\\\?\\UNC\\server\\share\\a", "\\\\server\\share\\a"},
      {"a\\..\\..\\b", "..\\b"},
      {".", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(OSYS::NormalPath(c.path)), c.normal) << c.path;
  EXPECT_EQ(Text(OSYS::NormalPath(nullptr)), "");
}

TEST(PathCheck, DriveRootsAreKnownInEveryForm) {
  for (const char* root : {"X:", "x:\\", "X:/", "X:\\\\", "\\", "/", "\\\\server\\share", "\\\\server\\share\\",
                           "//server/share", "\\\\server", "C:\\x\\..", "C:\\.\\", "\\\\?\\C:\\", "\\\\.\\D:"})
    EXPECT_TRUE(OSYS::IsDriveRoot(root)) << root;
  for (const char* folder : {"X:\\a", "\\a", "\\\\server\\share\\a", "a", ".", "", "C:\\x\\..\\y"})
    EXPECT_FALSE(OSYS::IsDriveRoot(folder)) << folder;
  EXPECT_FALSE(OSYS::IsDriveRoot(nullptr));
}

TEST(PathCheck, FullPathsBeginAtARoot) {
  for (const char* full : {"C:\\a", "c:/", "\\a", "\\\\server\\share\\a"}) EXPECT_TRUE(OSYS::IsFullPath(full)) << full;
  for (const char* relative : {"C:a", "C:", "a\\b", ".", "", "..\\a"})
    EXPECT_FALSE(OSYS::IsFullPath(relative)) << relative;
}

TEST(PathCheck, InsideComparesWholeLevelsWithoutCase) {
  struct {
    const char* path;
    const char* folder;
    bool inside;
  } cases[] = {
      {"C:\\Users\\me", "c:/users/", true},
      {"C:\\Users", "C:\\Users", true},
      {"C:\\Users2", "C:\\Users", false},
      {"C:\\Users\\..\\Windows", "C:\\Users", false},
      {"C:\\Windows\\System32", "C:\\", true},
      {"D:\\Windows", "C:\\Windows", false},
      {"\\\\srv\\share\\a", "\\\\srv\\share", true},
      {"\\\\srv\\shared", "\\\\srv\\share", false},
      {"C:\\a", "", false},
      {"", "C:\\a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(OSYS::IsSameOrInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  EXPECT_FALSE(OSYS::IsSameOrInside(nullptr, "C:\\"));
}

// Any file-system call while a root is being "deleted" ends the test
// process before the call is made: a broken refusal must not reach a disk.
void StopAtFirstCall(const char* call, const char* path) {
  std::fprintf(stderr, "DeleteTree reached the disk: %s %s\n", call, path);
  std::fflush(stderr);
  std::_Exit(3);
}

TEST(PathCheck, DeleteTreeRefusesEveryRootWithoutTouchingTheDisk) {
  std::string scratch = testsupport::ScratchDirectory("pathcheck");
  std::string climbing = scratch;
  for (int level = 0; level < 40; ++level) climbing += "\\..";
  OSYS::FileSystem::WATCHER previous = OSYS::FileSystem::WatchCalls(StopAtFirstCall);
  for (const char* root : {"Q:", "Q:\\", "Q:/", "\\", "/", "\\\\server\\share", "\\\\server\\share\\", "\\\\?\\Q:\\",
                           climbing.c_str()})
    EXPECT_EQ(OSYS::DeleteTree(root, "*.*", true), 0) << root;
  OSYS::FileSystem::WatchCalls(previous);
}

TEST(PathCheck, DeleteTreeStillTakesAFolderNamedWithLevelsThatClimb) {
  std::string scratch = testsupport::ScratchDirectory("pathcheck-climb");
  std::string d = testsupport::PathIn(scratch, "D");
  ASSERT_TRUE(OSYS::MakePath(testsupport::PathIn(d, "sub").c_str()));
  ASSERT_TRUE(OSYS::MakePath(testsupport::PathIn(scratch, "other").c_str()));
  testsupport::WriteFile(testsupport::PathIn(d, "a.txt"), "a");
  std::string roundabout = testsupport::PathIn(testsupport::PathIn(testsupport::PathIn(scratch, "other"), ".."), "D");
  EXPECT_EQ(OSYS::DeleteTree(roundabout.c_str(), "*.*", true), 2);
  EXPECT_FALSE(OSYS::FileExists(d.c_str()));
  EXPECT_TRUE(OSYS::IsDirectory(scratch.c_str()));
}

}  // namespace
