// UNZIPPER: the installer's view of one install archive. Constructing it
// opens the archive and reads its central directory once (a listing: the
// engine's capture tables are filled too); First and Next walk the members;
// Extract extracts one member, found by its name taken literally, under the
// product's ProtectedFiles and AskOverwrite lists. Installing n members
// costs n extractions and one directory read, whatever n is.
//
// The engine is not re-entrant: one UNZIPPER at a time extracts, and
// constructing another clears the capture tables. UnzipTotal holds the
// archive's total uncompressed size.
#pragma once

#include <cstdint>

#include "foundation/str.h"
#include "unzip/engine.h"
#include "unzip/session.h"

// The texts of the overwrite question by language string number (2992 the
// format with one "%s", 2993 the caption). By default the language strings
// of the loaded language library (product build); the host build has no
// library and reads "<STR-ERR>", as a missing string does. Tests set their own.
using UNZIPPERTEXT = STRING (*)(int id);
extern UNZIPPERTEXT UnzipperText;
STRING UnzipperLanguageText(int id);

// Asks a yes/no question; true for Yes. The default shows a question box
// owned by the active window (product build) and answers No where there is
// no window system (host build).
using UNZIPPERQUESTION = bool (*)(const char* text, const char* caption);
extern UNZIPPERQUESTION UnzipperQuestion;
bool UnzipperQuestionBox(const char* text, const char* caption);

// Called with a member's target path (directory and name as given) just
// before the engine writes the file, after the ProtectedFiles and
// AskOverwrite lists let it; not for a folder member. False fails the
// member without writing it (Extract gives 0). Null for none: the install's
// journal moves the old file aside here.
using UNZIPPERBEFOREWRITE = bool (*)(const char* path);
extern UNZIPPERBEFOREWRITE UnzipperBeforeWrite;

// The length of the longest member name of `archive` ("\" counted as "/"),
// read from its central directory; 0 when it cannot be listed. The installer
// checks with it that every file fits under a destination folder.
std::size_t UnzipLongestName(const char* archive);

// The status with which the installer takes `archive`: that of its listing,
// or 3 (damaged) when a member would not be written under exactly its own
// name (unzip/windowsnames.h). Lets every archive be checked before the
// first file of any is written.
int UnzipInstallStatus(const char* archive);

// True when a ProtectedFiles or AskOverwrite list ("name;question|name|...")
// names member, compared as Windows compares names; question, when given,
// gets the text after the name's ";".
bool UnzipListNames(const STRING& list, const char* member, STRING* question = nullptr);

class UNZIPPER {
 public:
  static constexpr int kArchiveNameSize = 128;

  // Copies the name and both lists ("\" made "/"; a null list is empty) and
  // lists the archive. A listing with a status other than 0 (an archive
  // missing, unreadable, damaged, or a name longer than kUnzipNameMax), or
  // a member name that Windows would make into another name or a device
  // (status 3, unzip/windowsnames.h), raises the report "error==FALSE";
  // Listed() then says false and nothing is to be extracted.
  UNZIPPER(const char* archive, const char* ask_overwrite, const char* protected_files);
  ~UNZIPPER() = default;
  UNZIPPER(const UNZIPPER&) = delete;
  UNZIPPER& operator=(const UNZIPPER&) = delete;

  // True when the whole archive was listed without fault.
  bool Listed() const { return ListStatus == 0; }
  // The engine's status of the listing.
  int ListingStatus() const { return ListStatus; }
  // The number of members listed.
  std::size_t Count() const { return Session.Members().Count(); }

  // The first member's size and name (into `name`, kUnzipNameSize bytes;
  // "\" given as "/").
  std::uint32_t First(char* name);
  // The size and name of the member at the cursor, which then advances; past
  // the last member the empty name and 0.
  std::uint32_t Next(char* name);
  // 1 when the member was extracted or deliberately skipped, 0 when the
  // engine failed (any status but 0), the archive has no member of that
  // name or its names were refused. *ran tells whether the engine was run for it.
  int Extract(const char* member, const char* directory, int* ran = nullptr);

 private:
  // The member list entry `index` into `name`.
  std::uint32_t Member(std::size_t index, char* name) const;
  // True when `member` is named (case ignored as Windows ignores it) by the first field of
  // an entry of `list` whose target file exists; the first such entry's
  // second field goes into `question`.
  bool ListedAndPresent(const STRING& list, const char* member, const char* directory, STRING* question) const;

  char ArchiveName[kArchiveNameSize];
  STRING AskList;
  STRING ProtectList;
  std::size_t Cursor;
  UNZIP::SESSION Session;
  int ListStatus;
  bool NamesRefused;  // a name Windows would change: no member is extracted
  STRING LastDirectory;  // whose leading levels were made for the last member
};
