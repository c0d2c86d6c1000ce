// The file layer: open modes, reads, writes, 64-bit seeks, names and
// attributes, errors as error numbers, and the failure seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "osys/faultseam.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/platform.h"
#include "tests/foundation/support.h"

#ifdef _WIN32
#include "osys/registry.h"
#endif

namespace {

using namespace OSYS;
using testsupport::PathIn;

using FileLayer = testsupport::ScratchTest;

TEST_F(FileLayer, WriteAppendReadSeek) {
  std::string name = In("data.bin");
  File::Handle f = File::Open(name.c_str(), File::Access::Write);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(File::Write(f, "hello\r\n\x1a" "z", 9));
  EXPECT_EQ(File::Tell(f), 9);
  EXPECT_TRUE(File::Close(f));

  f = File::Open(name.c_str(), File::Access::Append);
  ASSERT_NE(f, nullptr);
  // Append mode places the position after the 9 bytes already there before anything is written.
  EXPECT_EQ(File::Tell(f), 9) << "appending starts at the end";
  ASSERT_TRUE(File::Write(f, "!", 1));
  File::Close(f);

  f = File::Open(name.c_str(), File::Access::Read);
  ASSERT_NE(f, nullptr);
  {
    // The handle is given to a CLOSER for this block, and no Close call follows for it.
    File::CLOSER closer(f);
    EXPECT_EQ(File::Size(f), 10);
    char buf[32] = {};
    // A 32-byte request returns only the 10 bytes present; the next read at the end returns 0, not
    // -1.
    EXPECT_EQ(File::Read(f, buf, sizeof buf), 10);
    EXPECT_EQ(std::memcmp(buf, "hello\r\n\x1az!", 10), 0) << "bytes go through unchanged";
    EXPECT_EQ(File::Read(f, buf, sizeof buf), 0);
    EXPECT_EQ(File::Seek(f, 2, File::Origin::Begin), 2);
    EXPECT_EQ(File::Read(f, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "llo");
    // Seek returns the new position: 1 before the end of a 10-byte file gives 9.
    EXPECT_EQ(File::Seek(f, -1, File::Origin::End), 9);
    // 5 << 30 is 5 GiB, beyond 32 bits; seeking there on a read handle succeeds and Tell reports
    // the same value.
    const std::int64_t far = 5LL << 30;
    EXPECT_EQ(File::Seek(f, far, File::Origin::Begin), far) << "positions beyond 4 GiB";
    EXPECT_EQ(File::Tell(f), far);
  }
#ifdef _WIN32
  {
    // Windows only: the reader shares only reading, so a second open for writing fails with a
    // sharing violation until the reader is closed.
    File::Handle reader = File::Open(name.c_str(), File::Access::Read, File::Share::Read);
    EXPECT_EQ(File::Open(name.c_str(), File::Access::Write), nullptr) << "a reader that denies writing";
    EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorSharingViolation);
    File::Close(reader);
  }
#endif

  // Reopening for Write cuts the 10-byte file to 0; the handle is not checked for null before Size
  // is called.
  f = File::Open(name.c_str(), File::Access::Write);
  EXPECT_EQ(File::Size(f), 0) << "writing truncates";
  File::Close(f);
}

TEST_F(FileLayer, FailuresGiveErrorNumbers) {
  OSYS::SetLastError(0);
  EXPECT_EQ(File::Open(In("missing.txt").c_str(), File::Access::Read), nullptr);
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorFileNotFound);
  // ERRORTEXT_LAST asks for the text of the error that was set last, which must not be the "<no
  // error>" placeholder.
  EXPECT_NE(std::string(OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer), "<no error>");

  // The separator follows the scratch folder's own style: "\\x.txt" if Dir contains a backslash,
  // "/x.txt" otherwise. A missing parent gives ErrorPathNotFound rather than ErrorFileNotFound.
  std::string nested = In("no-such-dir") + (Dir.find('\\') != std::string::npos ? "\\x.txt" : "/x.txt");
  EXPECT_EQ(File::Open(nested.c_str(), File::Access::Write), nullptr);
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorPathNotFound);

  EXPECT_FALSE(File::RemoveFile(In("missing.txt").c_str()));
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorFileNotFound);
  // Null names and handles fail without crashing: Open gives nullptr, Read and Seek give -1, Write
  // gives false, and Close of null gives true.
  EXPECT_EQ(File::Open(nullptr, File::Access::Read), nullptr);
  EXPECT_EQ(File::Read(nullptr, nullptr, 1), -1);
  EXPECT_FALSE(File::Write(nullptr, "x", 1));
  EXPECT_EQ(File::Seek(nullptr, 0, File::Origin::Begin), -1);
  EXPECT_TRUE(File::Close(nullptr));
}

TEST_F(FileLayer, DirectoriesAttributesAndTimes) {
  std::string sub = In("sub");
  EXPECT_FALSE(File::Exists(sub.c_str()));
  ASSERT_TRUE(File::MakeDirectory(sub.c_str()));
  EXPECT_TRUE(File::IsDirectory(sub.c_str()));
  // Making a folder that exists fails with ErrorAlreadyExists.
  EXPECT_FALSE(File::MakeDirectory(sub.c_str()));
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorAlreadyExists);

  std::string name = In("file.txt");
  testsupport::WriteFile(name, "abc");
  EXPECT_TRUE(File::Exists(name.c_str()));
  EXPECT_FALSE(File::IsDirectory(name.c_str()));
  EXPECT_EQ(File::GetAttributes(name.c_str()) & File::AttrReadOnly, 0u);
  ASSERT_TRUE(File::SetAttributes(name.c_str(), File::AttrReadOnly));
  EXPECT_NE(File::GetAttributes(name.c_str()) & File::AttrReadOnly, 0u);
  ASSERT_TRUE(File::SetAttributes(name.c_str(), File::AttrNormal));
  EXPECT_EQ(File::GetAttributes(name.c_str()) & File::AttrReadOnly, 0u);
  // A missing path gives AttrInvalid, not 0, so callers can tell it apart from a file with no
  // attributes.
  EXPECT_EQ(File::GetAttributes(In("missing").c_str()), File::AttrInvalid);

  // Only year, month, day, hour, minute and second are read back below; the zeros fill fields that
  // are not checked.
  LOCALTIME when{2003, 3, 13, 0, 10, 40, 58, 0};
  ASSERT_TRUE(File::SetModificationTime(name.c_str(), when));
  File::STATUS status{};
  ASSERT_TRUE(File::Status(name.c_str(), &status));
  EXPECT_EQ(status.Size, 3);
  // The modification time is turned back into local time, so this checks a round trip through the
  // stored time.
  OSYS::LOCALTIME back = OSYS::Platform::ToLocalTime(status.Modified);
  EXPECT_EQ(back.Year, 2003);
  EXPECT_EQ(back.Month, 3);
  EXPECT_EQ(back.Day, 13);
  EXPECT_EQ(back.Hour, 10);
  EXPECT_EQ(back.Minute, 40);
  EXPECT_EQ(back.Second, 58);

  EXPECT_TRUE(File::RemoveFile(name.c_str()));
  EXPECT_FALSE(File::Exists(name.c_str()));
}

TEST_F(FileLayer, TheNthCallFailsOnRequest) {
  std::string name = In("seam.txt");
  // Counting from here, Open is call 1, so the first Write, call 2, fails with ErrorDiskFull.
  File::FailNthCall(2, OSYS::ErrorDiskFull);
  File::Handle f = File::Open(name.c_str(), File::Access::Write);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(File::Write(f, "abc", 3));
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorDiskFull);
  EXPECT_TRUE(File::Write(f, "abc", 3)) << "only the nth call fails";
  File::Close(f);
  File::FailNthCall(1, OSYS::ErrorAccessDenied);
  File::FailNthCall(0, 0);
  f = File::Open(name.c_str(), File::Access::Read);
  EXPECT_NE(f, nullptr) << "0 switches the seam off";
  File::Close(f);
}

// Every call that reaches the disk passes the one watcher, by its Win32
// name, in order; seeking, sizing and closing do not.
TEST_F(FileLayer, TheWatcherSeesEveryDiskCall) {
  // It is static so the capture-free lambda can reach it; clear() empties anything left from an
  // earlier run of the test.
  static std::vector<std::string> seen;
  seen.clear();
  std::string name = In("watched.txt");
  std::string moved = In("moved.txt");
  std::string folder = In("folder");
  File::WATCHER previous = File::WatchCalls([](const char* call, const char*) { seen.push_back(call); });
  File::Handle f = File::Open(name.c_str(), File::Access::Write);
  File::Write(f, "abc", 3);
  File::Flush(f);
  File::Seek(f, 0, File::Origin::Begin);
  File::Close(f);
  File::SetAttributes(name.c_str(), File::AttrNormal);
  File::STATUS status{};
  File::Status(name.c_str(), &status);
  File::Move(name.c_str(), moved.c_str());
  File::MakeDirectory(folder.c_str());
  File::RemoveEmptyDirectory(folder.c_str());
  File::Exists(moved.c_str());
  File::RemoveFile(moved.c_str());
  File::WatchCalls(previous);
  // Seek and Close are missing from the list; Exists shows up as GetFileAttributesA, while Status
  // shows up as GetFileAttributesExA.
  EXPECT_EQ(seen, (std::vector<std::string>{"CreateFileA", "WriteFile", "FlushFileBuffers", "SetFileAttributesA",
                                            "GetFileAttributesExA", "MoveFileExA", "CreateDirectoryA",
                                            "RemoveDirectoryA", "GetFileAttributesA", "DeleteFileA"}));
}

// A move never replaces: the journal's backups rely on it.
TEST_F(FileLayer, MovingNeverReplacesAndKeepsTimesAndAttributes) {
  std::string from = In("from.txt");
  std::string to = In("to.txt");
  testsupport::WriteFile(from, "moving");
  testsupport::WriteFile(to, "staying");
  EXPECT_FALSE(File::Move(from.c_str(), to.c_str()));
  unsigned error = OSYS::GetLastError();
  // Either error number is accepted for a refused move onto an existing file, and both files keep
  // their contents.
  EXPECT_TRUE(error == OSYS::ErrorAlreadyExists || error == OSYS::ErrorFileExists) << error;
  EXPECT_EQ(testsupport::ReadFile(to), "staying");
  EXPECT_EQ(testsupport::ReadFile(from), "moving");

  File::STATUS before{};
  ASSERT_TRUE(File::Status(from.c_str(), &before));
  std::string free = In("free.txt");
  ASSERT_TRUE(File::Move(from.c_str(), free.c_str()));
  File::STATUS after{};
  ASSERT_TRUE(File::Status(free.c_str(), &after));
  EXPECT_FALSE(File::Exists(from.c_str()));
  EXPECT_EQ(testsupport::ReadFile(free), "moving");
  EXPECT_EQ(after.WriteTicks, before.WriteTicks);
  EXPECT_EQ(after.Attributes, before.Attributes);
  EXPECT_NE(after.WriteTicks, 0u);
}

// The calls a child makes before it is stopped; the third door call of the
// child ends it. In the product the second is a registry call: both seams
// count together.
void WriteTwiceStoppingAtTheThirdCall(const std::string& name) {
  long long before = OSYS::DoorCallsSoFar();
  // The third door call from now ends the process with exit code 77 before that call is made.
  OSYS::StopAtNthCall(3, 77);
  File::Handle f = File::Open(name.c_str(), File::Access::Write);  // 1
#ifdef _WIN32
  { REGISTRY key("DoorStop", "Software\\Korvex", REGISTRY::CurrentUser); }  // 2
#else
  File::Write(f, "", 0);  // 2
#endif
  // Exit code 5 instead of 77 shows the count was off by the time of the third call.
  if (OSYS::DoorCallsSoFar() != before + 2) std::_Exit(5);
  File::Write(f, "lost", 4);  // 3: the process ends before it is made
  // This is reached only when the stop did not happen; exit code 0 then fails EXPECT_EXIT.
  std::_Exit(0);
}

TEST_F(FileLayer, StoppingAtTheNthCallEndsTheProcessBeforeIt) {
  // The child runs this test again from its start, with a scratch folder of
  // its own: the parent's file name reaches it through its environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* inherited = std::getenv("DOOR_STOP_FILE");
  std::string name = inherited != nullptr ? inherited : In("stopped.txt");
  testsupport::SetEnv("DOOR_STOP_FILE", name.c_str());
  // 77 is the code given to StopAtNthCall; the empty pattern accepts any output on stderr.
  EXPECT_EXIT(WriteTwiceStoppingAtTheThirdCall(name), ::testing::ExitedWithCode(77), "");
  EXPECT_TRUE(File::Exists(name.c_str())) << "the open before the stop was made";
  // The file is empty because the open created it and the "lost" write never ran; the zero-byte
  // write in the non-Windows child adds nothing.
  EXPECT_EQ(testsupport::ReadFile(name), "") << "the write at the stop was not";
  testsupport::SetEnv("DOOR_STOP_FILE", nullptr);
}

}  // namespace
