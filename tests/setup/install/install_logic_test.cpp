// The plain logic of the copy worker: the installed-files list, the progress
// arithmetic and the values and order of the uninstall record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/install/copyprogress.h"
#include "setup/install/destinationcheck.h"
#include "setup/install/installedfiles.h"
#include "setup/install/shortcutlist.h"
#include "setup/install/versions.h"
#include "setup/uninstallrecord.h"

namespace {

// Members are joined by bars, and each copied file adds a bar before itself even when there are no
// members: no members plus x.dll gives "|x.dll", and nothing at all gives "".
TEST(InstalledFiles, JoinsMembersThenPutsEachCopiedFileBehindABar) {
  struct CASE {
    std::vector<const char*> Members;
    std::vector<const char*> Copied;
    const char* Expected;
  } cases[] = {
      {{"a.txt", "docs/b.txt"}, {}, "a.txt|docs/b.txt"},
      {{}, {"x.dll"}, "|x.dll"},
      {{"a.txt", "docs/", "docs/b.txt"}, {"setup.exe", "setupenglish.dll"}, "a.txt|docs/|docs/b.txt|setup.exe|setupenglish.dll"},
      {{}, {}, ""},
  };
  for (const CASE& c : cases) {
    INSTALLEDFILES list;
    for (const char* m : c.Members) list.AddMember(m);
    for (const char* f : c.Copied) list.AddCopied(f);
    EXPECT_STREQ(list.Text().Buffer, c.Expected);
  }
}

// The position is done × 100 / total, truncated: 2 × 100 / 3 = 66.6, which gives 66.
TEST(CopyProgress, MovesByTheShareOfTheTotalTruncated) {
  // Members of 10, 30 and 60 bytes.
  EXPECT_EQ(CopyProgressPosition(10, 100), 10);
  EXPECT_EQ(CopyProgressPosition(40, 100), 40);
  EXPECT_EQ(CopyProgressPosition(100, 100), 100);
  EXPECT_EQ(CopyProgressPosition(2, 3), 66);
  EXPECT_EQ(CopyProgressPosition(0, 7), 0);
}

// 100 MiB × 100 = 10,485,760,000, which is above 2^32, yet the result is 50; done beyond total is
// held at 100 (50 of 40), and a zero total gives -1 whatever is done.
TEST(CopyProgress, LargeArchivesDoNotWrapAndNoTotalMeansNoMove) {
  // 100 MiB done of 200 MiB: done x 100 is beyond 32 bits.
  EXPECT_EQ(CopyProgressPosition(100u << 20, 200u << 20), 50);
  EXPECT_EQ(CopyProgressPosition(0xFFFFFFFFu, 0xFFFFFFFFu), 100);
  EXPECT_EQ(CopyProgressPosition(50, 40), 100);
  EXPECT_EQ(CopyProgressPosition(0, 0), -1);
  EXPECT_EQ(CopyProgressPosition(5, 0), -1);
}

// The value names in the record's order.
std::vector<std::string> Names(const UNINSTALLRECORD& r) {
  std::vector<std::string> names;
  for (int i = 0; i < r.Count; ++i) names.push_back(r.Values[i].Name);
  return names;
}

// The first value with that name: "(null)" when its text has no buffer, "(absent)" when no value
// has the name.
std::string ValueOf(const UNINSTALLRECORD& r, const char* name) {
  for (int i = 0; i < r.Count; ++i)
    if (std::string(r.Values[i].Name) == name) return r.Values[i].Value.Buffer != nullptr ? r.Values[i].Value.Buffer : "(null)";
  return "(absent)";
}

// A DWORD value; UINT32_MAX stands for one absent or written as a string.
std::uint32_t NumberOf(const UNINSTALLRECORD& r, const char* name) {
  for (int i = 0; i < r.Count; ++i)
    if (std::string(r.Values[i].Name) == name && r.Values[i].IsNumber) return r.Values[i].Number;
  return UINT32_MAX;
}

// One key=value per line; ProtectedFiles and UninstallEmail reach the record unchanged.
STRINGARRAY SampleConfig() {
  STRINGARRAY cfg(STRING(
      "AppName=Quillpad\nAppVersion=2.1\nIniKey=Quillpad2\nStartmenuName=Quillpad 2.1\n"
      "UninstallIcon=quillpad.exe\nProtectedFiles=quillpad.ini|quillpad.lic\n"
      "UninstallEmail=feedback@korvex.example;mail.korvex.example\n"));
  return cfg;
}

// Eighteen values in a fixed order. The folder is joined with a backslash for DisplayIcon and
// Setup.exe, QuietUninstallString is UninstallString plus " /SILENT", the date loses its dashes,
// and EstimatedSize is in KiB rounded up: 2049 / 1024 = 2.001, which gives 3.
TEST(UninstallRecord, HoldsEveryValueInTheOrderTheUninstallerExpects) {
  STRINGARRAY cfg = SampleConfig();
  UNINSTALLRECORD r = MakeUninstallRecord(cfg, STRING("C:\\Program Files\\Korvex\\Quillpad"), STRING("a.txt|b/|b/c.txt|setup.exe"),
                                           INSTALLFACTS{2049, STRING("2026-12-09")});
  EXPECT_EQ(Names(r), (std::vector<std::string>{"DisplayName", "DisplayVersion", "DisplayIcon", "Publisher",
                                                  "URLInfoAbout", "AppName", "Version", "UninstallString",
                                                  "UninstallFiles", "UninstallPath", "UninstallProtect",
                                                  "UninstallEmail", "QuietUninstallString", "InstallLocation",
                                                  "InstallDate", "EstimatedSize", "NoModify", "NoRepair"}));
  EXPECT_EQ(ValueOf(r, "DisplayName"), "Quillpad 2.1");
  EXPECT_EQ(ValueOf(r, "DisplayVersion"), "2.1");
  EXPECT_EQ(ValueOf(r, "DisplayIcon"), "C:\\Program Files\\Korvex\\Quillpad\\quillpad.exe");
  EXPECT_EQ(ValueOf(r, "Publisher"), UNINSTALL_PUBLISHER);
  EXPECT_EQ(ValueOf(r, "URLInfoAbout"), UNINSTALL_URLINFOABOUT);
  EXPECT_EQ(ValueOf(r, "AppName"), "Quillpad");
  EXPECT_EQ(ValueOf(r, "Version"), "2.1");
  EXPECT_EQ(ValueOf(r, "UninstallString"), "\"C:\\Program Files\\Korvex\\Quillpad\\Setup.exe\" -remove \"Quillpad2\"");
  EXPECT_EQ(ValueOf(r, "UninstallFiles"), "a.txt|b/|b/c.txt|setup.exe");
  EXPECT_EQ(ValueOf(r, "UninstallPath"), "C:\\Program Files\\Korvex\\Quillpad");
  EXPECT_EQ(ValueOf(r, "UninstallProtect"), "quillpad.ini|quillpad.lic");
  EXPECT_EQ(ValueOf(r, "UninstallEmail"), "feedback@korvex.example;mail.korvex.example");
  EXPECT_EQ(ValueOf(r, "QuietUninstallString"),
            "\"C:\\Program Files\\Korvex\\Quillpad\\Setup.exe\" -remove \"Quillpad2\" /SILENT");
  EXPECT_EQ(ValueOf(r, "InstallLocation"), "C:\\Program Files\\Korvex\\Quillpad");
  EXPECT_EQ(ValueOf(r, "InstallDate"), "20261209");
  EXPECT_EQ(NumberOf(r, "EstimatedSize"), 3u);  // 2049 bytes, rounded up
  EXPECT_EQ(NumberOf(r, "NoModify"), 1u);
  EXPECT_EQ(NumberOf(r, "NoRepair"), 1u);
}

// A mail address with no ";server" part drops UninstallEmail, leaving 17 values; size 0 gives 0.
// With no UninstallIcon, the icon path ends in the text "<NULL>".
TEST(UninstallRecord, MailWithoutServerAndMissingKeysAsWritten) {
  STRINGARRAY cfg(STRING("IniKey=P\nUninstallEmail=feedback@korvex.example\n"));
  UNINSTALLRECORD r = MakeUninstallRecord(cfg, STRING("D:"), STRING("|x.dll"), INSTALLFACTS{0, STRING("2026-12-09")});
  EXPECT_EQ(ValueOf(r, "UninstallEmail"), "(absent)");
  EXPECT_EQ(r.Count, 17);
  EXPECT_EQ(NumberOf(r, "EstimatedSize"), 0u);
  // No StartmenuName: the product name; nothing else invents a value.
  EXPECT_EQ(ValueOf(r, "DisplayName"), "");
  EXPECT_EQ(ValueOf(r, "DisplayVersion"), "");
  EXPECT_EQ(ValueOf(r, "AppName"), "");
  EXPECT_EQ(ValueOf(r, "DisplayIcon"), "D:\\<NULL>");
  EXPECT_EQ(ValueOf(r, "UninstallProtect"), "");
  EXPECT_EQ(ValueOf(r, "UninstallString"), "\"D:\\Setup.exe\" -remove \"P\"");

  // A config with only AppName: DisplayName falls back to it, even with a default INSTALLFACTS.
  STRINGARRAY named(STRING("AppName=Tool\n"));
  EXPECT_EQ(ValueOf(MakeUninstallRecord(named, STRING("C:\\T"), STRING(""), INSTALLFACTS{}), "DisplayName"), "Tool");
}

}  // namespace

namespace {

// Numeric parts are compared as numbers ("1.9" < "1.10"), and missing parts count as zero ("2" =
// "2.0.0"). A letter suffix sorts after none and is compared without regard to case, leading zeros
// are ignored, and a null installed version is below any non-empty one and equal to "". Digit runs
// too long for any integer type still compare.
TEST(Versions, CompareAsVersionsNotAsTexts) {
  const struct {
    const char* Installed;
    const char* Offered;
    int Order;
  } cases[] = {
      {"1.9", "1.10", -1},   {"1.10", "1.9", 1},    {"2.0", "2.00", 0},      {"2", "2.0.0", 0},
      {"2.1", "2.0", 1},     {"1.0", "1.0b", -1},   {"1.0B", "1.0b", 0},     {"01.2", "1.02", 0},
      {"9.9", "10.0", -1},   {nullptr, "1.0", -1},  {nullptr, "", 0},        {"1.0", "1.0.1", -1},
      {"123456789012345678901", "123456789012345678902", -1},  // beyond any integer type
      {"1.a", "1.b", -1},
  };
  for (const auto& c : cases) {
    int order = SETUP::CompareVersions(c.Installed, c.Offered);
    // Only the sign of the result is checked, so it is reduced to -1, 0 or 1.
    EXPECT_EQ((order > 0) - (order < 0), c.Order) << (c.Installed ? c.Installed : "(null)") << " / " << c.Offered;
  }
}

TEST(Destination, OnlyAFullLocalPathIsAccepted) {
  const struct {
    const char* Folder;
    bool Accepted;
  } cases[] = {
      {"C:\\Program Files\\Quill", true}, {"D:\\", true},          {"C:", true},         {"c:/x/y/", true},
      {"Quill", false},                    {"\\Quill", false},      {"C:Quill", false},   {"\\\\server\\share\\Q", false},
      {"\\\\?\\C:\\Quill", false},         {"C:\\Quill.\\x", false}, {"C:\\Quill ", false}, {"C:\\a\\..\\Windows", false},
      {"C:\\a\\\\b", false},              {"C:\\a:b", false},       {"C:\\a|b", false},   {"C:\\a\tb", false},
      {"1:\\x", false},                  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SETUP::IsFullLocalPath(STRING(c.Folder)), c.Accepted) << c.Folder;
  // A STRING with no buffer is rejected as well.
  EXPECT_FALSE(SETUP::IsFullLocalPath(STRING()));
}

// Entries are separated by bars and fields by semicolons, and '*' marks a main program. The
// desktop entry takes the last such entry, with '*' turned into '#', and keeps name, target and
// arguments (an empty argument field stays as a trailing ';') but drops the icon; with no '*'
// entry the buffer is null.
TEST(ShortcutList, DesktopEntryComesFromTheLastMainProgramEntry) {
  struct CASE {
    const char* Opts;
    const char* Expected;  // null: no desktop entry
  } cases[] = {
      {"Quillpad;*quillpad.exe;;quillpad.exe:0|Read Me;readme.txt", "Quillpad;#quillpad.exe;"},
      {"A;*a.exe;-x|B;*bin\\b.exe;-y -z;b.ico", "B;#bin\\b.exe;-y -z"},
      {"Read Me;readme.txt|Web;https://www.korvex.example/", nullptr},
      {"Tool;*tool.exe", "Tool;#tool.exe;"},
      {"", nullptr},
  };
  for (const CASE& c : cases) {
    STRING desktop = DesktopEntry(STRING(c.Opts));
    if (c.Expected == nullptr)
      EXPECT_EQ(desktop.Buffer, nullptr) << c.Opts;
    else
      EXPECT_STREQ(desktop.Buffer, c.Expected) << c.Opts;
  }
}

// $PROGRAM becomes the product name; the entry runs setup.exe with "-remove" and the key, and uses
// icon index 1.
TEST(ShortcutList, UninstallEntryRemovesTheProductByItsKey) {
  EXPECT_STREQ(UninstallEntry(STRING("Uninstall $PROGRAM"), "Quillpad", "Quillpad2").Buffer,
               "Uninstall Quillpad;setup.exe;-remove Quillpad2;setup.exe:1");
}

// A bar goes only between entries: appending to an empty but non-null string adds none.
// RecordedNames drops the outer bars, and both "|" and a null STRING give "", not null.
TEST(ShortcutList, EntriesJoinWithBarsAndRecordedNamesLoseTheOuterOnes) {
  STRING list;
  AppendEntry(list, STRING("A;a.exe"));
  AppendEntry(list, STRING("B;b.exe"));
  EXPECT_STREQ(list.Buffer, "A;a.exe|B;b.exe");
  STRING empty("");
  AppendEntry(empty, STRING("D;#d.exe;"));
  EXPECT_STREQ(empty.Buffer, "D;#d.exe;");
  EXPECT_STREQ(RecordedNames(STRING("Quillpad|Read Me|")).Buffer, "Quillpad|Read Me");
  EXPECT_STREQ(RecordedNames(STRING("|")).Buffer, "");
  EXPECT_STREQ(RecordedNames(STRING()).Buffer, "");
}

}  // namespace
