// Member names as Windows reads them. Windows quietly makes some names into
// another name (a trailing dot or blank is dropped, "A.TXT" is "a.txt", an
// 8.3 alias opens the file it stands for) and some into a device ("nul.txt"
// is the null device); the engine's mapping changes others (":" to "_", a
// ";1" version cut off, control characters dropped). A name that would be
// written under any name but its own would slip past the lists that name
// files as written (ProtectedFiles, AskOverwrite, UninstallFiles).
//
// The installer's rule: every member of an archive is installed under
// exactly the name its central directory gives, or the archive is refused
// as damaged before anything is written. CheckMemberNames is that check.
#pragma once

#include <cstddef>

namespace UNZIP {

class MEMBERTABLE;

enum class NAMEFAULT {
  kNone,
  kEmpty,               // no name at all
  kNulByte,             // a NUL byte inside the name
  kAbsolute,            // a leading "/" or "\": the root of a drive
  kEmptyLevel,          // "a//b"
  kDotsAndBlanks,       // a level made only of dots and blanks ("..", ". .")
  kTrailingDotOrBlank,  // "user.ini.", "user.ini "
  kCharacter,           // a control character or one of < > : " | ? *
  kVersion,             // a final ";" with only digits after it
  kDevice,              // CON, PRN, AUX, NUL, COM0-9, LPT0-9 ... with or without extension
  kShortAlias,          // the form of an 8.3 alias ("SETTIN~1.INI")
  kSameName,            // the same name as another member, case ignored
  kFileAndFolder,       // a file's name is a folder level of another member
  kUnchecked,           // no memory for the check: the names are not taken
};

// A short English description of a fault, for messages and the log.
const char* NameFaultText(NAMEFAULT fault);

// The fault of one member name (levels separated by "/" or "\"; one final
// "/" marks a folder) as stored: `stored_length` bytes in the archive.
NAMEFAULT MemberNameFault(const char* name, std::size_t stored_length);

// The fault of one level of a path, `length` bytes at `level`, that Windows
// would write under another name or take for a device.
NAMEFAULT LevelFault(const char* level, std::size_t length);

// The fold by which Windows compares names: ASCII letters and the letters of
// the Western and Central European code pages without case.
unsigned char FoldNameByte(unsigned char c);
// Names compared as Windows compares them ("\" is "/"); 0 when the same.
int CompareNamesAsWindows(const char* a, const char* b);

struct NAMECHECK {
  NAMEFAULT fault = NAMEFAULT::kNone;
  std::size_t member = 0;  // the member at fault (directory order); of two, the later
  std::size_t other = 0;   // for kSameName and kFileAndFolder: the earlier one
};

// Every name of the table, each on its own and against the others. The
// first fault found, or kNone.
NAMECHECK CheckMemberNames(const MEMBERTABLE& members);

}  // namespace UNZIP
