// Joining and splitting paths, DirectoryOf, and MakePath with good and bad
// paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "osys/file.h"
#include "osys/paths.h"
#include "osys/platform.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"

namespace {

// Converts a STRING to std::string for comparing; a null buffer becomes the marker "<null>",
// because a null pointer must not reach the std::string constructor, and the marker then shows in
// the failure message.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

// The text with every "\\" as the platform's separator.
std::string Native(std::string path) {
  // Works on the copy taken by value, so the literal test paths can be written with backslashes
  // and still match on the running platform.
  for (char& c : path)
    if (c == '\\') c = OSYS::Platform::PathSeparator();
  return path;
}

// The current directory as text; the tests build from it what an empty or relative path is
// expected to resolve to.
std::string Current() { return Text(OSYS::CurrentDirectory()); }

// PathsAtTheLengthLimit counts full paths of files in nested folders in this result, so it relies
// on the final true of ListFiles reaching below the top level; each DYNARRAY item is read back as
// a STRING.
std::vector<std::string> Listing(const std::string& directory) {
  DYNARRAY list;
  OSYS::ListFiles(directory.c_str(), "*.*", &list, true);
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(Text(*list.ItemAt(i)));
  return items;
}

TEST(Paths, JoinPath) {
  // A trailing separator on the directory is not doubled: both forms give a single separator
  // before the name.
  EXPECT_EQ(Text(OSYS::JoinPath(Native("C:\\x\\").c_str(), "a.txt")), Native("C:\\x\\a.txt"));
  EXPECT_EQ(Text(OSYS::JoinPath(Native("C:\\x").c_str(), "a.txt")), Native("C:\\x\\a.txt"));
  std::string current = Current();
  ASSERT_FALSE(current.empty());
  // Expected result for an empty directory: the current directory plus a separator unless it
  // already ends in one, e.g. "C:\\" stays as it is while "C:\\work" gains one.
  std::string inCurrent = current + (current.back() == OSYS::Platform::PathSeparator() ? "" : Native("\\")) + "a.txt";
  EXPECT_EQ(Text(OSYS::JoinPath("", "a.txt")), inCurrent) << "an empty directory is the current one";
  // A null directory is handled the same as an empty one.
  EXPECT_EQ(Text(OSYS::JoinPath(nullptr, "a.txt")), inCurrent);
}

TEST(Paths, SplittingAtEverySeparator) {
  struct CASE {
    const char* Path;
    const char* Dir;
    const char* Name;
  };
  // Both '/' and '\\' split, at the last one found; a bare name gets ".", a trailing separator
  // gives an empty name, and the separator or drive colon at the split is dropped from the
  // directory, so "C:file.txt" gives "C".
  const CASE cases[] = {
      {"setup.exe", ".", "setup.exe"},
      {"C:\\setup.exe", "C:", "setup.exe"},
      {"a/b\\c.txt", "a/b", "c.txt"},
      {"C:file.txt", "C", "file.txt"},
      {"C:\\x\\", "C:\\x", ""},
      {"", ".", ""},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Text(OSYS::DirPart(c.Path)), c.Dir) << c.Path;
    EXPECT_EQ(Text(OSYS::NamePart(c.Path)), c.Name) << c.Path;
  }
  // NamePart of null yields a null buffer, not an empty string.
  EXPECT_EQ(OSYS::NamePart(nullptr).Buffer, nullptr);
}

TEST(Paths, DirectoryOf) {
  std::string current = Current();
  // At least two characters are needed because the first two are taken as the drive, e.g. "C:"
  // from "C:\\work".
  ASSERT_GE(current.size(), 2u);
  std::string drive = current.substr(0, 2);
  // The directory expected for a bare name drops a trailing backslash except on a three-character
  // root: "C:\\work\\" becomes "C:\\work", while "C:\\" keeps it.
  std::string currentWithout = current.size() != 3 && current.back() == '\\' ? current.substr(0, current.size() - 1)
                                                                              : current;
  struct CASE {
    const char* Path;
    std::string Expected;
  };
  // Unlike DirPart, DirectoryOf keeps a root separator ("C:\\"), keeps a trailing '/' and the
  // drive colon, and resolves rooted and relative paths on the current drive, so "x\\y.exe" gives
  // the drive directly followed by "x".
  const CASE cases[] = {
      {"C:\\setup.exe", "C:\\"},
      {"C:\\x\\y\\setup.exe", "C:\\x\\y"},
      {"C:/x/setup.exe", "C:/x/"},
      {"C:setup.exe", "C:"},
      {"\\x\\y.exe", drive + "\\x"},
      {"x\\y.exe", drive + "x"},
      {"setup.exe", currentWithout},
  };
  for (const CASE& c : cases) EXPECT_EQ(Text(OSYS::DirectoryOf(c.Path)), c.Expected) << c.Path;
}

// A path of exactly length characters below the root, made of parts of at
// most 100 characters.
std::string PathOfLength(const std::string& root, size_t length, char separator = OSYS::Platform::PathSeparator()) {
  // Each round adds a separator and up to 100 'd's, at least one so the loop always grows; substr
  // cuts any overshoot, so a path that the separator alone brought to length ends in that
  // separator. E.g. "C:\\long" (7 characters) to 300: parts of 100, 100 and 90 reach exactly 300.
  std::string path = root;
  while (path.size() < length) {
    path += separator;
    size_t part = std::min<size_t>(100, length - path.size());
    if (part == 0) part = 1;
    path.append(part, 'd');
  }
  return path.substr(0, length);
}

TEST(Paths, LongPathsSplitWithoutLimit) {
  // A 300-character directory plus a name; the expected directory is everything before the last
  // backslash.
  std::string path = PathOfLength("C:\\long", 300, '\\') + "\\name.txt";
  std::string directory = path.substr(0, path.rfind('\\'));
  EXPECT_EQ(Text(OSYS::DirPart(path.c_str())), directory);
  EXPECT_EQ(Text(OSYS::NamePart(path.c_str())), "name.txt");
  EXPECT_EQ(Text(OSYS::DirectoryOf(path.c_str())), directory) << "a directory part beyond 256 characters is whole";
}

TEST(Paths, MakePathCreatesEveryMissingPart) {
  // Three levels below a fresh scratch folder, none of which exist yet.
  std::string root = testsupport::ScratchDirectory("makepath");
  std::string deep = root + Native("\\a\\b\\c");
  EXPECT_TRUE(OSYS::MakePath(deep.c_str()));
  EXPECT_TRUE(OSYS::File::IsDirectory((root + Native("\\a\\b")).c_str()));
  EXPECT_TRUE(OSYS::File::IsDirectory(deep.c_str()));
  // Calling again on an existing path still succeeds, with or without a trailing separator.
  EXPECT_TRUE(OSYS::MakePath(deep.c_str())) << "an existing path";
  EXPECT_TRUE(OSYS::MakePath((deep + Native("\\")).c_str())) << "with a trailing separator";

  std::string file = root + Native("\\file.txt");
  testsupport::WriteFile(file, "x");
  // A regular file where a directory must go makes MakePath fail, as do empty and null paths.
  EXPECT_FALSE(OSYS::MakePath((file + Native("\\sub")).c_str())) << "a file in the way";
  EXPECT_FALSE(OSYS::MakePath(""));
  EXPECT_FALSE(OSYS::MakePath(nullptr));
  OSYS::DeleteTree(root.c_str(), "*.*", true);
}

// Paths around the platform's length limit: the result says whether the
// directory is there, what is there is listed whole, and deleting the tree
// takes every file it could list.
TEST(Paths, PathsAtTheLengthLimit) {
  std::string root = testsupport::ScratchDirectory("limit");
  // 259 and 260 sit at the classic MAX_PATH of 260 and 300 lies beyond it; the length counts the
  // whole path including the scratch root.
  for (size_t length : {259u, 260u, 300u}) {
    // Each length gets its own top folder, e.g. "L259", so the three paths share nothing below the
    // root.
    std::string path = PathOfLength(root + Native("\\L") + std::to_string(length), length);
    ASSERT_EQ(path.size(), length);
    bool made = OSYS::MakePath(path.c_str());
    // Either outcome is allowed, but the result must agree with whether the directory really
    // exists.
    EXPECT_EQ(made, OSYS::File::IsDirectory(path.c_str())) << length;
    if (!made) continue;
    std::string file = Text(OSYS::JoinPath(path.c_str(), "f.txt"));
    // Opening for writing and closing at once leaves an empty file.
    OSYS::File::Close(OSYS::File::Open(file.c_str(), OSYS::File::Access::Write));
    std::vector<std::string> listed = Listing(root);
    // A file that exists must be listed exactly once, and one that does not must not be listed.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), file), OSYS::File::Exists(file.c_str()) ? 1 : 0) << length;
  }
  // Unlike the loop, which accepts a failure, this requires the 300-character path to exist.
  EXPECT_TRUE(OSYS::File::IsDirectory(PathOfLength(root + Native("\\L300"), 300).c_str()))
      << "a path of 300 characters is reached (on Windows through the long form)";
  std::vector<std::string> listed = Listing(root);
  // The listing is taken before deleting, so each file it found can be checked as gone; folders
  // are skipped, the final check covers the root.
  OSYS::DeleteTree(root.c_str(), "*.*", true);
  for (const std::string& entry : listed) {
    if (!OSYS::File::IsDirectory(entry.c_str())) {
      EXPECT_FALSE(OSYS::File::Exists(entry.c_str())) << entry;
    }
  }
  EXPECT_FALSE(OSYS::File::Exists(root.c_str())) << "the whole tree is deleted";
}

#ifdef _WIN32
TEST(Paths, NamesWindowsForbids) {
  std::string root = testsupport::ScratchDirectory("forbidden");
  // Characters Windows forbids in names; each must make MakePath fail and leave nothing at the
  // deeper path.
  for (const char* name : {"a<b", "a>b", "a|b", "a\"b", "a*b", "a?b"}) {
    std::string path = root + "\\" + name + "\\sub";
    EXPECT_FALSE(OSYS::MakePath(path.c_str())) << name;
    EXPECT_FALSE(OSYS::File::Exists(path.c_str())) << name;
  }
  OSYS::DeleteTree(root.c_str(), "*.*", true);
}
#endif

}  // namespace
