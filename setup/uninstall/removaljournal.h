// The removal's journal (setup/journal/journal.h): begun before the
// removal's first change with its recovery registered in RunOnce; what the
// removal takes away is moved into its backups, or written into it, before
// it goes; committed when the removal is done, or rolled back, which puts
// the product back as it was installed.
#pragma once

#include "setup/journal/journal.h"
#include "setup/journal/journalplace.h"

namespace SETUP {

class REMOVALJOURNAL {
 public:
  REMOVALJOURNAL() = default;
  // Ends the run; neither commits nor rolls back (the next start of a
  // setup.exe of ours recovers a journal left open).
  ~REMOVALJOURNAL();
  REMOVALJOURNAL(const REMOVALJOURNAL&) = delete;
  REMOVALJOURNAL& operator=(const REMOVALJOURNAL&) = delete;

  // A fresh run's journal on disk, its recovery registered, its backups on
  // the volume of folder (the installation folder). False, and nothing
  // changed, when it cannot be.
  bool Begin(const char* folder);
  // The open journal, null before Begin, after the end or without one.
  JOURNAL* Journal() const { return Open; }
  // The removal stands: the backups go.
  void Commit();
  // Everything the removal did is undone; "rolled back" in the log. True
  // when all of it was.
  bool RollBack();

 private:
  void End();
  JOURNAL* Open = nullptr;
  JOURNALRUN Run;
};

}  // namespace SETUP
