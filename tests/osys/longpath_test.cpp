// Paths longer than MAX_PATH (260): a tree more than 400 characters deep is
// made, written, copied, moved, listed and deleted through OSYS as a short
// one is. The product build reaches it through the system's long form.
#include <gtest/gtest.h>

#include <string>

#include "foundation/dynarray.h"
#include "osys/file.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"

namespace {

using namespace OSYS;
using testsupport::PathIn;

using LongPaths = testsupport::ScratchTest;

std::string ReadAll(const std::string& name) {
  File::Handle f = File::Open(name.c_str(), File::Access::Read);
  if (f == nullptr) return "<cannot open>";
  char buffer[64];
  int n = File::Read(f, buffer, sizeof buffer);
  File::Close(f);
  return n < 0 ? "<cannot read>" : std::string(buffer, static_cast<size_t>(n));
}

TEST_F(LongPaths, ATreePastMaxPathIsMadeUsedAndDeleted) {
  std::string top = In("long");
  std::string deep = top;
  for (int level = 0; level < 8; ++level) deep = PathIn(deep, std::string(50, static_cast<char>('a' + level)));
  ASSERT_GT(deep.size(), 400u);
  ASSERT_TRUE(MakePath(deep.c_str()));
  EXPECT_TRUE(File::IsDirectory(deep.c_str()));

  std::string file = PathIn(deep, "file.txt");
  File::Handle f = File::Open(file.c_str(), File::Access::Write);
  ASSERT_NE(f, nullptr) << GetLastError();
  EXPECT_TRUE(File::Write(f, "deep", 4));
  EXPECT_TRUE(File::Close(f));
  EXPECT_EQ(ReadAll(file), "deep");
  File::STATUS status{};
  EXPECT_TRUE(File::Status(file.c_str(), &status));
  EXPECT_EQ(status.Size, 4);

  std::string copy = PathIn(deep, "copy.txt");
  EXPECT_TRUE(File::CopyFileTo(file.c_str(), copy.c_str(), true));
  EXPECT_EQ(ReadAll(copy), "deep");
  std::string moved = PathIn(deep, "moved.txt");
  EXPECT_TRUE(File::MoveReplacing(copy.c_str(), moved.c_str()));
  EXPECT_FALSE(File::Exists(copy.c_str()));
  EXPECT_TRUE(File::SetAttributes(moved.c_str(), File::AttrReadOnly));
  EXPECT_NE(File::GetAttributes(moved.c_str()) & File::AttrReadOnly, 0u);

  // Past MAX_PATH too an entry goes only as what it is expected to be.
  EXPECT_FALSE(RemoveEntry(moved.c_str(), PathIn(deep, "other.txt").c_str(), false, true));
  EXPECT_FALSE(RemoveEntry(moved.c_str(), PathIn(top, "moved.txt").c_str(), false, true));
  EXPECT_TRUE(File::Exists(moved.c_str()));

  DYNARRAY list;
  EXPECT_EQ(ListFiles(top.c_str(), "*.*", &list, true), 10);  // 8 folders, 2 files
  EXPECT_EQ(DeleteTree(top.c_str(), "*.*", true), 9);  // the 8 folders and top
  EXPECT_FALSE(File::Exists(top.c_str()));
}

}  // namespace
