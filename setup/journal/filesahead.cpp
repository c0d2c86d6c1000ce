#include "setup/journal/filesahead.h"

#include "foundation/log.h"
#include "osys/paths.h"
#include "setup/journal/journalfile.h"

namespace SETUP {

FILESAHEAD::FILESAHEAD(const std::vector<STRING>& paths, JOURNAL* journal)
    : Paths(paths), Journal(journal), Made(paths.size(), nullptr) {
  for (std::size_t i = 0; i < Paths.size(); ++i) Index.emplace(JournalPathKey(Paths[i].Buffer), i);
  // Until the thread runs, nothing is left to wait for.
  Decided = Paths.size();
}

FILESAHEAD::~FILESAHEAD() { Stop(); }

void FILESAHEAD::Start() {
  if (Thread != nullptr || Paths.empty()) return;
  Decided = 0;
  Stopping = false;
  Thread = OSYS::CreateThread(Main, this);
  if (Thread == nullptr) Decided = Paths.size();
}

unsigned FILESAHEAD::Main(void* parameter) {
  auto* ahead = static_cast<FILESAHEAD*>(parameter);
  ahead->MakeAll();
  ahead->Decided = ahead->Paths.size();
  return 0;
}

void FILESAHEAD::MakeAll() {
  int made = 0;
  for (std::size_t i = 0; i < Paths.size(); ++i) {
    while (!Stopping && i >= WriterAt + Window) OSYS::Sleep(1);
    if (Stopping) break;
    const STRING& path = Paths[i];
    // A file written twice (by both archives) is made for its first time.
    if (Index.at(JournalPathKey(path.Buffer)) != i) {
      Decided = i + 1;
      continue;
    }
    if (!FolderThere(path)) {
      // Its folder is the writer's to make: the writer goes first.
      Decided = i + 1;
      while (!Stopping && WriterAt <= i) OSYS::Sleep(1);
      continue;
    }
    if (Journal == nullptr || Journal->ReadyToMake(path.Buffer, Stopping)) {
      OSYS::File::Handle file = OSYS::File::Open(path.Buffer, OSYS::File::Access::Write);
      if (file != nullptr) {
        CRITSECTLOCK lock(&Lock);
        Made[i] = file;
        ++made;
      }
    }
    Decided = i + 1;
  }
  LogPrintf("SETUP::FilesAhead made %d of %d files%s\n", made, static_cast<int>(Paths.size()),
            Stopping ? ", stopped" : "");
}

bool FILESAHEAD::FolderThere(const STRING& path) {
  const STRING folder = OSYS::DirPart(path.Buffer);
  if (folder.Buffer == nullptr) return false;
  const std::string key = JournalPathKey(folder.Buffer);
  auto known = Folders.find(key);
  if (known != Folders.end()) return true;
  if (!OSYS::File::IsDirectory(folder.Buffer)) return false;
  Folders.emplace(key, true);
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
  if (i > WriterAt) WriterAt = i;
  // The thread is mostly ahead; a yield is the shortest wait there is.
  while (Decided <= i) OSYS::Sleep(0);
}

OSYS::File::Handle FILESAHEAD::Take(const char* path) {
  const long at = IndexOf(path);
  if (at < 0) return nullptr;
  CRITSECTLOCK lock(&Lock);
  OSYS::File::Handle file = Made[static_cast<std::size_t>(at)];
  Made[static_cast<std::size_t>(at)] = nullptr;
  return file;
}

STRING FILESAHEAD::Stop() {
  if (Thread != nullptr) {
    Stopping = true;
    OSYS::WaitThread(Thread, SEM_INDEFINITE_WAIT);
    Thread = nullptr;
  }
  Decided = Paths.size();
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
