// Listing, copying and deleting the tree D = {a.txt, sub\b.txt}: the counts
// and the orders the installer and uninstaller rely on, read-only and busy
// files, failures from the seam, and what must never be deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "osys/file.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/pathidentity.h"
#include "osys/platform.h"
#include "osys/tree.h"
#include "tests/foundation/support.h"
#include "tests/osys/links.h"

namespace {

using testsupport::PathIn;

// A scratch folder by its full path: under Wine the build's own folder
// ("/work/...") is a root-relative path, which no tree deletion takes.
std::string FullScratch(const std::string& name) {
  // absolute() resolves the scratch path against the current directory.
  return std::filesystem::absolute(testsupport::ScratchDirectory(name)).string();
}

// A null buffer becomes "<null>" so a missing item shows up in a failure message instead of being
// passed to std::string.
std::string Text(const STRING& s) { return s.Buffer != nullptr ? std::string(s.Buffer) : std::string("<null>"); }

std::vector<std::string> Items(const DYNARRAY& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(Text(*list.ItemAt(i)));
  return items;
}

size_t IndexOf(const std::vector<std::string>& items, const std::string& item) {
  // When the item is absent the result is items.size(), so EXPECT_LT comparisons against it fail
  // for a missing call.
  return static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

// The file-system calls of the tree functions while it lives, as
// "call path" lines.
class CallLog {
 public:
  // The shared log is cleared before the watcher is installed; the destructor puts back the
  // watcher found here, so CallLogs must end in reverse order of creation. Copying is deleted
  // because two copies would both restore it.
  CallLog() {
    Clear();
    Previous = OSYS::File::WatchCalls(Record);
  }
  ~CallLog() { OSYS::File::WatchCalls(Previous); }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  // Every call, directory searches included.
  static std::vector<std::string> All() {
    std::lock_guard<std::mutex> hold(Lock);
    return Log;
  }
  // The calls that change something: not the searches, nor what only reads.
  static std::vector<std::string> Changes() {
    // Matching is by prefix (rfind at 0), and the trailing spaces keep "GetFileAttributesA " from
    // matching a "GetFileAttributesExA" call.
    static const char* const reading[] = {"FindFirstFileA ", "GetFileAttributesA ", "GetFileAttributesExA ",
                                          "ReadFile "};
    std::vector<std::string> changes;
    for (const std::string& call : All())
      if (std::none_of(std::begin(reading), std::end(reading),
                       [&](const char* name) { return call.rfind(name, 0) == 0; }))
        changes.push_back(call);
    return changes;
  }
  static void Clear() {
    std::lock_guard<std::mutex> hold(Lock);
    Log.clear();
  }

 private:
  // Lock serializes these appends with All and Clear.
  static void Record(const char* call, const char* path) {
    std::lock_guard<std::mutex> hold(Lock);
    Log.push_back(std::string(call) + " " + path);
  }
  OSYS::File::WATCHER Previous;
  static inline std::mutex Lock;
  static inline std::vector<std::string> Log;
};

class Tree : public ::testing::Test {
 protected:
  // Each test starts from a fresh Root\D holding a.txt and sub\b.txt; MakePath creates D and sub
  // together.
  void SetUp() override {
    Root = FullScratch("tree");
    D = PathIn(Root, "D");
    A = PathIn(D, "a.txt");
    Sub = PathIn(D, "sub");
    B = PathIn(Sub, "b.txt");
    ASSERT_TRUE(OSYS::MakePath(Sub.c_str()));
    testsupport::WriteFile(A, "file a");
    testsupport::WriteFile(B, "file b");
  }
  void TearDown() override {
    // FailNthCall(0, 0) disarms any pending failure and the read-only flag is taken off a.txt
    // before the whole scratch root is deleted.
    OSYS::File::FailNthCall(0, 0);
    OSYS::File::SetAttributes(A.c_str(), OSYS::File::AttrNormal);
    OSYS::DeleteTree(Root.c_str(), "*.*", true);
  }
  std::string Root, D, A, Sub, B;
};

TEST_F(Tree, ListingPutsEachDirectoryAfterItsContents) {
  DYNARRAY list;
  // 3 counts a.txt, sub and sub\b.txt: directories are entries too.
  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.*", &list, true), 3);
  std::vector<std::string> items = Items(list);
  ASSERT_EQ(items.size(), 3u);
  std::vector<std::string> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{A, Sub, B}));
  // Sorting checks only the set; the one order required is that b.txt precedes its directory sub.
  EXPECT_LT(IndexOf(items, B), IndexOf(items, Sub));

  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.*", nullptr, true), 3) << "counting without a list";
  DYNARRAY flat;
  // Without recursion sub is neither entered nor listed, giving 1.
  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.*", &flat, false), 1) << "without recursion: files only";
  EXPECT_EQ(Items(flat), std::vector<std::string>{A});
}

TEST_F(Tree, ListingEntersOnlyDirectoriesThatMatchAndDoNotBeginWithADot) {
  std::string hidden = PathIn(D, ".hidden");
  ASSERT_TRUE(OSYS::MakePath(hidden.c_str()));
  testsupport::WriteFile(PathIn(hidden, "c.txt"), "c");
  testsupport::WriteFile(PathIn(D, ".dot"), "d");
  DYNARRAY all;
  // 4 counts a.txt, .dot, sub and sub\b.txt; the dot-folder .hidden is neither listed nor entered.
  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.*", &all, true), 4) << "the file .dot counts, .hidden is not entered";
  std::vector<std::string> items = Items(all);
  EXPECT_EQ(std::count(items.begin(), items.end(), hidden), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), PathIn(D, ".dot")), 1);

  DYNARRAY texts;
  // sub does not match "*.txt", so it is not entered and sub\b.txt is never reached: only a.txt is
  // counted.
  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.txt", &texts, true), 1) << "sub does not match *.txt";
  EXPECT_EQ(Items(texts), std::vector<std::string>{A});
  // A missing directory counts as 0 entries.
  EXPECT_EQ(OSYS::ListFiles(PathIn(Root, "missing").c_str(), "*.*", nullptr, true), 0);
}

TEST_F(Tree, DeletingRemovesFilesThenDirectoriesInnerFirst) {
  // Dx.txt lies beside D with a name that begins with "D"; it must survive the deletion of D.
  std::string neighbour = PathIn(Root, "Dx.txt");
  testsupport::WriteFile(neighbour, "stays");
  CallLog log;
  // The result is 2 for two files and two directories.
  EXPECT_EQ(OSYS::DeleteTree(D.c_str(), "*.*", true), 2);
  std::vector<std::string> calls = CallLog::Changes();
  // Only calls that change something are kept: the two file deletions in either order, then sub,
  // then D, innermost first.
  ASSERT_EQ(calls.size(), 4u);
  std::vector<std::string> files(calls.begin(), calls.begin() + 2);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"DeleteFileA " + A, "DeleteFileA " + B}));
  EXPECT_EQ(calls[2], "RemoveDirectoryA " + Sub);
  EXPECT_EQ(calls[3], "RemoveDirectoryA " + D);
  EXPECT_FALSE(OSYS::File::Exists(D.c_str()));
  EXPECT_EQ(testsupport::ReadFile(neighbour), "stays");
}

TEST_F(Tree, DeletingTakesAReadOnlyFileToo) {
  ASSERT_TRUE(OSYS::File::SetAttributes(A.c_str(), OSYS::File::AttrReadOnly));
  EXPECT_EQ(OSYS::DeleteTree(D.c_str(), "*.*", true), 2);
  EXPECT_FALSE(OSYS::File::Exists(A.c_str()));
  EXPECT_FALSE(OSYS::File::Exists(D.c_str()));
}

TEST_F(Tree, AFileThatCannotBeDeletedKeepsItsDirectories) {
  // The watcher sees each call before the seam counts it: at the first file
  // deletion it makes that very call fail.
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls([](const char* call, const char*) {
    static bool armed = false;
    if (!armed && std::string(call) == "DeleteFileA") {
      armed = true;
      OSYS::File::FailNthCall(1, OSYS::ErrorSharingViolation);
    }
  });
  EXPECT_EQ(OSYS::DeleteTree(D.c_str(), "*.*", true), 2);
  OSYS::File::WatchCalls(previous);
  // The two bools add as ints: 1 means exactly one of the files is left.
  int kept = OSYS::File::Exists(A.c_str()) + OSYS::File::Exists(B.c_str());
  EXPECT_EQ(kept, 1) << "only the failed file stays";
  EXPECT_TRUE(OSYS::File::IsDirectory(D.c_str()));
}

#ifdef _WIN32
TEST_F(Tree, AFileInUseStaysWithItsContentAndItsDirectories) {
  // Opened with no sharing, so on Windows b.txt cannot be deleted; a.txt still goes while b.txt,
  // sub and D remain.
  OSYS::File::Handle busy = OSYS::File::Open(B.c_str(), OSYS::File::Access::Read, OSYS::File::Share::None);
  ASSERT_NE(busy, nullptr);
  EXPECT_EQ(OSYS::DeleteTree(D.c_str(), "*.*", true), 2);
  OSYS::File::Close(busy);
  EXPECT_FALSE(OSYS::File::Exists(A.c_str()));
  EXPECT_EQ(testsupport::ReadFile(B), "file b");
  EXPECT_TRUE(OSYS::File::IsDirectory(Sub.c_str()));
}
#endif

TEST_F(Tree, AnEmptyDirectoryNeverStandsForTheCurrentOne) {
  std::filesystem::path previous = std::filesystem::current_path();
  // With D as the current directory, an empty or null path taken as "." would remove a.txt and
  // b.txt; both must survive.
  std::filesystem::current_path(D);
  EXPECT_EQ(OSYS::DeleteTree("", "*.*", true), 0);
  EXPECT_EQ(OSYS::DeleteTree(nullptr, "*.*", true), 0);
  EXPECT_FALSE(OSYS::CopyTree("", PathIn(Root, "E").c_str(), "*.*", true, false));
  // The current directory is restored before the checks, so a failed EXPECT above still leaves it
  // as it was.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(OSYS::File::Exists(A.c_str()));
  EXPECT_TRUE(OSYS::File::Exists(B.c_str()));
  EXPECT_FALSE(OSYS::File::Exists(PathIn(Root, "E").c_str()));
}

// The uninstaller deletes trees on a worker thread of OSYS::CreateThread.
TEST_F(Tree, ADeepTreeIsDeletedOnAWorkerThread) {
  std::string deep = PathIn(Root, "deep");
  std::string path = deep;
  // Builds deep followed by 90 nested folders named d, with f.txt in the innermost.
  for (int level = 0; level < 90; ++level) path = PathIn(path, "d");
  ASSERT_TRUE(OSYS::MakePath(path.c_str()));
  testsupport::WriteFile(PathIn(path, "f.txt"), "f");
  struct JOB {
    std::string Directory;
    // Removed starts at -1, so an unchanged value shows the worker never stored its result.
    int Removed = -1;
  } job{deep};
  OSYS::THREADHANDLE worker = OSYS::CreateThread(
      [](void* parameter) -> unsigned {
        auto* j = static_cast<JOB*>(parameter);
        j->Removed = OSYS::DeleteTree(j->Directory.c_str(), "*.*", true);
        return 0;
      },
      &job);
  ASSERT_TRUE(OSYS::WaitThread(worker, 60000));
  EXPECT_EQ(job.Removed, 91);
  EXPECT_FALSE(OSYS::File::Exists(deep.c_str()));
}

TEST_F(Tree, CopyingMakesEachDirectoryBeforeItsContents) {
  std::string E = PathIn(Root, "E");
  CallLog log;
  // With the last argument true the copy fails where target files exist, as the second copy below
  // shows; false overwrites.
  EXPECT_TRUE(OSYS::CopyTree(D.c_str(), E.c_str(), "*.*", true, true));
  std::vector<std::string> calls = CallLog::Changes();
  // Four changing calls: two CreateDirectoryA and two CopyFileA, with E created first and E\sub
  // created before b.txt is copied into it.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "CreateDirectoryA " + E);
  size_t makeSub = IndexOf(calls, "CreateDirectoryA " + PathIn(E, "sub"));
  size_t copyB = IndexOf(calls, "CopyFileA " + B);
  EXPECT_LT(makeSub, copyB);
  // a.txt only has to be copied; its place relative to sub is not fixed.
  EXPECT_LT(IndexOf(calls, "CopyFileA " + A), calls.size());
  EXPECT_EQ(testsupport::ReadFile(PathIn(E, "a.txt")), "file a");
  EXPECT_EQ(testsupport::ReadFile(PathIn(PathIn(E, "sub"), "b.txt")), "file b");

  EXPECT_FALSE(OSYS::CopyTree(D.c_str(), E.c_str(), "*.*", true, true)) << "the files exist";
  testsupport::WriteFile(A, "changed");
  EXPECT_TRUE(OSYS::CopyTree(D.c_str(), E.c_str(), "*.*", true, false)) << "overwriting";
  EXPECT_EQ(testsupport::ReadFile(PathIn(E, "a.txt")), "changed");
}

TEST_F(Tree, CopyingGoesOnAfterAFailedFile) {
  // A first copy shows which call is the first file copy; a second copy of
  // the same tree makes the same calls, and that one fails.
  size_t first = 0;
  std::string copied;
  {
    CallLog log;
    ASSERT_TRUE(OSYS::CopyTree(D.c_str(), PathIn(Root, "E1").c_str(), "*.*", true, true));
    std::vector<std::string> calls = CallLog::All();
    while (first < calls.size() && calls[first].rfind("CopyFileA ", 0) != 0) ++first;
    ASSERT_LT(first, calls.size());
    copied = calls[first].substr(std::string("CopyFileA ").size());
  }
  std::string E = PathIn(Root, "E2");
  OSYS::File::FailNthCall(static_cast<int>(first + 1), OSYS::ErrorDiskFull);
  EXPECT_FALSE(OSYS::CopyTree(D.c_str(), E.c_str(), "*.*", true, true));
  // The failed copy's target is E2 plus the source path after D: a source of D\sub\b.txt gives
  // E2\sub\b.txt.
  std::string failedTarget = E + copied.substr(D.size());
  std::string otherTarget = E + (copied == A ? B : A).substr(D.size());
  EXPECT_FALSE(OSYS::File::Exists(failedTarget.c_str()));
  EXPECT_TRUE(OSYS::File::Exists(otherTarget.c_str())) << "the other file is still copied";
}

TEST_F(Tree, MovingReplacesTheTargetInOneStepOrLeavesBothAsTheyWere) {
  std::string fresh = PathIn(D, "a.new");
  testsupport::WriteFile(fresh, "new a");
  // Through the seam: both files stay as they were.
  OSYS::File::FailNthCall(1, OSYS::ErrorSharingViolation);
  EXPECT_FALSE(OSYS::File::MoveReplacing(fresh.c_str(), A.c_str()));
  EXPECT_EQ(OSYS::GetLastError(), OSYS::ErrorSharingViolation);
  EXPECT_EQ(testsupport::ReadFile(A), "file a");
  EXPECT_EQ(testsupport::ReadFile(fresh), "new a");
  // An existing target is replaced, a missing one made.
  ASSERT_TRUE(OSYS::File::MoveReplacing(fresh.c_str(), A.c_str()));
  EXPECT_EQ(testsupport::ReadFile(A), "new a");
  EXPECT_FALSE(OSYS::File::Exists(fresh.c_str()));
  std::string made = PathIn(D, "made.txt");
  // The target made.txt does not exist, so the move creates it.
  ASSERT_TRUE(OSYS::File::MoveReplacing(A.c_str(), made.c_str()));
  EXPECT_EQ(testsupport::ReadFile(made), "new a");
  // A missing source changes nothing.
  EXPECT_FALSE(OSYS::File::MoveReplacing(fresh.c_str(), made.c_str()));
  EXPECT_EQ(testsupport::ReadFile(made), "new a");
}

#ifdef _WIN32
TEST_F(Tree, CopyingToAForbiddenNameMakesNothing) {
  // '|' cannot appear in a Windows file name; afterwards Root must still hold only D, a.txt, sub
  // and b.txt, which is 4.
  std::string target = PathIn(Root, "E|1");
  EXPECT_FALSE(OSYS::CopyTree(D.c_str(), target.c_str(), "*.*", true, false));
  DYNARRAY left;
  EXPECT_EQ(OSYS::ListFiles(Root.c_str(), "*.*", &left, true), 4) << "only the tree D is there";
}
#endif

// A tree D = {a.txt, sub\b.txt} with links to what lies outside it, in
// Outside = {keep.txt, empty\, alone.txt}: a link to a folder with files, one
// to an empty folder, one to a file.
class LinkedTree : public Tree {
 protected:
  // outside is a sibling of D under Root, so the links below point out of the tree.
  void SetUp() override {
    Tree::SetUp();
    Outside = PathIn(Root, "outside");
    ASSERT_TRUE(OSYS::MakePath(PathIn(Outside, "empty").c_str()));
    testsupport::WriteFile(PathIn(Outside, "keep.txt"), "keep");
    testsupport::WriteFile(PathIn(Outside, "alone.txt"), "alone");
  }
  void TearDown() override {
    // The links are removed as links before Tree::TearDown deletes the scratch root.
    for (const std::string& link : Links) testlinks::RemoveLink(link);
    Tree::TearDown();
  }
  // A link at link to target; skips the test where links cannot be made.
  void Link(const std::string& target, const std::string& link) {
    // GTEST_SKIP only returns from this helper, so each test checks IsSkipped and HasFatalFailure
    // after its Link calls.
    if (!testlinks::MakeLink(target, link)) GTEST_SKIP() << "no symbolic link can be made here";
    Links.push_back(link);
  }
  // What lies outside is all still there.
  void ExpectOutsideKept() {
    EXPECT_EQ(testsupport::ReadFile(PathIn(Outside, "keep.txt")), "keep");
    EXPECT_EQ(testsupport::ReadFile(PathIn(Outside, "alone.txt")), "alone");
    EXPECT_TRUE(OSYS::File::IsDirectory(PathIn(Outside, "empty").c_str()));
  }
  std::string Outside;
  std::vector<std::string> Links;
};

TEST_F(LinkedTree, LinksInsideAreRemovedAsLinksOrLeftNeverFollowed) {
  Link(Outside, PathIn(D, "folderlink"));
  Link(PathIn(Outside, "empty"), PathIn(D, "emptylink"));
  Link(PathIn(Outside, "alone.txt"), PathIn(D, "filelink.txt"));
  if (HasFatalFailure() || IsSkipped()) return;
  // 6 counts a.txt, sub and b.txt plus the three links, each once; the folder links are not
  // descended into.
  EXPECT_EQ(OSYS::ListFiles(D.c_str(), "*.*", nullptr, true), 6) << "the folder links count as empty folders, not entered";
  OSYS::DeleteTree(D.c_str(), "*.*", true);
  ExpectOutsideKept();
  EXPECT_FALSE(OSYS::File::Exists(A.c_str()));
  EXPECT_FALSE(OSYS::File::Exists(B.c_str()));
}

TEST_F(LinkedTree, ATreeThatIsALinkIsNotEntered) {
  std::string link = PathIn(Root, "linked-tree");
  Link(Outside, link);
  if (HasFatalFailure() || IsSkipped()) return;
  OSYS::DeleteTree(link.c_str(), "*.*", true);
  ExpectOutsideKept();
}

// Recorded files: nothing below the folder is followed, nor the folder
// itself unless asked; a read-only file stays, one outside the folder too.
TEST_F(LinkedTree, RemovingInsideAFolderFollowsNoLinkBelowIt) {
  std::string linked = PathIn(D, "linked");
  Link(Outside, linked);
  if (HasFatalFailure() || IsSkipped()) return;
  // keep.txt reached through the link is refused, whether the folder given is D or the link
  // itself.
  EXPECT_FALSE(OSYS::RemoveInside(D.c_str(), PathIn(linked, "keep.txt").c_str(), false, true));
  EXPECT_FALSE(OSYS::RemoveInside(linked.c_str(), PathIn(linked, "keep.txt").c_str(), false, false));
  // A lies in D, not under Sub, so it is refused.
  EXPECT_FALSE(OSYS::RemoveInside(Sub.c_str(), A.c_str(), false, false)) << "not inside";
  ExpectOutsideKept();
  ASSERT_TRUE(OSYS::File::SetAttributes(A.c_str(), OSYS::File::AttrReadOnly));
  // A read-only file is refused here and keeps its content, although DeleteTree removes read-only
  // files.
  EXPECT_FALSE(OSYS::RemoveInside(D.c_str(), A.c_str(), false, false));
  EXPECT_EQ(testsupport::ReadFile(A), "file a") << "a read-only file stays";
  EXPECT_TRUE(OSYS::RemoveInside(D.c_str(), B.c_str(), false, false));
  EXPECT_FALSE(OSYS::File::Exists(B.c_str()));
  // With the third argument true the folder itself is removed; sub is empty once b.txt is gone.
  EXPECT_TRUE(OSYS::RemoveInside(D.c_str(), Sub.c_str(), true, false));
  EXPECT_FALSE(OSYS::File::Exists(Sub.c_str()));
}

// The check is made when each entry is deleted: a folder swapped for a link
// after the listing does not lead the deletion elsewhere.
std::string SwapFolder, SwapTarget, SwapAside;
// The swap state is global because WatchCalls takes a plain function with no context; Swapped
// limits the swap to once.
bool Swapped = false;
void SwapFolderForALink(const char* call, const char* path) {
  std::string p = path;
  // At the first DeleteFileA below SwapFolder, after the listing has recorded its paths, the real
  // folder is moved aside and a link to SwapTarget takes its name.
  if (Swapped || std::string(call) != "DeleteFileA" || p.rfind(SwapFolder, 0) != 0) return;
  Swapped = true;
  std::filesystem::rename(SwapFolder, SwapAside);
  testlinks::MakeLink(SwapTarget, SwapFolder);
}

TEST_F(LinkedTree, AFolderSwappedForALinkAfterTheListingIsNotFollowed) {
  std::string probe = PathIn(Root, "probe-link");
  // The probe link only checks that links can be made here; otherwise the test is skipped.
  Link(Outside, probe);
  if (HasFatalFailure() || IsSkipped()) return;
  // outside\b.txt has the same name as the listed sub\b.txt, so a deletion that followed the new
  // link would reach it.
  testsupport::WriteFile(PathIn(Outside, "b.txt"), "outside b");
  SwapFolder = Sub;
  SwapTarget = Outside;
  SwapAside = PathIn(D, "sub-aside");
  Swapped = false;
  // The link that replaces Sub is added to Links so TearDown removes it as a link.
  Links.push_back(Sub);
  OSYS::File::WATCHER previous = OSYS::File::WatchCalls(SwapFolderForALink);
  OSYS::DeleteTree(D.c_str(), "*.*", true);
  OSYS::File::WatchCalls(previous);
  ASSERT_TRUE(Swapped);
  EXPECT_EQ(testsupport::ReadFile(PathIn(Outside, "b.txt")), "outside b");
  ExpectOutsideKept();
  // The real b.txt moved with its folder to sub-aside and still holds its text.
  EXPECT_EQ(testsupport::ReadFile(PathIn(SwapAside, "b.txt")), "file b") << "the listed file moved away with its folder";
}

}  // namespace
