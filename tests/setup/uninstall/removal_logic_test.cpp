// The uninstaller's decisions before anything is removed: protected files,
// recorded names that would leave their folder, the folders no tree deletion
// may take, and the removal plan in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "osys/pathcheck.h"
#include "setup/uninstall/removalplan.h"
#include "setup/uninstall/removalrules.h"

namespace {

using SETUP::REMOVALSTEP;

// Prints a null buffer as "<null>", which is how the expectations below spell a missing reason or
// value, distinct from an empty string.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

// Protect lists split at '|' with empty items skipped, and a ';' ends the names, so ";a.txt"
// protects nothing. A bare name matches an entry of that name in any folder; a name with a folder
// must match the whole recorded path. Case and the kind of slash do not matter: "data/user.ini"
// matches "DATA\USER.INI".
TEST(RemovalRules, ProtectedFilesMatchByPathOrByName) {
  struct {
    const char* entry;
    const char* protect;
    bool kept;
  } cases[] = {
      {"sub\\b.dll", "B.DLL", true},
      {"a.exe", "B.DLL", false},
      {"data/user.ini", "user.ini", true},
      {"data\\user.ini", "data\\user.ini", true},
      {"data/user.ini", "DATA\\USER.INI;keep your settings", true},
      {"other/user.ini", "data\\user.ini", false},
      {"user.ini", "data\\user.ini", false},
      {"quillpad.ini", "x.txt||quillpad.ini;", true},
      {"a.txt", ";a.txt", false},
      {"a.txt", "", false},
      {"a.txt", nullptr, false},
  };
  // The message streams "<null>" for a null list, because inserting a null char pointer into a
  // stream is undefined.
  for (const auto& c : cases)
    EXPECT_EQ(SETUP::IsProtectedFile(c.entry, c.protect), c.kept) << c.entry << " against " << (c.protect ? c.protect : "<null>");
}

// A '..' refuses a name only as a whole path part: "x..y.txt" and "...." pass, while "docs\.." is
// refused although it ends at the folder itself. Drive forms (also "c:x.txt" without a backslash),
// leading slashes, UNC names and a stream after ':' all count as leaving.
TEST(RemovalRules, RecordedNamesMustStayInsideTheirFolder) {
  for (const char* inside : {"a.exe", "docs/b.txt", "docs\\sub\\", "x..y.txt", "./a.txt", "...."})
    EXPECT_TRUE(SETUP::StaysInsideFolder(inside)) << inside;
  for (const char* outside : {"C:\\windows\\win.ini", "c:x.txt", "\\boot.ini", "/etc/passwd", "..\\a.txt", "docs/../../a",
                              "docs\\..", "\\\\server\\share\\x", "a.txt:stream"})
    EXPECT_FALSE(SETUP::StaysInsideFolder(outside)) << outside;
  EXPECT_FALSE(SETUP::StaysInsideFolder(nullptr));
}

// Seven entries, one per kind of guard the reasons below name; some are written with a trailing
// backslash, and the last has a null path.
SETUP::GUARDEDFOLDERS SomeGuardedFolders() {
  SETUP::GUARDEDFOLDERS guarded;
  guarded.Add("the Windows folder", STRING("C:\\windows"));
  guarded.Add("Program Files", STRING("C:\\Program Files"));
  guarded.Add("Program Files (x86)", STRING("C:\\Program Files (x86)"));
  guarded.Add("the user's profile", STRING("C:\\users\\anna"));
  guarded.Add("special folder 8", STRING("C:\\users\\anna\\Desktop\\"));
  guarded.Add("special folder 11", STRING("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\"));
  // A null path is not stored, which is why Count reports six for seven Add calls.
  guarded.Add("unknown", STRING());
  return guarded;
}

TEST(RemovalRules, WholeTreesStayWhenTheyAreOrHoldAGuardedFolder) {
  SETUP::GUARDEDFOLDERS guarded = SomeGuardedFolders();
  EXPECT_EQ(guarded.Count(), 6) << "a folder the system could not name is left out";
  struct {
    const char* folder;
    const char* why;
  } cases[] = {
      {"C:\\", "it is the root of a drive or share"},
      {"C:", "it is not a full local path"},
      {"\\\\server\\share\\", "it is not a full local path"},
      {"\\\\localhost\\C$\\windows", "it is not a full local path"},
      {"\\windows", "it is not a full local path"},
      {"\\??\\C:\\windows", "it is not a full local path"},
      {"\\\\.\\C:\\windows", "it is not a full local path"},
      {"C:\\Program Files:x", "it is not a full local path"},
      {"Quillpad", "it is not a full local path"},
      {"C:Quillpad", "it is not a full local path"},
      {"\\\\?\\C:\\windows", "it is the Windows folder"},
      {"C:\\WINDOWS\\", "it is the Windows folder"},
      {"c:/program files", "it is Program Files"},
      {"C:\\users\\anna\\", "it is the user's profile"},
      {"C:\\users", "it holds the user's profile C:\\users\\anna"},
      {"C:\\users\\anna\\Desktop\\..", "it is the user's profile"},
      {"C:\\Users\\Anna\\Desktop", "it is special folder 8"},
      {"C:\\ProgramData", "it holds special folder 11 C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\"},
      {"C:\\Program Files\\Quillpad\\..", "it is Program Files"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(SETUP::WhyTreeIsKept(c.folder, guarded)), c.why) << c.folder;
  // These lie inside guarded folders or on another drive, so none of them gets a reason.
  for (const char* fine : {"C:\\Program Files\\Quillpad", "C:\\users\\anna\\Application Data\\Quillpad",
                           "C:\\users\\anna\\Desktop\\Quillpad", "D:\\Quillpad", "C:\\Program Files (x86)\\Quillpad"})
    EXPECT_EQ(Text(SETUP::WhyTreeIsKept(fine, guarded)), "<null>") << fine;
  // Empty and null folders give no reason rather than the not-full-path one.
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("", guarded)), "<null>");
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept(nullptr, guarded)), "<null>");
}

// With a resolver, what is compared is what the system makes of a folder:
// here a stand-in that knows one short name, as the system would.
STRING ResolveShortNames(const char* path) {
  // Anything that is not a drive path gives a null STRING; the rest has its two known short names
  // replaced and is then normalised.
  STRING text(path);
  if (!OSYS::IsDrivePath(path)) return STRING();
  text.Replace("PROGRA~1", "Program Files");
  text.Replace("ANNA~1", "anna");
  return OSYS::NormalPath(text.Buffer);
}

TEST(RemovalRules, GuardsCompareResolvedFolders) {
  // The resolver given here is applied to the folder asked about, so "C:\PROGRA~1" is compared as
  // "C:\Program Files".
  SETUP::GUARDEDFOLDERS guarded(ResolveShortNames);
  guarded.Add("Program Files", STRING("C:\\Program Files"));
  guarded.Add("the user's profile", STRING("C:\\users\\anna"));
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("C:\\PROGRA~1", guarded)), "it is Program Files");
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("c:\\users\\ANNA~1\\", guarded)), "it is the user's profile");
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("C:\\PROGRA~1\\Quillpad", guarded)), "<null>");
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("\\PROGRA~1", guarded)), "it is not a full local path");
  SETUP::GUARDEDFOLDERS asWritten;
  asWritten.Add("Program Files", STRING("C:\\Program Files"));
  EXPECT_EQ(Text(SETUP::WhyTreeIsKept("C:\\PROGRA~1", asWritten)), "<null>") << "text alone cannot know the short name";
}

// The start of the product key is compared without case: a key beginning with the longer prefix,
// as in the second case, picks the second company key, while a shorter one or a null key falls
// back to the first.
TEST(RemovalRules, TheCompanyKeyFollowsTheProductKey) {
  EXPECT_EQ(Text(SETUP::CompanyKeyOf("QUILLPAD2")), "Software\\Korvex");
  EXPECT_EQ(Text(SETUP::CompanyKeyOf("drOVANE 3")), "Software\\Ostrel");
  EXPECT_EQ(Text(SETUP::CompanyKeyOf("Drovan")), "Software\\Korvex");
  EXPECT_EQ(Text(SETUP::CompanyKeyOf(nullptr)), "Software\\Korvex");
}

// The plan as "step path [why]" lines; keys as "key root parent\\name".
std::vector<std::string> Lines(const SETUP::REMOVALPLAN& plan) {
  // Folds each action into one comparable line; only the fields each step uses are printed, and
  // Root appears as its number.
  std::vector<std::string> lines;
  for (const SETUP::REMOVALACTION& a : plan) {
    std::string line;
    switch (a.Step) {
      case REMOVALSTEP::SetupHookStart: line = "hook2 " + Text(a.Path); break;
      case REMOVALSTEP::DeleteFile: line = "delete " + Text(a.Path); break;
      case REMOVALSTEP::KeepFile: line = "keep " + Text(a.Path) + " [" + Text(a.Why) + "]"; break;
      case REMOVALSTEP::RemoveFolder: line = "rmdir " + Text(a.Path); break;
      case REMOVALSTEP::DeleteTree: line = "tree " + Text(a.Path); break;
      case REMOVALSTEP::KeepTree: line = "keeptree " + Text(a.Path) + " [" + Text(a.Why) + "]"; break;
      case REMOVALSTEP::DeleteKey: line = "key " + std::to_string(a.Root) + " " + Text(a.Parent) + "\\" + Text(a.Path); break;
      case REMOVALSTEP::ClearAutostart: line = "autostart " + Text(a.Path); break;
      case REMOVALSTEP::SetupHookEnd: line = "hook3"; break;
      case REMOVALSTEP::NotifyEnd: line = "notify9"; break;
    }
    lines.push_back(line);
  }
  return lines;
}

// A record whose file list has folder entries, empty items, a name leaving the folder and two
// protected files, plus shortcuts in a Start-menu folder and on the Desktop.
SETUP::REMOVALFACTS QuillpadFacts() {
  SETUP::REMOVALFACTS facts;
  facts.ProductKey = "QUILLPAD2";
  facts.UninstallPath = "C:\\Program Files\\Quillpad";
  // Items split at '|'; entries ending in '/' name folders and produce no deletion of their own,
  // and the empty item between "||" and the trailing one are skipped.
  facts.UninstallFiles =
      "a.exe|docs/|docs/b.txt|data/|data/user.ini|..\\..\\windows\\win.ini|sub\\b.dll||setup.exe|help/sub/x.htm|";
  facts.UninstallProtect = "user.ini|B.DLL";
  facts.UninstallStartmenu = "C:\\users\\anna\\Start Menu\\Programs\\Quillpad";
  facts.UninstallStartmenuFiles = "Quillpad|Web site";
  facts.UninstallDesktopFiles = "Quillpad";
  facts.StartmenuIsFolder = true;
  facts.DesktopFolder = "C:\\users\\anna\\Desktop\\";
  facts.Guarded = SomeGuardedFolders();
  return facts;
}

// Folders are removed after all files, children first, in reverse order of first appearance: docs,
// data, sub, help and help/sub appear in that order and go as help/sub, help, sub, data, docs,
// then the installation folder. The kept escaping entry's folder is not removed. Each Start-menu
// name yields a .LNK and a .URL deletion, a Desktop name only a .LNK. Without RemoveAll there are
// no trees and no settings keys.
TEST(RemovalPlan, FilesShortcutsRecordAndHooksInTheirOrder) {
  std::vector<std::string> expected = {
      "hook2 C:\\Program Files\\Quillpad",
      "delete C:\\Program Files\\Quillpad\\a.exe",
      "delete C:\\Program Files\\Quillpad\\docs/b.txt",
      "keep C:\\Program Files\\Quillpad\\data/user.ini [it is protected]",
      "keep C:\\Program Files\\Quillpad\\..\\..\\windows\\win.ini [its recorded name leaves the installation folder]",
      "keep C:\\Program Files\\Quillpad\\sub\\b.dll [it is protected]",
      "delete C:\\Program Files\\Quillpad\\setup.exe",
      "delete C:\\Program Files\\Quillpad\\help/sub/x.htm",
      "rmdir C:\\Program Files\\Quillpad\\help/sub",
      "rmdir C:\\Program Files\\Quillpad\\help",
      "rmdir C:\\Program Files\\Quillpad\\sub",
      "rmdir C:\\Program Files\\Quillpad\\data",
      "rmdir C:\\Program Files\\Quillpad\\docs",
      "rmdir C:\\Program Files\\Quillpad",
      "delete C:\\users\\anna\\Start Menu\\Programs\\Quillpad\\Quillpad.LNK",
      "delete C:\\users\\anna\\Start Menu\\Programs\\Quillpad\\Quillpad.URL",
      "delete C:\\users\\anna\\Start Menu\\Programs\\Quillpad\\Web site.LNK",
      "delete C:\\users\\anna\\Start Menu\\Programs\\Quillpad\\Web site.URL",
      "rmdir C:\\users\\anna\\Start Menu\\Programs\\Quillpad",
      "delete C:\\users\\anna\\Desktop\\Quillpad.LNK",
      "key 0 Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QUILLPAD2",
      "autostart QUILLPAD2",
      "hook3",
      "notify9",
  };
  EXPECT_EQ(Lines(SETUP::MakeRemovalPlan(QuillpadFacts())), expected);
}

// Installed files are deleted without following a link from the
// installation folder on, that folder itself included; shortcuts without
// one below their folder, which may itself be a link of the system's.
TEST(RemovalPlan, EachDeletionNamesTheFolderNoLinkBelowWhichIsFollowed) {
  int files = 0;
  int shortcuts = 0;
  for (const SETUP::REMOVALACTION& a : SETUP::MakeRemovalPlan(QuillpadFacts())) {
    if (a.Step != REMOVALSTEP::DeleteFile && a.Step != REMOVALSTEP::RemoveFolder) continue;
    std::string path = Text(a.Path);
    // rfind from position 0 can only match at the start, so this is a prefix test.
    if (path.rfind("C:\\Program Files\\Quillpad", 0) == 0) {
      EXPECT_EQ(Text(a.Within), "C:\\Program Files\\Quillpad") << path;
      EXPECT_FALSE(a.FollowWithin) << path;
      ++files;
    } else if (a.Step == REMOVALSTEP::DeleteFile) {
      std::string within = Text(a.Within);
      EXPECT_TRUE(within == "C:\\users\\anna\\Desktop\\" || within == "C:\\users\\anna\\Start Menu\\Programs\\Quillpad")
          << path << " within " << within;
      EXPECT_EQ(path.rfind(within, 0), 0u) << path;
      EXPECT_TRUE(a.FollowWithin) << path;
      ++shortcuts;
    }
  }
  // Inside the installation folder, 4 file deletions and 6 folder removals make 10; the 4
  // Start-menu and 1 Desktop shortcut deletions make 5. The Start-menu folder's own removal is in
  // neither count, since the second branch takes only file deletions.
  EXPECT_EQ(files, 10);
  EXPECT_EQ(shortcuts, 5);
}

// This product key begins with the longer prefix, so both settings keys fall under the second
// company key. The trees follow the shortcuts, installation folder first, and the keys under root
// 1 and then root 0 come before the uninstall key.
TEST(RemovalPlan, RemoveAllAddsTheTreesAndTheSettingsKeys) {
  SETUP::REMOVALFACTS facts = QuillpadFacts();
  facts.RemoveAll = true;
  facts.ProductKey = "DrovaneNotes";
  facts.ApplicationDataDir = "C:\\users\\anna\\Application Data\\Drovane";
  std::vector<std::string> lines = Lines(SETUP::MakeRemovalPlan(facts));
  // The last nine lines are everything after the Desktop shortcut.
  std::vector<std::string> tail(lines.end() - 9, lines.end());
  std::vector<std::string> expected = {
      "delete C:\\users\\anna\\Desktop\\Quillpad.LNK",
      "tree C:\\Program Files\\Quillpad",
      "tree C:\\users\\anna\\Application Data\\Drovane",
      "key 1 Software\\Ostrel\\DrovaneNotes",
      "key 0 Software\\Ostrel\\DrovaneNotes",
      "key 0 Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DrovaneNotes",
      "autostart DrovaneNotes",
      "hook3",
      "notify9",
  };
  EXPECT_EQ(tail, expected);
}

// A record whose folders are the system's or the user's own: the recorded
// files go, the trees stay with their reason, the settings keys still go.
TEST(RemovalPlan, GuardedFoldersAreNeverDeletedAsTrees) {
  struct {
    const char* installPath;
    const char* dataDir;
    const char* installWhy;
    const char* dataWhy;
  } cases[] = {
      {"C:\\", "C:\\users", "it is the root of a drive or share", "it holds the user's profile C:\\users\\anna"},
      {"C:\\windows", "C:\\users\\anna", "it is the Windows folder", "it is the user's profile"},
      {"C:\\users\\anna", "D:\\", "it is the user's profile", "it is the root of a drive or share"},
      {"C:\\users\\anna\\Desktop", "\\users", "it is special folder 8", "it is not a full local path"},
  };
  for (const auto& c : cases) {
    SETUP::REMOVALFACTS facts = QuillpadFacts();
    facts.RemoveAll = true;
    facts.UninstallPath = c.installPath;
    facts.ApplicationDataDir = c.dataDir;
    std::vector<std::string> lines = Lines(SETUP::MakeRemovalPlan(facts));
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    std::string folder = c.installPath;
    // The plan joins "C:\" and "a.exe" without doubling the backslash, so one is appended only
    // when the folder lacks it.
    std::string inFolder = folder.back() == '\\' ? folder : folder + "\\";
    EXPECT_TRUE(has("delete " + inFolder + "a.exe")) << folder;
    EXPECT_TRUE(has("keeptree " + folder + " [" + c.installWhy + "]")) << folder;
    EXPECT_TRUE(has("keeptree " + std::string(c.dataDir) + " [" + c.dataWhy + "]")) << c.dataDir;
    EXPECT_FALSE(has("rmdir " + folder)) << "not even when empty: " << folder;
    // No line may start with "tree ": in every case both folders are guarded, so no tree deletion
    // appears at all.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("tree ", 0), 0u) << line;
    // The settings key under root 1 goes even when both trees stay; this product key takes the
    // first company key.
    EXPECT_TRUE(has("key 1 Software\\Korvex\\QUILLPAD2"));
  }
}

// With no file list there is no deletion or removal in the installation folder, not even of the
// folder itself, and the Start-menu names produce nothing. A Desktop name leaving its folder is
// kept with a reason worded for its own folder, and the Desktop path gets its backslash.
TEST(RemovalPlan, MissingRecordValuesRemoveNothingOfTheirKind) {
  SETUP::REMOVALFACTS facts;
  facts.ProductKey = "QUILLPAD2";
  facts.UninstallPath = "C:\\Program Files\\Quillpad";
  facts.UninstallStartmenu = "C:\\gone";
  facts.UninstallStartmenuFiles = "Quillpad";
  facts.UninstallDesktopFiles = "Quillpad|..\\..\\x";
  facts.DesktopFolder = "C:\\users\\anna\\Desktop";
  std::vector<std::string> expected = {
      "hook2 C:\\Program Files\\Quillpad",
      "delete C:\\users\\anna\\Desktop\\Quillpad.LNK",
      "keep C:\\users\\anna\\Desktop\\..\\..\\x.LNK [its recorded name leaves its folder]",
      "key 0 Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QUILLPAD2",
      "autostart QUILLPAD2",
      "hook3",
      "notify9",
  };
  EXPECT_EQ(Lines(SETUP::MakeRemovalPlan(facts)), expected) << "no file list, a Start-menu folder that is gone";
}

// A door that writes down what it is asked to do.
class RecordingDoor : public SETUP::REMOVALDOOR {
 public:
  // Every door call is appended in order, so tests compare the whole sequence.
  std::vector<std::string> Calls;
  void SetupHook(int code, const char* path) override { Calls.push_back("SetupHook " + std::to_string(code) + " " + (path ? path : "<null>")); }
  void NotifyEnd() override { Calls.push_back("NewSetupHook 9"); }
  // The paths that stay when the door is asked to delete them.
  std::vector<std::string> Stuck;
  // The folder and flag arguments are not recorded; a path listed as stuck makes the call report
  // failure.
  bool RemoveFile(const char* path, const char*, bool) override {
    Calls.push_back(std::string("DeleteFile ") + path);
    return !IsStuck(path);
  }
  // Folder removal returns nothing, so a folder that stays cannot be reported through this door.
  void RemoveFolder(const char* path, const char*, bool) override { Calls.push_back(std::string("RemoveFolder ") + path); }
  bool DeleteTree(const char* path) override {
    Calls.push_back(std::string("DeleteTree ") + path);
    return !IsStuck(path);
  }
  void DeleteKey(std::intptr_t root, const char* parent, const char* name) override {
    Calls.push_back("DeleteKey " + std::to_string(root) + " " + parent + " " + name);
  }
  void ClearAutostart(const char* name) override { Calls.push_back(std::string("ClearAutostart ") + name); }

 private:
  bool IsStuck(const char* path) const { return std::find(Stuck.begin(), Stuck.end(), path) != Stuck.end(); }
};

// With "C:\" as the installation folder, the kept tree and the protected file issue no door call
// and add nothing to FilesLeft. The data folder is still removed although its only file was kept,
// while the root gets neither a folder removal nor a tree deletion. The end hook receives a null
// path.
TEST(RemovalPlan, CarryingOutPassesEveryActionButTheKeptOnes) {
  SETUP::REMOVALFACTS facts;
  facts.ProductKey = "Q";
  facts.UninstallPath = "C:\\";
  facts.UninstallFiles = "a.exe|data/user.ini";
  facts.UninstallProtect = "user.ini";
  facts.RemoveAll = true;
  RecordingDoor door;
  EXPECT_EQ(SETUP::CarryOutRemoval(SETUP::MakeRemovalPlan(facts), door).FilesLeft, 0);
  std::vector<std::string> expected = {
      "SetupHook 2 C:\\",
      "DeleteFile C:\\a.exe",
      "RemoveFolder C:\\data",
      "DeleteKey 1 Software\\Korvex Q",
      "DeleteKey 0 Software\\Korvex Q",
      "DeleteKey 0 Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall Q",
      "ClearAutostart Q",
      "SetupHook 3 <null>",
      "NewSetupHook 9",
  };
  EXPECT_EQ(door.Calls, expected);
}

// Files and trees that stay are counted; the rest of the plan still runs.
// Everything of product Q in C:\Q, which installed files.
SETUP::REMOVALFACTS EverythingOfQ(const char* files) {
  // RemoveAll adds a tree deletion of C:\Q after the files, which the tests below can make fail.
  SETUP::REMOVALFACTS facts;
  facts.ProductKey = "Q";
  facts.UninstallPath = "C:\\Q";
  facts.UninstallFiles = files;
  facts.RemoveAll = true;
  return facts;
}

TEST(RemovalPlan, WhatStaysIsCountedAndTheRestStillGoes) {
  SETUP::REMOVALFACTS facts = EverythingOfQ("a.exe|b.dll|c.txt");
  RecordingDoor door;
  // The stuck file and the stuck tree each add one to FilesLeft, and deletion goes on past the
  // stuck file to c.txt.
  door.Stuck = {"C:\\Q\\b.dll", "C:\\Q"};
  SETUP::REMOVALOUTCOME outcome = SETUP::CarryOutRemoval(SETUP::MakeRemovalPlan(facts), door);
  EXPECT_EQ(outcome.FilesLeft, 2) << "b.dll and the tree";
  // Nothing is put off when no held files are given.
  EXPECT_TRUE(outcome.Deferred.empty());
  EXPECT_NE(std::find(door.Calls.begin(), door.Calls.end(), "DeleteFile C:\\Q\\c.txt"), door.Calls.end());
  EXPECT_EQ(door.Calls.back(), "NewSetupHook 9");
}

// The first pass's own files wait for its end: not tried now, not counted,
// and afterwards deleted before the folders and the tree are tried again.
TEST(RemovalPlan, HeldFilesArePutOffWithTheFoldersAfterThem) {
  SETUP::REMOVALFACTS facts = EverythingOfQ("Setup.exe|setupenglish.dll|docs/a.txt|a.exe");
  DYNARRAY held;
  // Held names match recorded ones despite case and '/' against '\', so the recorded "Setup.exe"
  // is put off.
  held.Add(STRING("c:/q/SETUP.EXE"));
  held.Add(STRING("C:\\Q\\setupenglish.dll"));
  RecordingDoor door;
  door.Stuck = {"C:\\Q"};  // the tree holds the held files until they go
  SETUP::REMOVALOUTCOME outcome = SETUP::CarryOutRemoval(SETUP::MakeRemovalPlan(facts), door, held);
  EXPECT_EQ(outcome.FilesLeft, 0) << "a tree that holds a held file is not counted";
  for (const std::string& call : door.Calls) EXPECT_EQ(call.find("DeleteFile C:\\Q\\Setup.exe"), std::string::npos);
  EXPECT_NE(std::find(door.Calls.begin(), door.Calls.end(), "DeleteFile C:\\Q\\a.exe"), door.Calls.end());
  RecordingDoor after;
  // The deferred actions form a plan of their own: run with a fresh door, they delete the held
  // files, then both folders (docs included, though it held none), then the tree, and they repeat
  // no hooks or keys.
  EXPECT_EQ(SETUP::CarryOutRemoval(outcome.Deferred, after).FilesLeft, 0);
  std::vector<std::string> expected = {
      "DeleteFile C:\\Q\\Setup.exe", "DeleteFile C:\\Q\\setupenglish.dll", "RemoveFolder C:\\Q\\docs",
      "RemoveFolder C:\\Q", "DeleteTree C:\\Q",
  };
  EXPECT_EQ(after.Calls, expected);
}

}  // namespace
