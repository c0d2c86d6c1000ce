// What a path reaches, from its text: normal form, roots, full paths, one
// folder inside another; and DeleteTree refusing every root.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "osys/file.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"

namespace {

// A scratch folder by its full path: under Wine the build's own folder
// ("/work/...") is a root-relative path, which no tree deletion takes.
std::string FullScratch(const std::string& name) {
  // absolute() turns the scratch folder into a full path, which DeleteTree accepts.
  return std::filesystem::absolute(testsupport::ScratchDirectory(name)).string();
}

// A null Buffer becomes "<null>", so a null result is told apart from an empty one.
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
  // A null path gives an empty text rather than a null Buffer.
  EXPECT_EQ(Text(OSYS::NormalPath(nullptr)), "");
}

TEST(PathCheck, DriveRootsAreKnownInEveryForm) {
  for (const char* root : {"X:", "x:\\", "X:/", "X:\\\\", "\\", "/", "\\\\server\\share", "\\\\server\\share\\",
                           "//server/share", "\\\\server", "C:\\x\\..", "C:\\.\\", "\\\\?\\C:\\", "\\\\.\\D:"})
    EXPECT_TRUE(OSYS::IsDriveRoot(root)) << root;
  // "C:\x\..\y" still names the folder y once the ".." is resolved, so it is not a root.
  for (const char* folder : {"X:\\a", "\\a", "\\\\server\\share\\a", "a", ".", "", "C:\\x\\..\\y"})
    EXPECT_FALSE(OSYS::IsDriveRoot(folder)) << folder;
  EXPECT_FALSE(OSYS::IsDriveRoot(nullptr));
}

// A full path starts with a drive and a separator, a separator, or a UNC share; "C:a" is relative
// to the drive's current folder.
TEST(PathCheck, FullPathsBeginAtARoot) {
  for (const char* full : {"C:\\a", "c:/", "\\a", "\\\\server\\share\\a"}) EXPECT_TRUE(OSYS::IsFullPath(full)) << full;
  for (const char* relative : {"C:a", "C:", "a\\b", ".", "", "..\\a"})
    EXPECT_FALSE(OSYS::IsFullPath(relative)) << relative;
}

// A whole level must match: "Users2" is not inside "Users". Paths are resolved before comparing,
// case is ignored, and an empty path or folder is never inside.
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
  // std::_Exit does not flush stdio, so stderr is flushed by hand first to keep the message.
  std::fprintf(stderr, "DeleteTree reached the disk: %s %s\n", call, path);
  std::fflush(stderr);
  std::_Exit(3);
}

TEST(PathCheck, DeleteTreeRefusesEveryRootWithoutTouchingTheDisk) {
  std::string scratch = FullScratch("pathcheck");
  std::string climbing = scratch;
  // Forty ".." levels climb past every level of the scratch path (if it has fewer than 40), so the
  // text resolves to a drive root.
  for (int level = 0; level < 40; ++level) climbing += "\\..";
  // The watcher is in place before any deletion, so any file-system call ends the process with
  // code 3 and the test fails.
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls(StopAtFirstCall);
  for (const char* root : {"Q:", "Q:\\", "Q:/", "\\", "/", "\\\\server\\share", "\\\\server\\share\\", "\\\\?\\Q:\\",
                           climbing.c_str()})
    EXPECT_EQ(OSYS::DeleteTree(root, "*.*", true), 0) << root;
  OSYS::File::WatchCalls(previous);
}

TEST(PathCheck, DrivePathsBeginWithADriveAndItsSeparator) {
  for (const char* drive : {"C:\\", "c:/x", "\\\\?\\C:\\x", "C:\\Program Files\\a.b"}) EXPECT_TRUE(OSYS::IsDrivePath(drive)) << drive;
  for (const char* other : {"\\x", "/x", "C:x", "C:", "\\??\\C:\\", "\\\\.\\C:\\", "\\\\localhost\\C$\\x", "C:\\x:s",
                            "C:\\*", "C:\\a?", "x", ""})
    EXPECT_FALSE(OSYS::IsDrivePath(other)) << other;
  EXPECT_FALSE(OSYS::IsDrivePath(nullptr));
}

#ifdef _WIN32
std::string ShortName(const std::string& path) {
  char buffer[MAX_PATH];
  DWORD n = ::GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
  // The result is empty when the call fails or the short name does not fit; a return of sizeof
  // buffer or more is the size the call would need.
  return n > 0 && n < sizeof buffer ? std::string(buffer) : std::string();
}

std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string text;
  // The folder is turned into ANSI text, and the result stays empty on any failure; path is freed
  // either way.
  if (SUCCEEDED(::SHGetKnownFolderPath(id, 0, nullptr, &path))) {
    char buffer[MAX_PATH * 2];
    if (::WideCharToMultiByte(CP_ACP, 0, path, -1, buffer, sizeof buffer, nullptr, nullptr) > 0) text = buffer;
  }
  ::CoTaskMemFree(path);
  return text;
}

// Every spelling of one folder resolves to the same; what is not a full
// local path resolves to nothing.
TEST(PathIdentity, EverySpellingOfAFolderResolvesToTheSame) {
  std::string scratch = FullScratch("identity");
  std::string folder = testsupport::PathIn(scratch, "Long Folder \xC4pfel");  // Ä in the ANSI code page
  ASSERT_TRUE(OSYS::MakePath(folder.c_str()));
  std::string resolved = Text(OSYS::ResolvedPath(folder.c_str()));
  ASSERT_NE(resolved, "<null>");
  std::string shortName = ShortName(folder);
  // This spelling differs from folder only in letter case, including in the non-ASCII letter.
  std::string lower = testsupport::PathIn(scratch, "LONG folder \xE4PFEL");  // ä
  for (const std::string& spelling : {folder + ".", folder + " . ", folder + "\\", "\\\\?\\" + folder, lower, shortName,
                                      testsupport::PathIn(testsupport::PathIn(folder, "x"), "..")}) {
    if (spelling.empty()) continue;
    EXPECT_EQ(Text(OSYS::ResolvedPath(spelling.c_str())), resolved) << spelling;
    EXPECT_EQ(Text(OSYS::FinalPath(spelling.c_str())), resolved) << spelling;
  }
  EXPECT_FALSE(shortName.empty()) << "the system gives short names";
  std::string missing = testsupport::PathIn(folder, "not there.");
  // The missing level loses its trailing dot and is added after the resolved folder: "...\not
  // there".
  EXPECT_EQ(Text(OSYS::ResolvedPath(missing.c_str())), resolved + "\\not there") << "a missing level as the system cleans it";
  // Dropping the first two characters removes the drive and leaves a path relative to the current
  // drive's root.
  std::string noDrive = folder.substr(2);
  for (const std::string& other : {noDrive, "\\??\\" + folder, "\\\\.\\" + folder, std::string("\\\\localhost\\C$\\windows"),
                                   std::string("C:windows"), std::string("windows"), folder + ":stream"})
    EXPECT_EQ(Text(OSYS::ResolvedPath(other.c_str())), "<null>") << other;
}

TEST(PathIdentity, TheSystemsFoldersComeFromTheSystem) {
  testsupport::SetEnv("SystemRoot", "C:\\nowhere");
  testsupport::SetEnv("USERPROFILE", "C:\\nowhere");
  std::vector<OSYS::GUARDEDFOLDER> folders = OSYS::SystemFolders();
  // Puts back a SystemRoot value and removes USERPROFILE from this process once the list has been
  // read.
  testsupport::SetEnv("SystemRoot", "C:\\windows");
  testsupport::SetEnv("USERPROFILE", nullptr);
  // A folder counts as guarded when its FinalPath equals the Path of some entry in the list.
  auto guards = [&folders](const std::string& path) {
    STRING resolved = OSYS::FinalPath(path.c_str());
    for (const OSYS::GUARDEDFOLDER& f : folders)
      if (f.Path == resolved) return true;
    return false;
  };
  EXPECT_TRUE(guards(KnownFolder(FOLDERID_Windows)));
  EXPECT_TRUE(guards(KnownFolder(FOLDERID_ProgramFiles)));
  EXPECT_TRUE(guards(KnownFolder(FOLDERID_Profile)));
  EXPECT_TRUE(guards(KnownFolder(FOLDERID_UserProfiles)));
  EXPECT_FALSE(guards("C:\\nowhere"));
}

// DeleteTree refuses a guarded folder in any spelling before it reaches the
// disk: the watcher ends the test process at the first file-system call.
TEST(PathIdentity, DeleteTreeRefusesEverySpellingOfTheSystemsFolders) {
  std::string programFiles = KnownFolder(FOLDERID_ProgramFiles);
  std::string windows = KnownFolder(FOLDERID_Windows);
  std::string profile = KnownFolder(FOLDERID_Profile);
  ASSERT_FALSE(programFiles.empty() || windows.empty() || profile.empty());
  // The folder that holds the user's profile, found by cutting the profile path at its last
  // backslash.
  std::string profiles = profile.substr(0, profile.find_last_of('\\'));
  std::vector<std::string> spellings = {
      programFiles, ShortName(programFiles), programFiles + ".", programFiles + "  ", programFiles + ". .", "\\\\?\\" + programFiles,
      "\\??\\" + programFiles, programFiles.substr(2), "\\\\localhost\\C$" + programFiles.substr(2),
      "c" + programFiles.substr(1), programFiles + "\\Quillpad\\..", windows, windows + "\\.", ShortName(windows),
      profile, ShortName(profile), profiles, profiles + ".", "C:\\", "C:\\.", "C:", "\\", "C:windows", "windows"};
  // Index 9 is "c" plus the rest of the Program Files path; it is turned into an all-upper-case
  // spelling.
  for (char& c : spellings[9]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls(StopAtFirstCall);
  for (const std::string& spelling : spellings) {
    // Short names the system did not give are empty and are skipped.
    if (spelling.empty()) continue;
    EXPECT_EQ(OSYS::DeleteTree(spelling.c_str(), "*.*", true), 0) << spelling;
  }
  OSYS::File::WatchCalls(previous);
}
#endif

TEST(PathCheck, DeleteTreeStillTakesAFolderNamedWithLevelsThatClimb) {
  std::string scratch = FullScratch("pathcheck-climb");
  std::string d = testsupport::PathIn(scratch, "D");
  ASSERT_TRUE(OSYS::MakePath(testsupport::PathIn(d, "sub").c_str()));
  ASSERT_TRUE(OSYS::MakePath(testsupport::PathIn(scratch, "other").c_str()));
  testsupport::WriteFile(testsupport::PathIn(d, "a.txt"), "a");
  // "scratch\other\..\D" resolves to scratch\D, which is not a root, so the climbing ".." must not
  // make DeleteTree refuse it.
  std::string roundabout = testsupport::PathIn(testsupport::PathIn(testsupport::PathIn(scratch, "other"), ".."), "D");
  EXPECT_EQ(OSYS::DeleteTree(roundabout.c_str(), "*.*", true), 2);
  EXPECT_FALSE(OSYS::File::Exists(d.c_str()));
  // Only D goes; the scratch folder above the climb stays.
  EXPECT_TRUE(OSYS::File::IsDirectory(scratch.c_str()));
}

}  // namespace
