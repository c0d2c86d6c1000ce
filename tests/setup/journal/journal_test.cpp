// The journal: an upgrade of a small folder (files replaced, files and
// folders new, registry values changed and new) stopped after every step
// and recovered gives back the folder and the values exactly as they were;
// recovery stopped by a failing disk call and run again does too; a
// committed journal whose clean-up was cut short is finished, never undone;
// a damaged or newer journal is left alone.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "osys/faultseam.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "setup/journal/filesahead.h"
#include "setup/journal/journal.h"
#include "setup/journal/journalfile.h"
#include "tests/foundation/support.h"

namespace {

namespace fs = std::filesystem;
using SETUP::JOURNAL;
using SETUP::JOURNALSTATE;
using SETUP::JOURNALVALUE;

// The registry as a map: (root, key) for keys, (root, key, name) for values.
class MAPREGISTRY : public SETUP::JOURNALREGISTRY {
 public:
  std::map<std::string, std::string> Keys;  // "root\tkey" -> ""
  std::map<std::string, std::pair<std::uint32_t, std::string>> Values;
  int FailWritesAfter = -1;  // the nth RestoreValue from now fails (0 = next)

  static std::string K(int root, const char* key) { return std::to_string(root) + "\t" + key; }
  static std::string V(int root, const char* key, const char* name) { return K(root, key) + "\t" + name; }

  bool KeyExists(int root, const char* key) override { return Keys.count(K(root, key)) != 0; }
  JOURNALVALUE ReadValue(int root, const char* key, const char* name) override {
    JOURNALVALUE value;
    auto found = Values.find(V(root, key, name));
    if (found == Values.end()) return value;
    value.Exists = true;
    value.Type = found->second.first;
    value.Data.Make(static_cast<int>(found->second.second.size()), found->second.second.data());
    return value;
  }
  bool RestoreValue(int root, const char* key, const char* name, const JOURNALVALUE& value) override {
    if (FailWritesAfter == 0) return false;
    if (FailWritesAfter > 0) --FailWritesAfter;
    if (!value.Exists) {
      Values.erase(V(root, key, name));
      return true;
    }
    Set(root, key, name, value.Type, std::string(value.Data.Buffer, static_cast<std::size_t>(value.Data.StrLen)));
    return true;
  }
  bool RemoveKeyIfEmpty(int root, const char* key) override {
    std::string prefix = K(root, key) + "\t";
    for (const auto& v : Values)
      if (v.first.compare(0, prefix.size(), prefix) == 0) return true;
    std::string sub = K(root, key) + "\\";
    for (const auto& k : Keys)
      if (k.first.compare(0, sub.size(), sub) == 0) return true;
    Keys.erase(K(root, key));
    return true;
  }
  bool MakeKey(int root, const char* key) override {
    Keys[K(root, key)] = "";
    return true;
  }
  void Set(int root, const char* key, const char* name, std::uint32_t type, const std::string& data) {
    // Writing a value makes its key and the keys above it.
    std::string path = key;
    for (std::size_t cut = 0; cut != std::string::npos; cut = path.find('\\', cut + 1))
      Keys[K(root, path.substr(0, cut == 0 ? path.find('\\') : cut).c_str())] = "";
    Keys[K(root, key)] = "";
    Values[V(root, key, name)] = {type, data};
  }
  std::string Text() const {
    std::string text;
    for (const auto& k : Keys) text += "K " + k.first + "\n";
    for (const auto& v : Values) text += "V " + v.first + " " + std::to_string(v.second.first) + " " + v.second.second + "\n";
    return text;
  }
};

// Every file and folder under root with its bytes, permissions and write time.
std::string FolderText(const std::string& root) {
  std::map<std::string, std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    std::string line = entry.is_directory() ? "D" : "F " + testsupport::ReadFile(entry.path().string());
    line += " perms=" + std::to_string(static_cast<int>(entry.status().permissions()));
#ifndef _WIN32
    // The Windows build's std::filesystem times under Wine moved by a
    // second between two readings here; there the end-to-end tests compare
    // the times (tests/e2e/install/install_rollback.sh).
    if (!entry.is_directory())
      line += " time=" + std::to_string(entry.last_write_time().time_since_epoch().count());
#endif
    lines[name] = line;
  }
  std::string text;
  for (const auto& line : lines) text += line.first + ": " + line.second + "\n";
  return text;
}

constexpr const char* RunOnce = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr const char* Record = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quill";

class Journal : public testsupport::ScratchTest {
 public:
  void SetUp() override {
    ScratchTest::SetUp();
    Registry = MAPREGISTRY();
    Product = In("product");
    JournalDir = In("journal");
    fs::create_directories(Product + "/docs");
    fs::create_directories(JournalDir);
    testsupport::WriteFile(Product + "/app.exe", "version 2.0 program");
    testsupport::WriteFile(Product + "/docs/readme.txt", "version 2.0 readme");
    testsupport::WriteFile(Product + "/user.ini", "the user's settings");
    fs::permissions(Product + "/docs/readme.txt", fs::perms::owner_write, fs::perm_options::remove);
    fs::last_write_time(Product + "/app.exe", fs::file_time_type(std::chrono::hours(400000)));
    Registry.Set(0, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", 1, "C:\\Program Files");
    Registry.Set(0, Record, "DisplayVersion", 1, std::string("2.0\0", 4));
    Registry.Set(0, Record, "EstimatedSize", 4, std::string("\x10\0\0\0", 4));
    Before = State();
  }
  void TearDown() override {
    OSYS::File::FailNthCall(0, 0);
    OSYS::File::FailNthCall(0, 0);
  }

  std::string State() const { return FolderText(Product) + "--\n" + Registry.Text(); }
  std::string P(const char* name) const { return Product + "/" + name; }

  // The upgrade as a list of steps; Run(n) does the first n (all for -1)
  // and returns how many there are.
  int Run(int steps) {
    JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
    int done = 0;
    auto step = [&](const std::function<bool()>& work) {
      if (steps >= 0 && done >= steps) return false;
      ++done;
      EXPECT_TRUE(work()) << "step " << done;
      return true;
    };
    const char* files[] = {"app.exe", "docs/readme.txt", "plugins/spell.dll", "plugins/en/words.dat"};
    for (const char* file : files) journal.PlanFile(P(file).c_str());
    journal.PlanFolder(P("empty/inner").c_str());
    if (!step([&] { return journal.Begin(); })) return done;
    if (!step([&] { return journal.RegisterRecovery(0, RunOnce, "Quill", "setup.exe /RECOVER"); })) return done;
    for (const char* file : files) {
      if (!step([&] { return journal.BeforeWrite(P(file).c_str()); })) return done;
      if (!step([&] {
            fs::create_directories(fs::path(P(file)).parent_path());
            testsupport::WriteFile(P(file), "half");
            return true;
          }))
        return done;
      if (!step([&] {
            testsupport::WriteFile(P(file), std::string("version 2.1 of ") + file);
            return true;
          }))
        return done;
    }
    if (!step([&] { return fs::create_directories(P("empty/inner")); })) return done;
    // A file outside the plan (a shortcut) and its folder.
    if (!step([&] { return journal.BeforeFolder(P("group").c_str()) && journal.BeforeFile(P("group/q.lnk").c_str()); }))
      return done;
    if (!step([&] {
          fs::create_directories(P("group"));
          testsupport::WriteFile(P("group/q.lnk"), "link");
          return true;
        }))
      return done;
    for (const char* name : {"DisplayVersion", "EstimatedSize", "InstallDate"}) {
      if (!step([&] { return journal.BeforeValue(0, Record, name); })) return done;
      if (!step([&] {
            Registry.Set(0, Record, name, 1, "2.1");
            return true;
          }))
        return done;
    }
    if (!step([&] { return journal.BeforeValue(0, "Software\\Korvex\\Quill\\Options", "Spell"); })) return done;
    if (!step([&] {
          Registry.Set(0, "Software\\Korvex\\Quill\\Options", "Spell", 4, "1");
          return true;
        }))
      return done;
    if (!step([&] { return journal.Commit(); })) return done;
    return done;
  }

  std::string Product, JournalDir, Before;
  MAPREGISTRY Registry;
};

TEST_F(Journal, AnUpgradeStoppedAfterAnyStepIsRecoveredToTheStateBefore) {
  const int total = Run(-1);
  const std::string after = State();
  ASSERT_NE(after, Before);
  EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), JOURNALSTATE::None) << "a commit leaves no journal";
  EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << "the commit deleted the backups";
  EXPECT_EQ(Registry.Values.count(MAPREGISTRY::V(0, RunOnce, "Quill")), 0u) << "the commit removed RunOnce";
  ASSERT_GT(total, 20);

  // The last step is the commit: stopped before it, the run is undone.
  for (int stop = 0; stop < total; ++stop) {
    SetUp();
    ASSERT_EQ(Run(stop), stop);
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << "stopped after " << stop;
    EXPECT_EQ(State(), Before) << "stopped after step " << stop;
    EXPECT_FALSE(fs::exists(JournalDir + "/journal.txt")) << stop;
    EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << stop;
  }
}

// A removal: files moved aside, emptied folders removed, the record's key
// and values deleted; Remove(n) does the first n steps (all for -1).
int Remove(Journal& t, int steps);

TEST_F(Journal, ARemovalStoppedAfterAnyStepIsRecoveredToTheInstalledProduct) {
  const int total = Remove(*this, -1);
  EXPECT_FALSE(fs::exists(Product + "/docs")) << "the removal removed the emptied folder";
  EXPECT_FALSE(fs::exists(P("app.exe")));
  EXPECT_EQ(Registry.Keys.count(MAPREGISTRY::K(0, Record)), 0u) << "the record's key went";
  EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), JOURNALSTATE::None) << "a commit leaves no journal";
  EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << "the commit deleted the backups";
  for (int stop = 0; stop < total; ++stop) {
    SetUp();
    ASSERT_EQ(Remove(*this, stop), stop);
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << "stopped after " << stop;
    EXPECT_EQ(State(), Before) << "stopped after step " << stop;
  }
}

int Remove(Journal& t, int steps) {
  JOURNAL journal(t.JournalDir.c_str(), (t.JournalDir + "/backups").c_str(), &t.Registry);
  int done = 0;
  auto step = [&](const std::function<bool()>& work) {
    if (steps >= 0 && done >= steps) return false;
    ++done;
    EXPECT_TRUE(work()) << "step " << done;
    return true;
  };
  if (!step([&] { return journal.Begin(); })) return done;
  for (const char* file : {"app.exe", "docs/readme.txt"})
    if (!step([&] { return journal.BeforeFile(t.P(file).c_str()) && !fs::exists(t.P(file)); })) return done;
  if (!step([&] { return journal.BeforeRemoveFolder(t.P("docs").c_str()); })) return done;
  if (!step([&] { return fs::remove(t.P("docs")); })) return done;
  if (!step([&] { return journal.BeforeRemoveKey(0, Record); })) return done;
  for (const char* name : {"DisplayVersion", "EstimatedSize"})
    if (!step([&] { return journal.BeforeValue(0, Record, name); })) return done;
  if (!step([&] {
        t.Registry.Values.erase(MAPREGISTRY::V(0, Record, "DisplayVersion"));
        t.Registry.Values.erase(MAPREGISTRY::V(0, Record, "EstimatedSize"));
        return t.Registry.Keys.erase(MAPREGISTRY::K(0, Record)) == 1;
      }))
    return done;
  if (!step([&] { return journal.Commit(); })) return done;
  return done;
}

int DiskCallsSeen = 0;
void CountDiskCall(const char*, const char*) { ++DiskCallsSeen; }

TEST_F(Journal, RecoveryStoppedByAFailingDiskCallRunsAgainToTheSameEnd) {
  const int total = Run(-1);
  SetUp();
  ASSERT_EQ(Run(total - 1), total - 1);
  DiskCallsSeen = 0;
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls(CountDiskCall);
  ASSERT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None);
  OSYS::File::WatchCalls(previous);
  const int calls = DiskCallsSeen;
  // Each disk call of the recovery in turn fails once (denied, or as if the
  // process had stopped there). A recovery that says it is done has put
  // everything back; otherwise the next one ends the job.
  for (int n = 1; n <= calls; ++n) {
    SetUp();
    ASSERT_EQ(Run(total - 1), total - 1);
    OSYS::File::FailNthCall(n, OSYS::ErrorAccessDenied);
    JOURNALSTATE first = SETUP::RecoverJournal(JournalDir.c_str(), &Registry);
    OSYS::File::FailNthCall(0, 0);
    if (first == JOURNALSTATE::None) {
      EXPECT_EQ(State(), Before) << "done, though disk call " << n << " failed";
    }
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << "call " << n;
    EXPECT_EQ(State(), Before) << "the recovery's disk call " << n << " failed";
  }
}

TEST_F(Journal, ACommitWhoseCleanUpWasCutShortIsFinishedNotUndone) {
  // Each disk call of the commit in turn fails, until one fails after
  // COMMIT is on disk: the clean-up is cut short there.
  bool cutShort = false;
  for (int n = 1; !cutShort && n < 40; ++n) {
    SetUp();
    JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
    journal.PlanFile(P("app.exe").c_str());
    ASSERT_TRUE(journal.Begin());
    ASSERT_TRUE(journal.BeforeWrite(P("app.exe").c_str()));
    testsupport::WriteFile(P("app.exe"), "version 2.1");
    OSYS::File::FailNthCall(n, OSYS::ErrorAccessDenied);
    bool committed = journal.Commit();
    OSYS::File::FailNthCall(0, 0);
    JOURNALSTATE state = SETUP::ReadJournalState(JournalDir.c_str());
    if (committed) {
      EXPECT_NE(state, JOURNALSTATE::Open) << "a commit that said so is never undone (call " << n << ")";
    }
    cutShort = committed && state == JOURNALSTATE::Committed;
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << n;
    // What the journal on disk says decides (a COMMIT whose flush failed
    // may still have reached the file).
    EXPECT_EQ(testsupport::ReadFile(P("app.exe")), state == JOURNALSTATE::Open ? "version 2.0 program" : "version 2.1") << n;
    EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << n;
  }
  EXPECT_TRUE(cutShort);
}

TEST_F(Journal, AValueThatCannotBeWrittenBackKeepsTheJournalForAnotherTry) {
  ASSERT_EQ(Run(20), 20);
  Registry.FailWritesAfter = 0;
  EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::Open);
  Registry.FailWritesAfter = -1;
  EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None);
  EXPECT_EQ(State(), Before);
}

TEST_F(Journal, ALockedFileCannotBeMovedAsideAndNothingElseChanges) {
  JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
  journal.PlanFile(P("app.exe").c_str());
  ASSERT_TRUE(journal.Begin());
  // The second disk call, after making the backup's folder: the move aside.
  OSYS::File::FailNthCall(2, OSYS::ErrorSharingViolation);
  EXPECT_FALSE(journal.BeforeWrite(P("app.exe").c_str()));
  OSYS::File::FailNthCall(0, 0);
  EXPECT_EQ(testsupport::ReadFile(P("app.exe")), "version 2.0 program");
  EXPECT_TRUE(journal.RollBack());
  EXPECT_EQ(State(), Before);
}

TEST_F(Journal, AFileGoneSinceThePlanIsWrittenAsNewAndRemovedOnRollBack) {
  for (bool recovered : {false, true}) {
    SetUp();
    {
      JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
      journal.PlanFile(P("app.exe").c_str());
      ASSERT_TRUE(journal.Begin());
      fs::remove(P("app.exe"));
      ASSERT_TRUE(journal.BeforeWrite(P("app.exe").c_str()));
      testsupport::WriteFile(P("app.exe"), "version 2.1");
      ASSERT_TRUE(journal.BeforeWrite(P("app.exe").c_str())) << "a second try at the same file";
      if (!recovered) {
        EXPECT_TRUE(journal.RollBack());
      }
    }
    if (recovered) {
      EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None);
    }
    EXPECT_FALSE(fs::exists(P("app.exe"))) << (recovered ? "recovered" : "rolled back");
  }
}

TEST_F(Journal, ASecondRunDoesNotOverwriteAJournalLeftBehind) {
  ASSERT_EQ(Run(5), 5);
  JOURNAL second(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
  second.PlanFile(P("other.txt").c_str());
  EXPECT_FALSE(second.Begin());
  EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), JOURNALSTATE::Open);
}

// An upgrade of many files: their backups fill several folders of the
// journal's. Stopped before, at and after the first file of a new backup
// folder (also with that folder made and the move aside failing), recovery
// puts every file back and leaves no backup folder; the commit deletes them
// all.
TEST_F(Journal, BackupsOverSeveralFoldersAreAllPutBackOrDeleted) {
  constexpr int Files = 300;
  auto name = [&](int i) { return P(("many/f" + std::to_string(i) + ".txt").c_str()); };
  auto upgrade = [&](int files, int failingCall) {
    SetUp();
    fs::create_directories(P("many"));
    for (int i = 0; i < Files; ++i) testsupport::WriteFile(name(i), "old " + std::to_string(i));
    Before = State();
    JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
    for (int i = 0; i < Files; ++i) journal.PlanFile(name(i).c_str());
    EXPECT_TRUE(journal.Begin());
    for (int i = 0; i < files; ++i) {
      if (i + 1 == files && failingCall > 0) OSYS::File::FailNthCall(failingCall, OSYS::ErrorAccessDenied);
      bool aside = journal.BeforeWrite(name(i).c_str());
      OSYS::File::FailNthCall(0, 0);
      if (!aside) return journal.IsOpen() && i + 1 == files && failingCall > 0;
      testsupport::WriteFile(name(i), "new " + std::to_string(i));
    }
    return files < Files || journal.Commit();
  };
  ASSERT_TRUE(upgrade(Files, 0));
  EXPECT_EQ(testsupport::ReadFile(name(Files - 1)), "new " + std::to_string(Files - 1));
  EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << "the commit deleted the backups and their folders";
  EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), JOURNALSTATE::None);

  const struct {
    int files;
    int failingCall;  // of the last file's BeforeWrite, the first into a new folder: 2 is its move aside
  } stops[] = {{1, 0}, {127, 0}, {128, 0}, {128, 2}, {129, 0}, {256, 2}, {Files - 1, 0}};
  for (const auto& stop : stops) {
    ASSERT_TRUE(upgrade(stop.files, stop.failingCall)) << stop.files;
    if (stop.failingCall > 0) {
      EXPECT_TRUE(fs::exists(name(stop.files - 1))) << "the locked file stays";
      auto folders = std::distance(fs::directory_iterator(JournalDir + "/backups"), fs::directory_iterator());
      EXPECT_EQ(folders, stop.files / 128 + 1) << "its backup folder was made before the move failed";
    }
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << stop.files;
    EXPECT_EQ(State(), Before) << "stopped after " << stop.files << " files";
    EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << stop.files;
  }
}

// The old files moved aside on the journal's thread ahead of the writing:
// a run stopped
// after any number of files (rolled back, or its process gone and recovered
// from disk) gives back every file, also those moved ahead and not yet
// written; a completed one commits with only the new files. Under Windows a
// file held open cannot be moved by the thread and is left to the writer,
// which reports it and moves it once it is let go.
TEST_F(Journal, FilesMovedAsideAheadOfTheWritingAreUndoneOrCommittedAsTheRest) {
  constexpr int Files = 300;
  auto name = [&](int i) { return P(("many/f" + std::to_string(i) + ".txt").c_str()); };
  enum END { Committed, RolledBack, Recovered };
  auto upgrade = [&](int files, END end, bool holdOne) {
    SetUp();
    fs::create_directories(P("many"));
    for (int i = 0; i < Files; ++i) testsupport::WriteFile(name(i), "old " + std::to_string(i));
    Before = State();
    {
      JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
      std::vector<STRING> order;
      for (int i = 0; i < Files; ++i) {
        journal.PlanFile(name(i).c_str());
        order.emplace_back(name(i).c_str());
      }
      journal.PlanFile(P("fresh.txt").c_str());
      order.emplace_back(P("fresh.txt").c_str());
      order.emplace_back(P("unplanned.txt").c_str());
      ASSERT_TRUE(journal.Begin());
      OSYS::File::Handle held = holdOne ? OSYS::File::Open(name(1).c_str(), OSYS::File::Access::Read) : nullptr;
      // No top folder: every file goes aside by itself, on the thread.
      journal.MoveAsideAhead(order, nullptr);
      for (int i = 0; i < files; ++i) {
        if (held != nullptr && i == 1) {
          EXPECT_FALSE(journal.BeforeWrite(name(i).c_str())) << "held open";
          EXPECT_EQ(testsupport::ReadFile(name(i)), "old 1");
          OSYS::File::Close(held);
          held = nullptr;
        }
        ASSERT_TRUE(journal.BeforeWrite(name(i).c_str())) << i;
        EXPECT_FALSE(fs::exists(name(i))) << i;
        testsupport::WriteFile(name(i), "new " + std::to_string(i));
      }
      if (held != nullptr) OSYS::File::Close(held);
      if (end == Committed) {
        ASSERT_TRUE(journal.BeforeWrite(P("fresh.txt").c_str()));
        testsupport::WriteFile(P("fresh.txt"), "fresh");
        ASSERT_TRUE(journal.Commit());
      } else if (end == RolledBack) {
        EXPECT_TRUE(journal.RollBack());
      }
    }
    if (end == Recovered) {
      EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None);
    }
  };

  upgrade(Files, Committed, false);
  for (int i = 0; i < Files; ++i) ASSERT_EQ(testsupport::ReadFile(name(i)), "new " + std::to_string(i));
  EXPECT_EQ(testsupport::ReadFile(P("fresh.txt")), "fresh");
  EXPECT_FALSE(fs::exists(JournalDir + "/backups"));
  EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), JOURNALSTATE::None);

  for (END end : {RolledBack, Recovered}) {
    for (int files : {0, 1, 200, Files}) {
      upgrade(files, end, false);
      EXPECT_EQ(State(), Before) << files << " files, " << (end == RolledBack ? "rolled back" : "recovered");
      EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << files;
    }
  }
#ifdef _WIN32
  for (int files : {0, 3}) {
    upgrade(files, RolledBack, true);
    EXPECT_EQ(State(), Before) << "with a file held, " << files << " files";
  }
#endif
}

// A folder that holds nothing but files the upgrade replaces goes aside
// whole: plugins (ten files, its own access rules) with one rename, the
// folder made in its place with the old one's rules. app.exe, in the top
// folder itself, and the one file of docs go by themselves. The files are
// made ahead of the writing (FILESAHEAD) as the install makes them.
class FolderUpgrade : public Journal {
 public:
  static constexpr int Plugins = 10;
  void SetUp() override {
    Journal::SetUp();
    fs::create_directories(P("plugins"));
    for (int i = 0; i < Plugins; ++i) testsupport::WriteFile(Plugin(i), "old plugin " + std::to_string(i));
    fs::permissions(P("plugins"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // The file no run touches, with one time in every run compared.
    fs::last_write_time(P("user.ini"), fs::file_time_type(std::chrono::hours(400000)));
    PluginsRules = OSYS::File::AccessRulesOf(P("plugins").c_str());
    Before = State();
  }
  STRING PluginsRules;
  std::string Plugin(int i) const { return P(("plugins/p" + std::to_string(i) + ".dll").c_str()); }
  std::vector<std::string> Written() const {
    std::vector<std::string> files{P("app.exe"), P("docs/readme.txt")};
    for (int i = 0; i < Plugins; ++i) files.push_back(Plugin(i));
    files.push_back(P("plugins/new.dll"));
    files.push_back(P("plugins/sub/x.dat"));
    return files;
  }
  // The upgrade to its commit, its files made ahead as the install makes
  // them; false at the first step that fails. The writer leaves out the
  // file skip names.
  bool Upgrade(const std::string& skip = "") {
    JOURNAL journal(JournalDir.c_str(), (JournalDir + "/backups").c_str(), &Registry);
    std::vector<STRING> order;
    for (const std::string& file : Written()) {
      journal.PlanFile(file.c_str());
      order.emplace_back(file.c_str());
    }
    if (!journal.Begin()) return false;
    journal.MoveAsideAhead(order, Product.c_str());
    SETUP::FILESAHEAD ahead(order, &journal);
    ahead.Start();
    MadeAhead = 0;
    for (const std::string& file : Written()) {
      if (file == skip) continue;
      // What the thread makes is then known (the install's writer goes on).
      ahead.AwaitThreadAt(file.c_str());
      ahead.Reach(file.c_str());
      if (!journal.BeforeWrite(file.c_str())) return false;
      const std::string text = "2.1 " + fs::path(file).filename().string();
      if (OSYS::File::Handle made = ahead.Take(file.c_str())) {
        ++MadeAhead;
        EXPECT_TRUE(OSYS::File::Write(made, text.data(), static_cast<int>(text.size())));
        OSYS::File::Close(made);
      } else {
        fs::create_directories(fs::path(file).parent_path());
        testsupport::WriteFile(file, text);
      }
      fs::last_write_time(file, fs::file_time_type(std::chrono::hours(400100)));
    }
    Untaken = ahead.Stop();
    return Untaken.Buffer == nullptr && journal.Commit();
  }
  int MadeAhead = 0;
  STRING Untaken;
};

// Fails each disk call whose name and path hold the texts of one of Fail,
// as often as that entry says.
struct FAILCALL {
  const char* Call;
  const char* PathPart;
  int Times;
};
std::vector<FAILCALL> Fail;
int Moves = 0;
void FailNamedCalls(const char* call, const char* path) {
  if (std::string(call) == "MoveFileExA") ++Moves;
  for (FAILCALL& f : Fail) {
    if (f.Times == 0 || std::string(call) != f.Call || std::string(path).find(f.PathPart) == std::string::npos) continue;
    --f.Times;
    OSYS::File::FailNthCall(1, OSYS::ErrorAccessDenied);  // this very call
    return;
  }
}

TEST_F(FolderUpgrade, AFolderOfReplacedFilesGoesAsideInOneRenameAndMayGoFileByFile) {
  const struct {
    const char* what;
    std::vector<FAILCALL> fail;
    bool completes;
    int moves;  // the renames of the run (a commit moves nothing)
  } cases[] = {
      {"whole", {}, true, 3},
      {"the folder will not move (a file open in it)", {{"MoveFileExA", "plugins", 1}}, true, 1 + 2 + Plugins},
      {"its access rules cannot be given", {{"SetNamedSecurityInfoA", "plugins", 1}}, true, 1 + 3 + Plugins},
      {"nor can it be put back", {{"SetNamedSecurityInfoA", "plugins", 1}, {"MoveFileExA", "folder", 1}}, false, 4},
  };
  const std::string after = [&] {
    EXPECT_TRUE(Upgrade());
    return State();
  }();
  // All but the file in a folder the writer makes (plugins/sub) were made
  // ahead, the old ones once they were aside.
  EXPECT_EQ(MadeAhead, static_cast<int>(Written().size()) - 1);
  // On the host the folder's own mode (0750, not the default 0755).
  ASSERT_NE(PluginsRules.Buffer, nullptr);
  EXPECT_STREQ(OSYS::File::AccessRulesOf(P("plugins").c_str()).Buffer, PluginsRules.Buffer) << "its own rules carried over";
  for (const auto& c : cases) {
    SetUp();
    Fail = c.fail;
    Moves = 0;
    OSYS::File::WATCHER previous = OSYS::File::WatchCalls(FailNamedCalls);
    const bool completed = Upgrade();
    OSYS::File::WatchCalls(previous);
    EXPECT_EQ(completed, c.completes) << c.what;
    EXPECT_EQ(Moves, c.moves) << c.what;
    if (completed) {
      EXPECT_EQ(State(), after) << c.what;
    } else {
      EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << c.what;
      EXPECT_EQ(State(), Before) << c.what;
    }
    EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << c.what;
  }
}

// A file made ahead that the writer never wrote: the upgrade must not
// commit it empty; rolled back, the product is as it was.
TEST_F(FolderUpgrade, AFileMadeAheadAndNeverWrittenIsNotCommitted) {
  for (const char* name : {"plugins/new.dll", "plugins/p3.dll", "app.exe"}) {
    SetUp();
    const std::string skipped = P(name);
    EXPECT_FALSE(Upgrade(skipped)) << skipped;
    EXPECT_STREQ(Untaken.Buffer, skipped.c_str());
    EXPECT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << skipped;
    EXPECT_EQ(State(), Before) << skipped;
  }
}

#ifndef _WIN32
// The upgrade ended at each of its disk calls in turn, as a kill ends it (in
// a child process), and recovered: the product as it was, or as upgraded
// when its COMMIT was on disk; every outcome is one of the two.
TEST_F(FolderUpgrade, AFolderMovedWholeIsRecoveredWhereverTheRunEnds) {
  const long long first = OSYS::DoorCallsSoFar();
  ASSERT_TRUE(Upgrade());
  const int calls = static_cast<int>(OSYS::DoorCallsSoFar() - first);
  const std::string after = State();
  int before = 0, upgraded = 0;
  for (int n = 1; n <= calls; ++n) {
    SetUp();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OSYS::StopAtNthCall(n, 77);
      _exit(Upgrade() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 77) << "ended at call " << n;
    ASSERT_EQ(SETUP::RecoverJournal(JournalDir.c_str(), &Registry), JOURNALSTATE::None) << "ended at call " << n;
    const std::string state = State();
    before += state == Before ? 1 : 0;
    upgraded += state == after ? 1 : 0;
    EXPECT_TRUE(state == Before || state == after) << "ended at call " << n << ":\n" << state;
    EXPECT_FALSE(fs::exists(JournalDir + "/backups")) << n;
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(upgraded, 0);
}
#endif

// Journals as a crash, a damage or a newer program may leave them.
TEST_F(Journal, ATornLastLineIsIgnoredAnythingElseUnreadableIsLeftAlone) {
  const std::string header = SETUP::JournalLine({"JOURNAL", "1", JournalDir + "/backups"});
  const std::string newFile = SETUP::JournalLine({"NEW", P("new.txt")});
  const std::string unknown = SETUP::JournalLine({"RENAME", P("a"), P("b")});
  std::string damaged = newFile;
  damaged[12] ^= 1;
  const std::string torn = newFile.substr(0, newFile.size() - 3);
  const struct {
    const char* what;
    std::string text;
    JOURNALSTATE state;
    bool newFileGoes;
  } cases[] = {
      {"empty (the header never reached the disk)", "", JOURNALSTATE::Open, false},
      {"whole", header + newFile, JOURNALSTATE::Open, true},
      {"torn last line", header + newFile + torn, JOURNALSTATE::Open, true},
      {"torn header", header.substr(0, 10), JOURNALSTATE::Open, false},
      {"damaged entry before the last", header + damaged + newFile, JOURNALSTATE::Damaged, false},
      {"damaged last line with its line end", header + newFile + damaged, JOURNALSTATE::Damaged, false},
      {"unknown entry", header + unknown + newFile, JOURNALSTATE::Damaged, false},
      {"entry after COMMIT", header + SETUP::JournalLine({"COMMIT"}) + newFile, JOURNALSTATE::Damaged, false},
      {"no header", newFile + newFile, JOURNALSTATE::Damaged, false},
      {"newer format", SETUP::JournalLine({"JOURNAL", std::to_string(SETUP::JournalFormat + 1), "x", "y"}) + unknown,
       JOURNALSTATE::Newer, false},
      {"a whole folder in format 1", header + SETUP::JournalLine({"REPLACEFOLDER", P("a"), P("b")}) + newFile,
       JOURNALSTATE::Damaged, false},
      {"committed", header + newFile + SETUP::JournalLine({"COMMIT"}), JOURNALSTATE::Committed, false},
  };
  for (const auto& c : cases) {
    testsupport::WriteFile(P("new.txt"), "made by the run");
    testsupport::WriteFile(JournalDir + "/journal.txt", c.text);
    EXPECT_EQ(SETUP::ReadJournalState(JournalDir.c_str()), c.state) << c.what;
    JOURNALSTATE after = SETUP::RecoverJournal(JournalDir.c_str(), &Registry);
    const bool leftAlone = c.state == JOURNALSTATE::Newer || c.state == JOURNALSTATE::Damaged;
    EXPECT_EQ(after, leftAlone ? c.state : JOURNALSTATE::None) << c.what;
    EXPECT_EQ(fs::exists(JournalDir + "/journal.txt"), leftAlone) << c.what;
    EXPECT_EQ(fs::exists(P("new.txt")), !c.newFileGoes) << c.what;
    fs::remove(JournalDir + "/journal.txt");
  }
}

}  // namespace
