// FILESAHEAD: the files of an install made ahead of the writing, on a thread
// of their own. Under Wine a new name costs more than writing a small file
// does (every level of the path looked at, the whole folder read for the
// name in another case, a round trip to the server); made ahead, it is
// found open by the engine (UNZIP::OpenedOutput), which only writes it.
//
// The thread makes only what the journal lets it make now
// (JOURNAL::ReadyToMake: a planned file that is new, or whose old file is
// aside), in the order of the writing, at most Window files ahead, and never
// a folder: a file whose folder is not there yet is left to the writer, and
// the thread waits until the writer is past it. Each file is claimed once,
// by the thread or by the writer that reaches it first, so the writer
// waits only while the thread is making its very file. What the thread
// makes is a planned file, so a rollback removes it like one the writer
// made. It ends (Stop) before the journal commits or rolls back; a file
// made and never taken by the writing is an error of the caller's to
// report, never committed.
//
// Files go through OSYS only. No operation throws.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/str.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/sync.h"
#include "setup/journal/journal.h"

namespace SETUP {

class FILESAHEAD {
 public:
  // The files the writer may ask for at most this far ahead of it.
  static constexpr std::size_t Window = 64;

  // paths in the order they are to be written; journal holds their plan
  // (null only in a bench build without a journal: nothing is moved aside
  // there, so every file may be made at once).
  FILESAHEAD(const std::vector<STRING>& paths, JOURNAL* journal);
  ~FILESAHEAD();
  FILESAHEAD(const FILESAHEAD&) = delete;
  FILESAHEAD& operator=(const FILESAHEAD&) = delete;

  // Starts the thread; without one the writer makes every file itself.
  void Start();
  // The writer is about to write path: claims it, or returns once the
  // thread has made it. A path not given returns at once.
  void Reach(const char* path);
  // Waits until the thread has made path or passed it over: for tests that
  // must know which files are made ahead (the writer never waits so).
  void AwaitThreadAt(const char* path);
  // The file made for path, the caller's from now on; null when none was.
  OSYS::File::Handle Take(const char* path);
  // Ends the thread and closes the files made and not taken: the first of
  // them (a null string when the writing took them all).
  STRING Stop();

 private:
  static unsigned Main(void* parameter);
  void MakeAll();
  bool MakeIfLet(std::size_t i);
  bool FolderThere(const STRING& path);
  long IndexOf(const char* path) const;

  std::vector<STRING> Paths;
  JOURNAL* Journal;
  std::unordered_map<std::string, std::size_t> Index;  // first index by path key
  std::vector<OSYS::File::Handle> Made;                 // under Lock
  // Each file's claim: Free, Making (the thread's), Claimed (whoever's).
  std::vector<std::atomic<int>> Claims;
  std::unordered_set<std::string> Folders;              // the thread's: known to be there
  CRITSECT Lock;
  OSYS::THREADHANDLE Thread = nullptr;
  std::atomic<std::size_t> WriterAt{0};
  std::atomic<std::size_t> Passed{0};  // files the thread has made or passed over
  std::atomic<bool> Stopping{false};
};

// The install's run of it, one at a time: started by the copy step with
// the files certain to be written, reached and taken by the writer (Reach,
// Take), stopped before the journal ends (Stop, and its untaken file).
// Without a run, the writer makes every file itself.
void StartFilesAhead(const std::vector<STRING>& paths, JOURNAL* journal);
void ReachFileAhead(const char* path);
OSYS::File::Handle TakeFileAhead(const char* path);
STRING StopFilesAhead();

}  // namespace SETUP
