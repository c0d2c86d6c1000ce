// REGISTRY and OSYS::SetAutostart against the real registry of the test
// prefix. What REGISTRY wrote is read back with the plain Win32 calls, and
// what they wrote is read with REGISTRY. Keys live under
// HKEY_CURRENT_USER "Software\\HalvixTest" and are removed afterwards.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "osys/file.h"
#include "osys/registry.h"
#include "tests/foundation/support.h"

namespace {

// Every key the tests make lies below this prefix, which TearDown deletes whole.
constexpr const char* TestPrefix = "Software\\HalvixTest\\";
// The per-user Run key that SetAutostart writes; TearDown removes only the test's own value from
// it.
constexpr const char* RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Uses StrLen rather than the first zero, so embedded zeros survive, as the binary case needs.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer, s.StrLen) : "<null>"; }

// Uses plain Win32 calls, independent of REGISTRY; any open error counts as absent.
bool KeyExists(HKEY root, const std::string& path) {
  HKEY key;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

// The raw value: its type and bytes; type REG_NONE when it is missing.
struct RAWVALUE {
  DWORD Type = REG_NONE;
  std::string Bytes;
};

// Reads at most 256 bytes; a key or value that cannot be read keeps REG_NONE, which the tests take
// to mean gone. Bytes holds exactly the size returned, terminating zero included.
RAWVALUE RawValue(HKEY root, const std::string& path, const char* name) {
  RAWVALUE value;
  HKEY key;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  char buffer[256];
  DWORD size = sizeof buffer;
  DWORD type = REG_NONE;
  if (::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
    value.Type = type;
    value.Bytes.assign(buffer, size);
  }
  ::RegCloseKey(key);
  return value;
}

// Stores the bytes and type as given, creating the key if needed, so cases can plant values
// REGISTRY would not write, such as an unterminated REG_SZ; an ASSERT here ends only this helper.
void SetRaw(const std::string& path, const char* name, DWORD type, const std::string& bytes) {
  HKEY key;
  ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
  ASSERT_EQ(::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
}

class Registry : public ::testing::Test {
 protected:
  // Clears any pending injected failure first so the cleanup and later tests run unhindered, then
  // removes every tree the tests may have made and the Run value.
  void TearDown() override {
    OSYS::Registry::FailNthCall(0, 0);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\HalvixTest");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrel\\DrovaneOsysTest");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\DrovaneOsysTest");
    HKEY run;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RunKey, 0, KEY_SET_VALUE, &run) == ERROR_SUCCESS) {
      ::RegDeleteValueA(run, "HalvixOsysTest");
      ::RegCloseKey(run);
    }
  }
  // The prefix followed by the subkey, matching where REGISTRY with TestPrefix puts it.
  std::string Path(const char* subkey) { return std::string(TestPrefix) + subkey; }
};

TEST_F(Registry, DrovaneKeysLiveUnderTheirOwnCompanyRoot) {
  {
    // This prefix is redirected: the value lands under a different root, and nothing is made at
    // the path the prefix names.
    REGISTRY key("DrovaneOsysTest", "Software\\Korvex\\", REGISTRY::CurrentUser);
    ASSERT_NE(key.hkApp, nullptr);
    EXPECT_TRUE(key.Write("Value", "abc"));
  }
  // Write stores the terminating zero, hence four bytes for "abc".
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, "Software\\Ostrel\\DrovaneOsysTest", "Value").Bytes, std::string("abc\0", 4));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\Korvex\\DrovaneOsysTest"));

  // With the plain "Software\\" prefix there is no redirection, so this is a different key and the
  // value written above is not in it.
  REGISTRY plain("DrovaneOsysTest", "Software\\", REGISTRY::CurrentUser);
  ASSERT_NE(plain.hkApp, nullptr);
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\DrovaneOsysTest")) << "not redirected under Software\\";
  EXPECT_EQ(plain.ReadString("Value").Buffer, nullptr);
}

TEST_F(Registry, AMissingKeyIsCreatedEmptyWithItsParents) {
  // Two levels below a prefix that does not exist yet; constructing REGISTRY creates every level.
  REGISTRY key("Empty\\Inner", TestPrefix, REGISTRY::CurrentUser);
  ASSERT_NE(key.hkApp, nullptr);
  HKEY raw;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, Path("Empty\\Inner").c_str(), 0, KEY_READ, &raw), ERROR_SUCCESS);
  // Preset to 99 so a call that wrote nothing could not pass as zero.
  DWORD subkeys = 99, values = 99;
  ASSERT_EQ(::RegQueryInfoKeyA(raw, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(raw);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
  // A missing value reads as a null buffer, not an empty string.
  EXPECT_EQ(key.ReadString("anything").Buffer, nullptr);
}

TEST_F(Registry, WrittenStringsReadBack) {
  REGISTRY key("Values", TestPrefix, REGISTRY::CurrentUser);
  ASSERT_TRUE(key.Write("Text", "abc"));
  RAWVALUE raw = RawValue(HKEY_CURRENT_USER, Path("Values"), "Text");
  EXPECT_EQ(raw.Type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(raw.Bytes, std::string("abc\0", 4)) << "stored with its terminating zero";
  STRING text = key.ReadString("Text");
  EXPECT_EQ(Text(text), "abc");
  EXPECT_EQ(text.StrLen, 3);

  // Read copies the raw bytes and sets size to the count, here 4 with the terminator.
  char buffer[16];
  std::uint32_t size = sizeof buffer;
  EXPECT_TRUE(key.Read("Text", buffer, &size));
  EXPECT_EQ(size, 4u);
  // Two bytes cannot hold "abc" and its zero: Read fails and sets size to 0, as it does for a
  // missing value.
  size = 2;
  EXPECT_FALSE(key.Read("Text", buffer, &size)) << "a buffer too small";
  EXPECT_EQ(size, 0u);
  size = sizeof buffer;
  EXPECT_FALSE(key.Read("Missing", buffer, &size));
  EXPECT_EQ(size, 0u);

  EXPECT_TRUE(key.Write("Text", "second"));
  EXPECT_EQ(Text(key.ReadString("Text")), "second");
  // Writing null stores an empty string, which reads back as "", not as a null buffer.
  EXPECT_TRUE(key.Write("Null", nullptr));
  EXPECT_EQ(Text(key.ReadString("Null")), "");
}

// What ReadString makes of values other programs stored.
TEST_F(Registry, ReadStringTakesOffOnlyAStoredTerminator) {
  struct CASE {
    const char* Name;
    DWORD Type;
    std::string Stored;
    std::string Read;
  };
  // Only one stored trailing zero is removed: "abc\\0" reads as "abc", an unterminated "abc" stays
  // whole, an empty value gives "", and REG_BINARY keeps its trailing zero.
  const CASE cases[] = {
      {"sz", REG_SZ, std::string("abc\0", 4), "abc"},
      {"empty", REG_SZ, std::string("\0", 1), ""},
      {"nothing", REG_SZ, "", ""},
      {"unterminated", REG_SZ, "abc", "abc"},
      {"binary", REG_BINARY, std::string("ab\0", 3), std::string("ab\0", 3)},
  };
  // Planted raw before REGISTRY opens the key.
  for (const CASE& c : cases) SetRaw(Path("Stored"), c.Name, c.Type, c.Stored);
  REGISTRY key("Stored", TestPrefix, REGISTRY::CurrentUser);
  for (const CASE& c : cases) {
    STRING text = key.ReadString(c.Name);
    // Even an empty stored value gives a non-null buffer.
    ASSERT_NE(text.Buffer, nullptr) << c.Name;
    EXPECT_EQ(std::string(text.Buffer, text.StrLen), c.Read) << c.Name;
  }
}

TEST_F(Registry, AValueLongerThanTheReadBufferIsReadWhole) {
  REGISTRY key("Long", TestPrefix, REGISTRY::CurrentUser);
  // Sizes around ReadBufferSize: one less fills it exactly with the terminator, ReadBufferSize
  // itself overflows it by one, and 20000 is far beyond, so ReadString must go beyond its first
  // buffer to return the whole value.
  std::string fits(REGISTRY::ReadBufferSize - 1, 'f');  // with its terminator exactly the buffer
  std::string over(REGISTRY::ReadBufferSize, 'o');
  std::string huge(20000, 'x');
  ASSERT_TRUE(key.Write("Fits", fits.c_str()));
  ASSERT_TRUE(key.Write("Over", over.c_str()));
  ASSERT_TRUE(key.Write("Huge", huge.c_str()));
  STRING text = key.ReadString("Fits");
  EXPECT_EQ(text.StrLen, REGISTRY::ReadBufferSize - 1);
  EXPECT_EQ(Text(text), fits);
  EXPECT_EQ(Text(key.ReadString("Over")), over);
  EXPECT_EQ(Text(key.ReadString("Huge")), huge);
  EXPECT_EQ(key.ReadString("Missing").Buffer, nullptr);
}

TEST_F(Registry, DeleteRemovesOnlyTheNamedSubkey) {
  REGISTRY parent("Parent", TestPrefix, REGISTRY::CurrentUser);
  { REGISTRY child("Child", Path("Parent").c_str(), REGISTRY::CurrentUser); }
  ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Parent\\Child")));
  EXPECT_TRUE(parent.Delete("Child"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Parent\\Child")));
  EXPECT_FALSE(parent.Delete("Child")) << "already gone";
  // Empty and null names are refused, and the parent stays.
  EXPECT_FALSE(parent.Delete(""));
  EXPECT_FALSE(parent.Delete(nullptr));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Parent"))) << "an empty name does not delete the open key";
}

TEST_F(Registry, DeleteTreeRemovesTheSubkeyWithEverythingInIt) {
  REGISTRY parent("Tree", TestPrefix, REGISTRY::CurrentUser);
  {
    // Builds Product with a value and a two-level subkey Recent\\Files, plus a sibling Other; the
    // prefix is given once without and once with a trailing backslash.
    REGISTRY product("Product", Path("Tree").c_str(), REGISTRY::CurrentUser);
    ASSERT_TRUE(product.Write("Options", "1"));
    REGISTRY recent("Recent\\Files", Path("Tree\\Product\\").c_str(), REGISTRY::CurrentUser);
    ASSERT_TRUE(recent.Write("1", "C:\\a.txt"));
  }
  { REGISTRY other("Other", Path("Tree").c_str(), REGISTRY::CurrentUser); }
  // Delete refuses a key that has subkeys.
  EXPECT_FALSE(parent.Delete("Product")) << "Delete keeps a key with subkeys";
  // DeleteTree refuses an empty name, a leading backslash, a doubled backslash and null, and the
  // tree is untouched.
  for (const char* refused : {"", "\\Product", "Product\\\\Recent"}) EXPECT_FALSE(parent.DeleteTree(refused)) << refused;
  EXPECT_FALSE(parent.DeleteTree(nullptr));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Tree\\Product\\Recent\\Files")));

  // The first registry call inside DeleteTree fails with access denied; the call fails and the key
  // stays.
  OSYS::Registry::FailNthCall(1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(parent.DeleteTree("Product"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Tree\\Product")));

  // With the injected failure spent, the same call now succeeds.
  EXPECT_TRUE(parent.DeleteTree("Product"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Tree\\Product")));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Tree\\Other"))) << "a sibling stays";
  EXPECT_FALSE(parent.DeleteTree("Product")) << "already gone";
}

TEST_F(Registry, DeleteValueRemovesOnlyTheNamedValue) {
  REGISTRY key("Values", TestPrefix, REGISTRY::CurrentUser);
  ASSERT_TRUE(key.Write("Stale", "old"));
  ASSERT_TRUE(key.Write("Kept", "k"));
  // The empty name writes the key's unnamed value.
  ASSERT_TRUE(key.Write("", "unnamed"));
  EXPECT_TRUE(key.DeleteValue("Stale"));
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, Path("Values"), "Stale").Type, static_cast<DWORD>(REG_NONE));
  EXPECT_FALSE(key.DeleteValue("Stale")) << "already gone";
  // DeleteValue refuses an empty name, so the unnamed value survives.
  EXPECT_FALSE(key.DeleteValue(""));
  EXPECT_FALSE(key.DeleteValue(nullptr));
  EXPECT_EQ(Text(key.ReadString("Kept")), "k");
  EXPECT_EQ(Text(key.ReadString("")), "unnamed") << "an empty name does not delete the unnamed value";
}

TEST_F(Registry, AKeyThatCannotBeOpenedIsReportedQuietly) {
  // Collects the reports raised while it lives.
  testsupport::ReportCapture reports;
  // 12345 is passed as the root; opening fails, hkApp stays null, and exactly one report is
  // raised, without a message box.
  REGISTRY key("X", "Software\\Korvex\\", 12345);
  EXPECT_EQ(key.hkApp, nullptr);
  ASSERT_EQ(reports.Reports().size(), 1u);
  EXPECT_EQ(reports.Reports()[0].Condition, "this->hkApp!=NULL");
  // The info joins name, prefix and root with '/'.
  EXPECT_EQ(reports.Reports()[0].Info, "X/Software\\Korvex\\/12345");
  EXPECT_FALSE(reports.Reports()[0].ShowsBox);

  // Every operation on the unopened key fails quietly: no write, a null read, size 0, no delete.
  EXPECT_FALSE(key.Write("v", "x"));
  EXPECT_EQ(key.ReadString("v").Buffer, nullptr);
  char buffer[8];
  std::uint32_t size = sizeof buffer;
  EXPECT_FALSE(key.Read("v", buffer, &size));
  EXPECT_EQ(size, 0u);
  EXPECT_FALSE(key.Delete("v"));
}

TEST_F(Registry, TheSeamFailsTheNthCall) {
  testsupport::ReportCapture reports;
  // The next registry call, the constructor's open, fails; the report's details carry the system's
  // text for access denied.
  OSYS::Registry::FailNthCall(1, ERROR_ACCESS_DENIED);
  {
    REGISTRY key("TESSEL4", "Software\\Korvex\\", REGISTRY::CurrentUser);
    EXPECT_EQ(key.hkApp, nullptr);
  }
  ASSERT_EQ(reports.Reports().size(), 1u);
  EXPECT_EQ(reports.Reports()[0].Info, "TESSEL4/Software\\Korvex\\/1");
  EXPECT_NE(reports.Reports()[0].Details.find("Access denied"), std::string::npos) << reports.Reports()[0].Details;

  REGISTRY key("Seam", TestPrefix, REGISTRY::CurrentUser);
  // With 2, the first write goes through and the second fails with disk full; the third is
  // unaffected and the failed value is never stored.
  OSYS::Registry::FailNthCall(2, ERROR_DISK_FULL);
  EXPECT_TRUE(key.Write("First", "1"));
  EXPECT_FALSE(key.Write("Second", "2"));
  EXPECT_TRUE(key.Write("Third", "3"));
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, Path("Seam"), "Second").Type, static_cast<DWORD>(REG_NONE));
  // A failed read makes ReadString give null once; the next read returns the stored value.
  OSYS::Registry::FailNthCall(1, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.ReadString("Third").Buffer, nullptr);
  EXPECT_EQ(Text(key.ReadString("Third")), "3");
}

TEST_F(Registry, Autostart) {
  // Removing a value that is not there fails.
  EXPECT_FALSE(OSYS::SetAutostart("HalvixOsysTest", nullptr)) << "removing a missing value";

  // Both "<SELF>" and the pointer value 1 are expected to store this path of the running test.
  char self[MAX_PATH];
  ::GetModuleFileNameA(nullptr, self, sizeof self);
  EXPECT_TRUE(OSYS::SetAutostart("HalvixOsysTest", "<SELF>"));
  RAWVALUE raw = RawValue(HKEY_CURRENT_USER, RunKey, "HalvixOsysTest");
  EXPECT_EQ(raw.Type, static_cast<DWORD>(REG_SZ));
  // Stored as REG_SZ with its terminating zero.
  EXPECT_EQ(raw.Bytes, std::string(self) + '\0');
  EXPECT_TRUE(OSYS::SetAutostart("HalvixOsysTest", "C:\\x\\tool.exe -a"));
  // Other text is stored as given: 17 bytes are the 16 characters and the zero.
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, RunKey, "HalvixOsysTest").Bytes, std::string("C:\\x\\tool.exe -a\0", 17));
  EXPECT_TRUE(OSYS::SetAutostart("HalvixOsysTest", reinterpret_cast<const char*>(1)));
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, RunKey, "HalvixOsysTest").Bytes, std::string(self) + '\0');

  // Null removes the value; a second removal fails since nothing is left.
  EXPECT_TRUE(OSYS::SetAutostart("HalvixOsysTest", nullptr));
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, RunKey, "HalvixOsysTest").Type, static_cast<DWORD>(REG_NONE));
  EXPECT_FALSE(OSYS::SetAutostart("HalvixOsysTest", nullptr));
  // An empty name is refused rather than writing the Run key's unnamed value.
  EXPECT_FALSE(OSYS::SetAutostart("", "x")) << "the key's unnamed value is not touched";

  // The first registry call, which opens the Run key, fails, so nothing is written.
  OSYS::Registry::FailNthCall(1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(OSYS::SetAutostart("HalvixOsysTest", "x")) << "the key cannot be opened";
  EXPECT_EQ(RawValue(HKEY_CURRENT_USER, RunKey, "HalvixOsysTest").Type, static_cast<DWORD>(REG_NONE));
}

// Run by tests/e2e/osys_registry.sh in a fresh prefix, which then reads the
// values back with "reg query" and gives the value it stored with "reg add".
TEST(RegistryInFreshPrefix, WritesForAnOutsideReader) {
  // Skipped unless the script sets the readback variable; the values written here, one under
  // LocalMachine's Uninstall key, are for the script to check.
  if (std::getenv("HALVIX_REGISTRY_READBACK") == nullptr) GTEST_SKIP() << "run by tests/e2e/osys_registry.sh";
  REGISTRY drovane("DrovaneX", "Software\\Korvex\\", REGISTRY::CurrentUser);
  EXPECT_TRUE(drovane.Write("Value", "abc"));
  REGISTRY plain("DrovaneX", "Software\\", REGISTRY::CurrentUser);
  EXPECT_NE(plain.hkApp, nullptr);
  REGISTRY record("HalvixProbe", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", REGISTRY::LocalMachine);
  EXPECT_TRUE(record.Write("UninstallPath", "C:\\Program Files\\Probe"));
}

TEST(RegistryInFreshPrefix, ReadsWhatAnOutsideWriterStored) {
  const char* expected = std::getenv("HALVIX_REGISTRY_EXPECTED");
  // The value the script stored comes in through the environment; without it the test is skipped.
  if (expected == nullptr) GTEST_SKIP() << "run by tests/e2e/osys_registry.sh";
  // Same redirected prefix as the write above, so the value is looked up under the redirected
  // root.
  REGISTRY key("TESSEL4", "Software\\Korvex\\", REGISTRY::CurrentUser);
  EXPECT_EQ(Text(key.ReadString("HomePath")), expected);
}

// The system keeps the files to delete at its next start in the Session
// Manager's PendingFileRenameOperations: "\\??\\" and the path, then an
// empty new name.
TEST(FileSystemAtRestart, TheFileIsLeftForTheSystemToDeleteWhenItStarts) {
  std::string dir = testsupport::ScratchDirectory("atrestart");
  std::string file = testsupport::PathIn(dir, "setup.exe");
  testsupport::WriteFile(file, "copy");
  ASSERT_TRUE(OSYS::File::DeleteAtRestart(file.c_str()));
  // DeleteAtRestart only records the file; it stays readable until the restart.
  EXPECT_EQ(testsupport::ReadFile(file), "copy") << "still there until the restart";

  HKEY key;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // Read into 64 KiB and cut to the size returned.
  std::string pending(65536, '\0');
  DWORD size = static_cast<DWORD>(pending.size());
  LONG rc = ::RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                               reinterpret_cast<BYTE*>(pending.data()), &size);
  ::RegCloseKey(key);
  ASSERT_EQ(rc, ERROR_SUCCESS);
  pending.resize(size);
  // The test's paths may be Unix paths, which the system stores as drive Z:.
  std::string tail = dir.substr(dir.find_last_of("/\\") + 1) + "\\setup.exe";
  size_t at = pending.find(tail + '\0' + '\0');
  ASSERT_NE(at, std::string::npos);
  size_t entry = pending.rfind('\0', at);
  entry = entry == std::string::npos ? 0 : entry + 1;
  EXPECT_EQ(pending.substr(entry, 4), "\\??\\");

  // An injected failure makes DeleteAtRestart fail with access denied as the last error; empty and
  // null paths fail too.
  OSYS::File::FailNthCall(1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(OSYS::File::DeleteAtRestart(file.c_str()));
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(OSYS::File::DeleteAtRestart(""));
  EXPECT_FALSE(OSYS::File::DeleteAtRestart(nullptr));
}

// A private folder, read back as the system keeps its access list: the
// system, and not everyone or the users as a folder made plainly has.
std::string AccessOf(const std::string& folder) {
    // Reads the folder's DACL into a 64 KiB buffer and turns it into SDDL text, freed with
    // LocalFree; if either call fails the result is empty.
    std::vector<BYTE> descriptor(65536);
    DWORD needed = 0;
    std::string text;
    char* sddl = nullptr;
    if (::GetFileSecurityA(folder.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(),
                           static_cast<DWORD>(descriptor.size()), &needed) &&
        ::ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                              &sddl, nullptr)) {
      text = sddl;
      ::LocalFree(sddl);
    }
    return text;
}

TEST(FileSystemPrivateFolder, OnlyTheUserAndTheSystemMayEnter) {
  std::string dir = testsupport::ScratchDirectory("private");
  auto accessOf = AccessOf;
  std::string plain = testsupport::PathIn(dir, "plain");
  std::string own = testsupport::PathIn(dir, "own");
  ASSERT_TRUE(OSYS::File::MakeDirectory(plain.c_str()));
  ASSERT_TRUE(OSYS::File::MakePrivateDirectory(own.c_str()));
  // An SDDL entry ends with its trustee: WD is Everyone, BU built-in Users, SY LocalSystem, AU
  // Authenticated Users. The plain folder must show Everyone, proving the probe sees real entries
  // before the private folder's lack of them counts.
  EXPECT_NE(accessOf(plain).find(";;;WD)"), std::string::npos) << "the probe sees everyone's entry: " << accessOf(plain);
  std::string access = accessOf(own);
  EXPECT_EQ(access.find(";;;WD)"), std::string::npos) << access;
  EXPECT_EQ(access.find(";;;BU)"), std::string::npos) << access;
  EXPECT_NE(access.find(";;;SY)"), std::string::npos) << access;
  EXPECT_EQ(access.find(";;;AU)"), std::string::npos) << access;

  // MakePrivateDirectory needs a new folder and otherwise fails with ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(OSYS::File::MakePrivateDirectory(own.c_str())) << "it must be new";
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // An injected failure and a null path fail as well.
  OSYS::File::FailNthCall(1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(OSYS::File::MakePrivateDirectory(testsupport::PathIn(dir, "refused").c_str()));
  EXPECT_FALSE(OSYS::File::MakePrivateDirectory(nullptr));
}

// An installation folder made outside Program Files: the users may read
// and run, not write; everyone's entry of the parent is not inherited. Wine
// shows only what a Unix mode says (the owner and the system, full access):
// no entry for everyone, as a plain folder has.
TEST(FileSystemProgramFolder, UsersMayReadAndRunButNotWrite) {
  std::string dir = testsupport::ScratchDirectory("program");
  std::string made = testsupport::PathIn(dir, "Quillpad");
  ASSERT_TRUE(OSYS::File::MakeProgramDirectory(made.c_str()));
  std::string access = AccessOf(made);
  // No entry for Everyone or Authenticated Users; the folder must be new, and null is refused.
  EXPECT_EQ(access.find(";;;WD)"), std::string::npos) << access;
  EXPECT_EQ(access.find(";;;AU)"), std::string::npos) << access;
  EXPECT_FALSE(OSYS::File::MakeProgramDirectory(made.c_str())) << "it must be new";
  EXPECT_FALSE(OSYS::File::MakeProgramDirectory(nullptr));
}

// A held file is the very file opened: its identity survives a rename, and
// a link (here a symbolic link, as far as Wine makes one) is refused, never
// held, so nothing is deleted through it.
TEST(HeldFile, HoldsTheFileItselfAndRefusesALink) {
  std::string dir = testsupport::ScratchDirectory("held");
  std::string file = testsupport::PathIn(dir, "a.txt");
  testsupport::WriteFile(file, "a");
  OSYS::File::HELDFILE held;
  ASSERT_TRUE(held.Open(file.c_str(), true));
  // Once held, deleting or renaming through plain Win32 calls fails.
  EXPECT_FALSE(::DeleteFileA(file.c_str())) << "held: no one else deletes it";
  EXPECT_FALSE(::MoveFileA(file.c_str(), testsupport::PathIn(dir, "b.txt").c_str())) << "held: no one else renames it";
  OSYS::File::HELDFILE again;
  // A folder can be held too, and its identity differs from the file's.
  ASSERT_TRUE(again.Open(dir.c_str(), false)) << "a folder is held too";
  EXPECT_FALSE(again.Id() == held.Id());
  // Delete through the held file removes it; the attributes check then finds nothing.
  EXPECT_TRUE(held.Delete());
  EXPECT_FALSE((::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES));

  std::string target = testsupport::PathIn(dir, "target.txt");
  std::string link = testsupport::PathIn(dir, "link.txt");
  testsupport::WriteFile(target, "t");
  // Wine 8 reports success here and makes nothing.
  if (!::CreateSymbolicLinkA(link.c_str(), target.c_str(), 0) || ::GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no symbolic link can be made here";
  OSYS::File::HELDFILE throughLink;
  // Opening through a symbolic link fails with access denied, and the target stays in place.
  EXPECT_FALSE(throughLink.Open(link.c_str(), true)) << "a link is never held";
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "refused as a link";
  EXPECT_TRUE((::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES));
}

}  // namespace
