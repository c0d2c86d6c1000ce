/*
 * Opens the install's files for writing on a worker thread ahead of the writer, so the writer can
 * take an already open handle. Each path has a claim. The thread moves it Free→Making→Claimed, and
 * Reach moves it Free→Claimed, so at most one side opens a file. Handles wait in Made, under Lock,
 * until Take hands them over. WriterAt bounds how far the thread runs ahead, and Stop must join
 * the thread before it closes what is left.
 */
#include "setup/journal/filesahead.h"

#include "foundation/log.h"
#include "osys/paths.h"
#include "setup/journal/journalfile.h"

namespace SETUP {

namespace {
enum CLAIM : int { Free, Making, Claimed };
}

FILESAHEAD::FILESAHEAD(const std::vector<STRING>& paths, JOURNAL* journal)
    : Paths(paths), Journal(journal), Made(paths.size(), nullptr), Claims(paths.size()) {
  for (std::size_t i = 0; i < Paths.size(); ++i) {
    // emplace keeps an existing key, so a path listed twice maps to its first index. Its later
    // copies are never made ahead.
    Index.emplace(JournalPathKey(Paths[i].Buffer), i);
    Claims[i] = Free;
  }
}

FILESAHEAD::~FILESAHEAD() { Stop(); }

void FILESAHEAD::Start() {
  if (Thread != nullptr || Paths.empty()) return;
  Stopping = false;
  Passed = 0;
  Thread = OSYS::CreateThread(Main, this);
}

unsigned FILESAHEAD::Main(void* parameter) {
  static_cast<FILESAHEAD*>(parameter)->MakeAll();
  return 0;
}

void FILESAHEAD::MakeAll() {
  int made = 0;
  for (std::size_t i = 0; i < Paths.size(); ++i) {
    while (!Stopping && i >= WriterAt + Window) OSYS::Sleep(1);
    if (Stopping) break;
    const STRING& path = Paths[i];
    // A file written twice (by both archives) is made for its first time;
    // one the writer has reached is its own.
    if (Index.at(JournalPathKey(path.Buffer)) == i && Claims[i] == Free) made += MakeIfLet(i) ? 1 : 0;
    Passed = i + 1;
  }
  Passed = Paths.size();
  LogPrintf("SETUP::FilesAhead made %d of %d files%s\n", made, static_cast<int>(Paths.size()),
            Stopping ? ", stopped" : "");
}

// File i made, unless the writer has claimed it, the journal does not let
// it be made yet, or its folder is not there (the writer's to make: the
// thread then waits until the writer is past it).
bool FILESAHEAD::MakeIfLet(std::size_t i) {
  const STRING& path = Paths[i];
  if (!FolderThere(path)) {
    // Passed is raised before the wait, so AwaitThreadAt does not block on a file the thread gives
    // up on.
    Passed = i + 1;
    while (!Stopping && WriterAt <= i) OSYS::Sleep(1);
    return false;
  }
  if (Journal != nullptr && !Journal->ReadyToMake(path.Buffer, Stopping)) return false;
  int free = Free;
  // Losing this exchange means Reach claimed the file first, and the writer opens it itself.
  if (!Claims[i].compare_exchange_strong(free, Making)) return false;
  OSYS::File::Handle file = OSYS::File::Open(path.Buffer, OSYS::File::Access::Write);
  if (file != nullptr) {
    CRITSECTLOCK lock(&Lock);
    Made[i] = file;
  }
  // Claimed is set even when the open failed, which releases a Reach spinning on Making. Made
  // stays null, so Take returns null.
  Claims[i] = Claimed;
  return file != nullptr;
}

bool FILESAHEAD::FolderThere(const STRING& path) {
  const STRING folder = OSYS::DirPart(path.Buffer);
  if (folder.Buffer == nullptr) return false;
  const std::string key = JournalPathKey(folder.Buffer);
  // Only folders found present are cached. A missing folder is looked up again for every file in
  // it.
  if (Folders.count(key) != 0) return true;
  if (!OSYS::File::IsDirectory(folder.Buffer)) return false;
  Folders.insert(key);
  return true;
}

long FILESAHEAD::IndexOf(const char* path) const {
  auto found = Index.find(JournalPathKey(path));
  return found != Index.end() ? static_cast<long>(found->second) : -1;
}

void FILESAHEAD::Reach(const char* path) {
  const long at = IndexOf(path);
  if (at < 0) return;
  const std::size_t i = static_cast<std::size_t>(at);
  // WriterAt only grows, so reaching an earlier path never narrows the window.
  if (i > WriterAt) WriterAt = i;
  int free = Free;
  // Winning here takes the file from the thread. A file already Claimed passes the wait below at
  // once.
  if (Claims[i].compare_exchange_strong(free, Claimed)) return;
  // The thread is making this very file: a yield is the shortest wait.
  while (Claims[i] == Making) OSYS::Sleep(0);
}

void FILESAHEAD::AwaitThreadAt(const char* path) {
  const long at = IndexOf(path);
  while (Thread != nullptr && at >= 0 && Passed <= static_cast<std::size_t>(at)) OSYS::Sleep(0);
}

OSYS::File::Handle FILESAHEAD::Take(const char* path) {
  const long at = IndexOf(path);
  if (at < 0) return nullptr;
  CRITSECTLOCK lock(&Lock);
  OSYS::File::Handle file = Made[static_cast<std::size_t>(at)];
  // Cleared so that Stop does not close a handle the caller now owns.
  Made[static_cast<std::size_t>(at)] = nullptr;
  return file;
}

STRING FILESAHEAD::Stop() {
  if (Thread != nullptr) {
    Stopping = true;
    // Joining first means the thread can add nothing to Made while it is being emptied.
    OSYS::WaitThread(Thread, SEM_INDEFINITE_WAIT);
    Thread = nullptr;
  }
  STRING untaken;
  CRITSECTLOCK lock(&Lock);
  for (std::size_t i = 0; i < Made.size(); ++i) {
    if (Made[i] == nullptr) continue;
    OSYS::File::Close(Made[i]);
    Made[i] = nullptr;
    if (untaken.Buffer == nullptr) untaken = Paths[i];
  }
  return untaken;
}

namespace {
FILESAHEAD* Run = nullptr;
}

void StartFilesAhead(const std::vector<STRING>& paths, JOURNAL* journal) {
  if (Run != nullptr || paths.empty()) return;
  Run = new FILESAHEAD(paths, journal);
  Run->Start();
}

void ReachFileAhead(const char* path) {
  if (Run != nullptr) Run->Reach(path);
}

OSYS::File::Handle TakeFileAhead(const char* path) { return Run != nullptr ? Run->Take(path) : nullptr; }

STRING StopFilesAhead() {
  if (Run == nullptr) return STRING();
  STRING untaken = Run->Stop();
  delete Run;
  Run = nullptr;
  if (untaken.Buffer != nullptr) LogPrintf("SETUP::FilesAhead %s was made ahead and never written\n", untaken.Buffer);
  return untaken;
}

}  // namespace SETUP
