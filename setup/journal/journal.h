// JOURNAL: what an install or a removal is about to change on the machine,
// on disk before the change, so that a run that ends before its commit (an
// error, a cancel, a killed process, a power cut) can be undone exactly.
//
// Life cycle of one run:
//   1. Plan: PlanFolder and PlanFile for every folder and file the copy step
//      may make or replace, asked of the disk now (existed or not).
//   2. Begin: the journal file with its header and the whole plan, written
//      and flushed in one go. Nothing on the machine has changed yet.
//   3. The changes. A planned file that exists is moved aside into the
//      backup folder (a rename on the same volume, never a copy) by
//      BeforeWrite just before it is written; the backups lie in numbered
//      folders of 128, each made when its first backup moves in. A folder
//      that holds nothing but files about to be replaced may go aside
//      whole instead (MoveAsideAhead), one rename for all of them. Changes
//      outside the plan (registry values, shortcuts, group folders) are
//      appended first, each entry flushed before its change: BeforeFile,
//      BeforeFolder, BeforeValue, BeforeKey.
//   4. Commit: a COMMIT line, flushed; then the backups and the journal
//      go. A journal with COMMIT is finished, never rolled back.
//      Or RollBack: every entry undone, newest first; then the backups and
//      the journal go.
//
// Rollback reads the state rather than trusting a record of progress, so it
// may stop at any instruction and run again with the same result:
//   replaced file  its backup exists: moved back over the target (a rename:
//                  the old file is either in its place or in the backup)
//   replaced       its backup exists: what the journal says the run wrote
//   folder         in the folder made in its place goes, that folder goes
//                  (it must be empty then), and the old folder is renamed
//                  back
//   new file       exists: deleted
//   made folder    exists and is empty: removed (after its files)
//   value          written back with its old type and data, or deleted when
//                  it did not exist
//   made key       removed when it is empty
//   removed folder made again when it is missing (before the files that
//                  go back into it, which are newer entries)
//   removed key    made again when it is missing (its values are entries
//                  of their own)
//
// The file is text, one entry a line: 8 hex digits (CRC-32 of the rest of
// the line), a blank, the entry's fields separated by tabs (docs/
// ARCHITECTURE.md lists them). A last line that is torn (no line end or a
// wrong check) is an entry whose change was never made and is ignored; a
// damaged line before it, or a header of another format, leaves the journal
// alone: it is never half applied.
//
// Files and folders go through OSYS only. No operation throws.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/str.h"
#include "osys/sync.h"

namespace SETUP {

// The registry's type of a string value (REG_SZ).
constexpr std::uint32_t JournalStringType = 1;

// The format this program writes, and the newest it reads (2 added whole
// folders moved aside; a journal of 1 is read as well).
constexpr int JournalFormat = 2;
// A folder of fewer files than this goes aside file by file: moving it
// whole costs about as many disk calls (listing it, reading and giving its
// access rules, making it anew).
constexpr int FilesForAFolderMove = 8;
// The name of the journal file in its folder.
constexpr const char* JournalFileName = "journal.txt";

// A registry value as the journal keeps it: absent, or its type and bytes.
struct JOURNALVALUE {
  bool Exists = false;
  std::uint32_t Type = 0;
  STRING Data;  // the raw bytes (a null string for none)
};

// The registry under a journal: the product build's REGISTRY
// (setup/journal/journalregistry.h); tests give their own. Roots are
// REGISTRY's (0 the machine, 1 the user).
class JOURNALREGISTRY {
 public:
  virtual ~JOURNALREGISTRY() = default;
  virtual bool KeyExists(int root, const char* key) = 0;
  // The value now; Exists false when it or its key is missing.
  virtual JOURNALVALUE ReadValue(int root, const char* key, const char* name) = 0;
  // Writes the value back (its key made when missing), or deletes it when
  // !value.Exists; true when the value is as given afterwards.
  virtual bool RestoreValue(int root, const char* key, const char* name, const JOURNALVALUE& value) = 0;
  // Deletes the key when it has neither values nor subkeys; true when it is
  // gone afterwards or holds something (then it stays).
  virtual bool RemoveKeyIfEmpty(int root, const char* key) = 0;
  // Makes the key (a removed one put back); true when it exists afterwards.
  virtual bool MakeKey(int root, const char* key) = 0;
};

// What a journal folder holds.
enum class JOURNALSTATE {
  None,       // no journal file
  Open,       // begun, not committed: to be rolled back
  Committed,  // committed: its clean-up to be finished
  Newer,      // written by a newer program: left alone
  Damaged,    // cannot be read safely: left alone
};

// Progress of a rollback: done of total entries undone.
using JOURNALPROGRESS = void (*)(int done, int total, void* context);

class JOURNAL {
 public:
  // folder: the journal's own folder, made and checked by the caller (only
  // administrators can write it); backups: a folder for the old files on
  // the destination's volume, made by Begin when missing (may be folder
  // itself or below it). registry may be null when no value is journaled.
  JOURNAL(const char* folder, const char* backups, JOURNALREGISTRY* registry);
  // Closes the file; neither rolls back nor commits.
  ~JOURNAL();
  JOURNAL(const JOURNAL&) = delete;
  JOURNAL& operator=(const JOURNAL&) = delete;

  // The plan (before Begin). A folder is planned with its missing parents,
  // only when it does not exist now; a file as new or as to be replaced, by
  // whether it exists now. Planning a path twice plans it once.
  void PlanFolder(const char* path);
  void PlanFile(const char* path);

  // Writes the header and the plan, flushed. False (and nothing changed)
  // when the journal cannot be written: the run must not begin.
  bool Begin();
  bool IsOpen() const { return Handle != nullptr; }

  // Just before a planned file is written: a file that is there and not yet
  // moved aside goes into its backup. True when the target may be written;
  // false (last error set) when it could not be moved aside (in use).
  bool BeforeWrite(const char* path);

  // Moves the old files of these planned paths (in this order, the order
  // they are to be written) aside ahead of the writing, before the first
  // one is written. A folder below top that holds nothing but such files
  // (at least FilesForAFolderMove of them, no folder, no link) goes aside
  // whole, now: one rename instead of one per file, and a folder made in
  // its place with the old one's access rules and attributes. The other
  // files are moved on a thread of their own: under a system where a
  // rename is costly the moves then overlap the writing, and the new files
  // go into emptier folders. BeforeWrite finds its file moved already, or
  // waits for the thread at that file. A file or folder that cannot be
  // moved is left to BeforeWrite, which moves its files one by one or
  // reports why. Paths not planned as replaced are passed over; only files
  // certain to be written may be given. One run at most; it ends by
  // itself, and Commit, RollBack and the destructor wait for it.
  void MoveAsideAhead(const std::vector<STRING>& paths, const char* top);

  // From any thread: whether the planned file path may be made now, ahead
  // of its BeforeWrite: it is new, or its old file is aside. Waits while
  // the thread of MoveAsideAhead has yet to move it, unless giveUp turns
  // true; false for a file not planned, or one left to BeforeWrite (which
  // moves it, or says why not).
  bool ReadyToMake(const char* path, const std::atomic<bool>& giveUp);

  // Appended entries, each on disk before it returns true; the caller makes
  // the change only then. A file (also one not planned) as BeforeWrite; a
  // folder about to be made (with its missing parents); a value about to be
  // written or deleted, with what it holds now; a key about to be made.
  bool BeforeFile(const char* path);
  bool BeforeFolder(const char* path);
  bool BeforeValue(int root, const char* key, const char* name);
  bool BeforeKey(int root, const char* key);
  // A removal's: a folder or key about to be removed (made again by a
  // rollback; their files and values are entries of their own).
  bool BeforeRemoveFolder(const char* path);
  bool BeforeRemoveKey(int root, const char* key);

  // Before the first change: the command that recovers this journal after
  // a crash as the value name of key (the system's RunOnce key), journaled
  // and written. Both ends of the run, commit and rollback, delete it.
  bool RegisterRecovery(int root, const char* key, const char* name, const char* command);

  // The commit point: COMMIT on disk; then the backups and the journal file
  // are deleted. True when committed (a clean-up left unfinished is
  // finished by the next recovery). The file is closed either way: a
  // journal whose COMMIT did not get written is left to recovery.
  bool Commit();

  // Undoes everything, newest first, then deletes the backups and the
  // journal. True when everything was undone; false leaves the journal for
  // another try (recovery).
  bool RollBack(JOURNALPROGRESS progress = nullptr, void* context = nullptr);

  // The folders it was made with.
  const STRING& Folder() const { return FolderPath; }
  const STRING& Backups() const { return BackupPath; }

 private:
  struct ENTRY;
  struct FOLDERMOVE;
  bool Append(const std::vector<std::string>& fields);
  bool AppendEntry(ENTRY* entry);
  bool AppendEntries(const std::vector<ENTRY*>& entries);
  std::vector<FOLDERMOVE> FoldersToMoveWhole(const char* top);
  bool HoldsOnly(const std::string& folder, const std::vector<ENTRY*>& files) const;
  void MoveFoldersAside(std::vector<FOLDERMOVE>& moves);
  int MoveFolderAside(const FOLDERMOVE& move);
  STRING BackupNameFor(const char* path);
  bool MoveAside(ENTRY* entry);
  bool SettleReplace(ENTRY* entry);
  bool MakeBackupFolderOf(const std::string& backup);
  bool MoveAheadOf(ENTRY* entry);
  static unsigned MoveAheadMain(void* parameter);
  void StopMovingAhead();
  ENTRY* PlannedFile(const char* path) const;
  ENTRY* AddFile(const char* path, bool mayExist);
  bool Known(const std::vector<std::string>& fields) const;
  void Remember(const std::vector<std::string>& fields);
  std::vector<std::string> MissingFolders(const char* path);

  STRING FolderPath;
  STRING BackupPath;
  JOURNALREGISTRY* Registry;
  void* Handle = nullptr;  // the journal file, open for appending
  std::vector<ENTRY*> Entries;
  int BackupCount = 0;
  int FolderBackupCount = 0;
  std::set<std::string> BackupFolders;  // made by this run; under FolderLock
  CRITSECT FolderLock;
  // The run of MoveAsideAhead: its files, its thread, the order to stop.
  std::vector<ENTRY*> Ahead;
  void* Mover = nullptr;
  std::atomic<bool> StopAhead{false};
  std::atomic<bool> AheadDone{true};  // no file is left to the thread
  std::set<std::string> Seen;  // folders, keys and values journaled already
  std::unordered_map<std::string, ENTRY*> Files;  // by PathKey; under FilesLock
  mutable CRITSECT FilesLock;
};

// The state of the journal in folder.
JOURNALSTATE ReadJournalState(const char* folder);

// Brings the journal in folder to an end, for a run whose process is gone:
// an open journal is rolled back, a committed one's clean-up finished. The
// folder itself stays. JOURNALSTATE::None afterwards on success; Newer or
// Damaged when it was left alone; Open or Committed when something could
// not be undone or deleted (a later recovery tries again).
JOURNALSTATE RecoverJournal(const char* folder, JOURNALREGISTRY* registry, JOURNALPROGRESS progress = nullptr,
                            void* context = nullptr);

}  // namespace SETUP
