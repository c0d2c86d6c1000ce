// The journal file's lines: written with their check, read back and judged
// (setup/journal/journal.h describes the format); and the look at a path a
// journal names.
#pragma once

#include <string>
#include <vector>

#include "foundation/str.h"
#include "osys/file.h"
#include "setup/journal/journal.h"

namespace SETUP {

// One line: the CRC-32 of the fields joined by tabs, in 8 hex digits, a
// blank, the fields, a line end. A field holding a tab or a line end would
// break the format and is cut there (no path or value name holds one).
std::string JournalLine(const std::vector<std::string>& fields);

// Writes text at the end of the journal and puts it on disk before it
// returns true.
bool WriteJournalText(OSYS::File::Handle journal, const std::string& text);

// Bytes as hex digits and back (false for anything but pairs of them).
std::string HexOf(const STRING& bytes);
bool BytesOfHex(const std::string& hex, STRING* bytes);

struct JOURNALCONTENT {
  JOURNALSTATE State = JOURNALSTATE::None;
  std::string Backups;
  std::vector<std::vector<std::string>> Entries;  // without header and COMMIT
  std::string Why;                                // for Newer and Damaged
};

// The form of a path that decides whether two spellings are one: the
// system ignores the case of letters and takes "/" for "\\".
std::string JournalPathKey(const char* path);

// path lies in folder, at any depth (as JournalPathKey compares them).
bool JournalPathIsBelow(const std::string& path, const std::string& folder);

// What a look at a path found. A look that failed for another reason than
// the name's absence (access denied, a device error) proves nothing: the
// step it decides is left for another try rather than taken as done.
enum class LOOK { Absent, Present, Unknown };
LOOK Look(const std::string& path);

// The journal text as it lies on disk: its state and entries. A torn last
// line is left out (its change was never made).
JOURNALCONTENT ParseJournal(const std::string& text);

}  // namespace SETUP
