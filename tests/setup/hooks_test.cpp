// The hook interface against the recording hook libraries: what a library
// exports ends up in the hook pointers, calls through them reach it with
// every argument intact, and releasing it leaves no SetupHook behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "setup/hooks.h"
#include "tests/foundation/support.h"

namespace {

// Hook libraries are never looked for: they are named by full paths.
std::string FullPath(const std::string& path) {
  // GetFullPathNameA returns 0 on failure, or the size it would need when the buffer is too small;
  // in either case the path is returned as given, so a name that cannot be made full stays
  // relative.
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return length > 0 && length < sizeof full ? full : path;
}

// Looks under HALVIX_BUILD, else under the current directory; with no HALVIX_BUILD, the variant
// "nonew" gives the full form of "./tests/hooks/recordhook_nonew.dll".
std::string LibraryPath(const char* variant) {
  const char* build = std::getenv("HALVIX_BUILD");
  return FullPath(std::string(build ? build : ".") + "/tests/hooks/recordhook_" + variant + ".dll");
}

// Gives the test a function address to pass as the page function; the test prints that same
// address with %llx so that it matches the hook library's record line.
int PageFunction(void*, void*) { return 10781; }

class HookLibrary : public ::testing::Test {
 protected:
  // Each test records into calls.txt in its own scratch folder, named through HALVIX_HOOK_RECORD,
  // which the hook library reads again on every call; both pointers start at the built-in dummies,
  // so a test sees only what its own load changed.
  void SetUp() override {
    record_ = testsupport::PathIn(testsupport::ScratchDirectory("hooks"), "calls.txt");
    testsupport::SetEnv("HALVIX_HOOK_RECORD", record_.c_str());
    fpSetupHook = SETUP::SetupHookDummy;
    fpNewSetupHook = SETUP::NewSetupHookDummy;
  }
  // Clears the variable and puts the dummies back, so pointers left at nullptr or into a released
  // library do not reach the next test.
  void TearDown() override {
    testsupport::SetEnv("HALVIX_HOOK_RECORD", nullptr);
    fpSetupHook = SETUP::SetupHookDummy;
    fpNewSetupHook = SETUP::NewSetupHookDummy;
  }
  // The whole record, with its first "attach" line.
  std::string Calls() const { return testsupport::ReadFile(record_); }
  std::string record_;
};

TEST_F(HookLibrary, WithBothExportsReceivesEveryArgument) {
  testsupport::ReportCapture reports;
  HMODULE library = SETUP::LoadHookLibrary(LibraryPath("both").c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(reports.Conditions().empty());
  ASSERT_NE(fpSetupHook, nullptr);
  ASSERT_NE(fpNewSetupHook, nullptr);
  EXPECT_NE(fpSetupHook, SETUP::SetupHookDummy);
  EXPECT_NE(fpNewSetupHook, SETUP::NewSetupHookDummy);

  // A null path is recorded as "(null)", so the two calls give two different lines.
  fpSetupHook(7, "C:\\Program Files\\Tool");
  fpSetupHook(3, nullptr);
  // data is as wide as a pointer: an address above 4 GB arrives whole.
  HWND frame = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x10062));
  HWND page = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x2004a));
  fpNewSetupHook(4, 3, frame, page, reinterpret_cast<const void*>(&PageFunction),
                 static_cast<INT_PTR>(0x123456789abLL));
  // Release sets fpSetupHook to nullptr, not back to the dummy.
  SETUP::ReleaseHookLibrary(library);
  EXPECT_EQ(fpSetupHook, nullptr);

  // 32 characters hold the 16 hex digits of a 64-bit address.
  char pagefunc[32];
  std::snprintf(pagefunc, sizeof pagefunc, "%llx",
                reinterpret_cast<unsigned long long>(&PageFunction));
  std::string calls = Calls();
  std::string expected = "SetupHook code=7 path=C:\\Program Files\\Tool\n"
                         "SetupHook code=3 path=(null)\n"
                         "NewSetupHook code=4 value=3 frame=10062 page=2004a pagefunc=" +
                         std::string(pagefunc) + " data=123456789ab\n"
                         "detach\n";
  // The attach line holds the library's full path, which differs between machines, so only its
  // start is checked and the rest is compared from the first line end on; "detach", not "exit",
  // comes last because the release unloads the library while the process goes on.
  ASSERT_EQ(calls.rfind("attach ", 0), 0u) << calls;
  EXPECT_EQ(calls.substr(calls.find('\n') + 1), expected);
}

// A library without NewSetupHook loads without any report and turns the second hook off entirely.
TEST_F(HookLibrary, WithoutNewSetupHookSwitchesTheSecondHookOff) {
  testsupport::ReportCapture reports;
  HMODULE library = SETUP::LoadHookLibrary(LibraryPath("nonew").c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(reports.Conditions().empty());
  EXPECT_NE(fpSetupHook, nullptr);
  EXPECT_EQ(fpNewSetupHook, nullptr);  // not even the built-in dummy
  SETUP::ReleaseHookLibrary(library);
}

// A missing SetupHook is reported once, under the name "fpSetupHook", but NewSetupHook still
// works: all-zero arguments print every hex field as "0".
TEST_F(HookLibrary, WithoutSetupHookIsReported) {
  testsupport::ReportCapture reports;
  HMODULE library = SETUP::LoadHookLibrary(LibraryPath("nosetup").c_str());
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"fpSetupHook"});
  EXPECT_EQ(fpSetupHook, nullptr);
  ASSERT_NE(fpNewSetupHook, nullptr);
  fpNewSetupHook(9, 0, nullptr, nullptr, nullptr, 0);
  SETUP::ReleaseHookLibrary(library);
  EXPECT_NE(Calls().find("NewSetupHook code=9 value=0 frame=0 page=0 pagefunc=0 data=0\n"),
            std::string::npos);
}

// A name that does not load returns nullptr and reports nothing; both dummies stay in place and
// return 1.
TEST_F(HookLibrary, MissingLeavesTheBuiltInHooks) {
  testsupport::ReportCapture reports;
  EXPECT_EQ(SETUP::LoadHookLibrary("no-such-hook-library"), nullptr);
  EXPECT_TRUE(reports.Conditions().empty());
  EXPECT_EQ(fpSetupHook, SETUP::SetupHookDummy);
  EXPECT_EQ(fpNewSetupHook, SETUP::NewSetupHookDummy);
  EXPECT_EQ(fpSetupHook(1, "x"), 1);
  EXPECT_EQ(fpNewSetupHook(0, 9, nullptr, nullptr, nullptr, 0), 1);
}

// A library in the current directory is not taken when it is named without
// a full path, nor by a relative one.
TEST_F(HookLibrary, OnlyAFullPathLoadsIt) {
  // The library is copied under the installed name into a folder that is then made current, so a
  // search by name or by relative path would find it there.
  std::string folder = FullPath(testsupport::ScratchDirectory("hooks-current"));
  ASSERT_TRUE(CopyFileA(LibraryPath("both").c_str(), (folder + "\\SETUPHOOK.DLL").c_str(), FALSE));
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof previous, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  HMODULE byName = SETUP::LoadHookLibrary("SETUPHOOK");
  HMODULE relative = SETUP::LoadHookLibrary(".\\SETUPHOOK.DLL");
  HMODULE full = SETUP::LoadHookLibrary((folder + "\\SETUPHOOK.DLL").c_str());
  // The previous directory is restored before any expectation is checked.
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(byName, nullptr);
  EXPECT_EQ(relative, nullptr);
  EXPECT_NE(full, nullptr);
  // Only the full-path load gave a module to release.
  SETUP::ReleaseHookLibrary(full);
}

}  // namespace
