/*
 * Decides whether Windows would write each member under exactly its own name. MemberNameFault
 * checks one name as a whole: its length against the stored length, a leading separator, forbidden
 * bytes and a trailing ";digits". It then checks the name level by level with LevelFault and
 * IsShortAlias. CheckMemberNames applies this to every member in directory order and stops at the
 * first fault. It then compares folded keys to find two members Windows would treat as one, or a
 * file that is also a folder of another member. FoldNameByte and CompareNamesAsWindows give the
 * case-folding comparison the installer's lists use as well.
 */
#include "unzip/windowsnames.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "unzip/separators.h"
#include "unzip/session.h"

namespace UNZIP {
namespace {

unsigned char AsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// Equal to `word` when case is ignored (ASCII).
bool IsWord(const char* p, std::size_t n, const char* word) {
  // Only p is upper-cased, so word must be given in upper case. Example: ("Nul", 3, "NUL") is
  // true.
  if (std::strlen(word) != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (AsciiUpper(static_cast<unsigned char>(p[i])) != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

// The names Windows keeps for devices in every folder. COM and LPT take a
// digit or a superscript one, two or three (0xB9, 0xB2, 0xB3).
bool IsDeviceName(const char* p, std::size_t n) {
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"}) {
    if (IsWord(p, n, device)) return true;
  }
  // Exactly four bytes, so "COM1" and "lpt9" match but "COM10" does not.
  if (n != 4 || !(IsWord(p, 3, "COM") || IsWord(p, 3, "LPT"))) return false;
  unsigned char last = static_cast<unsigned char>(p[3]);
  return (last >= '0' && last <= '9') || last == 0xB9 || last == 0xB2 || last == 0xB3;
}

// "NAME~N" or "NAME~N.EXT" in 8.3 form: what an alias of a longer name
// looks like, and so may open another file than its own.
bool IsShortAlias(const char* p, std::size_t n) {
  // Example "PROGRA~1.EXE": dot at 8, so base 8 and extension 3. One digit follows "~" at index 6,
  // and 1+1 < 8, so true. "~1" alone fails because base must exceed digits+1, and an extension
  // over 3 bytes or a second dot also fails.
  const char* dot = static_cast<const char*>(std::memchr(p, '.', n));
  std::size_t base = dot != nullptr ? static_cast<std::size_t>(dot - p) : n;
  if (base > 8 || (dot != nullptr && (n - base - 1 > 3 || std::memchr(dot + 1, '.', n - base - 1) != nullptr)))
    return false;
  std::size_t digits = 0;
  while (digits < base && p[base - 1 - digits] >= '0' && p[base - 1 - digits] <= '9') ++digits;
  return digits > 0 && digits + 1 < base && p[base - 1 - digits] == '~';
}

bool IsForbiddenCharacter(unsigned char c) {
  // Rejects control bytes, DEL, 0xFF, and the listed punctuation.
  return c < 32 || c == 127 || c == 255 || std::strchr("<>:\"|?*", c) != nullptr;
}

// A final ";" with nothing but digits after it: the engine cuts it off.
bool EndsInVersion(const char* name, std::size_t n) {
  // "a.txt;12" and "a;" both end in a version. "12" alone does not, because no ";" precedes the
  // digits.
  std::size_t i = n;
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return i > 0 && name[i - 1] == ';';
}

// The name as Windows compares it: folded, "\" as "/", no final "/".
std::string FoldedKey(const char* name) {
  std::string key;
  for (const char* p = name; *p; ++p) key.push_back(static_cast<char>(FoldNameByte(static_cast<unsigned char>(*p))));
  // The folder member "a/" and the file "a" get the same key, so CheckAll reports them as
  // kSameName.
  if (!key.empty() && key.back() == '/') key.pop_back();
  return key;
}

}  // namespace

const char* NameFaultText(NAMEFAULT fault) {
  switch (fault) {
    case NAMEFAULT::kNone: return "a name Windows keeps";
    case NAMEFAULT::kEmpty: return "an empty name";
    case NAMEFAULT::kNulByte: return "a NUL byte in the name";
    case NAMEFAULT::kAbsolute: return "a name from the root of a drive";
    case NAMEFAULT::kEmptyLevel: return "an empty folder level";
    case NAMEFAULT::kDotsAndBlanks: return "a level made only of dots and blanks";
    case NAMEFAULT::kTrailingDotOrBlank: return "a level ending in a dot or blank, which Windows drops";
    case NAMEFAULT::kCharacter: return "a control character or one of < > : \" | ? *";
    case NAMEFAULT::kVersion: return "a version number (;n), which would be cut off";
    case NAMEFAULT::kDevice: return "a device name";
    case NAMEFAULT::kShortAlias: return "the form of a short (8.3) alias of another name";
    case NAMEFAULT::kSameName: return "the same name as another member, case ignored";
    case NAMEFAULT::kFileAndFolder: return "a file whose name is a folder of another member";
    case NAMEFAULT::kUnchecked: return "no memory to check the names";
  }
  // Reached only for a value outside the enumerators listed.
  return "?";
}

unsigned char FoldNameByte(unsigned char c) {
  // The separator is folded first, so "\" and "/" compare equal.
  c = static_cast<unsigned char>(FoldSeparator(static_cast<char>(c)));
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  // Windows-1252 and -1250 alike: À-Þ but × (0xD7), and Š Œ/Ś Ť Ž Ź.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x8A && c <= 0x8F && c != 0x8B))
    return static_cast<unsigned char>(c + (c >= 0xC0 ? 0x20 : 0x10));
  // Windows-1250's Ł Ą Ş Ż Ľ.
  switch (c) {
    // Each case maps an upper-case letter to its lower-case byte, so names differing only in these
    // letters compare equal.
    case 0xA3: return 0xB3;
    case 0xA5: return 0xB9;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xBC: return 0xBE;
    default: return c;
  }
}

int CompareNamesAsWindows(const char* a, const char* b) {
  // Both bytes are folded before comparing. The loop ends at the first difference or when both
  // names have ended together.
  for (;; ++a, ++b) {
    unsigned char x = FoldNameByte(static_cast<unsigned char>(*a));
    unsigned char y = FoldNameByte(static_cast<unsigned char>(*b));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

NAMEFAULT LevelFault(const char* level, std::size_t n) {
  // The caller never passes an empty level. Examples: " . " gives kDotsAndBlanks, "a." gives
  // kTrailingDotOrBlank, and "nul .txt" trims to base "nul" and gives kDevice.
  std::size_t dots_and_blanks = 0;
  while (dots_and_blanks < n && (level[dots_and_blanks] == '.' || level[dots_and_blanks] == ' ')) ++dots_and_blanks;
  if (dots_and_blanks == n) return NAMEFAULT::kDotsAndBlanks;
  if (level[n - 1] == '.' || level[n - 1] == ' ') return NAMEFAULT::kTrailingDotOrBlank;
  // A device with any extension, and with blanks before it ("nul .txt").
  const char* dot = static_cast<const char*>(std::memchr(level, '.', n));
  std::size_t base = dot != nullptr ? static_cast<std::size_t>(dot - level) : n;
  while (base > 0 && level[base - 1] == ' ') --base;
  if (IsDeviceName(level, base)) return NAMEFAULT::kDevice;
  return NAMEFAULT::kNone;
}

NAMEFAULT MemberNameFault(const char* name, std::size_t stored_length) {
  // A NUL inside the stored name makes strlen shorter than stored_length. Because of that check, n
  // is at least 1 from here on, so name[n - 1] below is valid.
  const std::size_t n = std::strlen(name);
  if (stored_length == 0) return NAMEFAULT::kEmpty;
  if (n < stored_length) return NAMEFAULT::kNulByte;
  if (IsSeparator(name[0])) return NAMEFAULT::kAbsolute;
  for (std::size_t i = 0; i < n; ++i) {
    if (IsForbiddenCharacter(static_cast<unsigned char>(name[i]))) return NAMEFAULT::kCharacter;
  }
  // Example "a/b/": end is 3 and the levels are "a" and "b". In "a//b" the empty second level
  // gives kEmptyLevel.
  const std::size_t end = IsSeparator(name[n - 1]) ? n - 1 : n;  // a folder member's final "/"
  if (EndsInVersion(name, end)) return NAMEFAULT::kVersion;
  for (std::size_t start = 0; start <= end;) {
    std::size_t stop = start;
    while (stop < end && !IsSeparator(name[stop])) ++stop;
    if (stop == start) return NAMEFAULT::kEmptyLevel;
    NAMEFAULT fault = LevelFault(name + start, stop - start);
    if (fault != NAMEFAULT::kNone) return fault;
    if (IsShortAlias(name + start, stop - start)) return NAMEFAULT::kShortAlias;
    start = stop + 1;
  }
  return NAMEFAULT::kNone;
}

namespace {

NAMECHECK CheckAll(const MEMBERTABLE& members) {
  NAMECHECK check;
  const std::size_t count = members.Count();
  std::vector<std::string> keys(count);
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The header's stored length is capped at kMaxName before it is compared with the table's
    // name.
    const std::size_t stored = std::min<std::size_t>(members.Header(i).name_length, kMaxName);
    check.fault = MemberNameFault(members.Name(i), stored);
    if (check.fault != NAMEFAULT::kNone) {
      check.member = i;
      return check;
    }
    keys[i] = FoldedKey(members.Name(i));
    order[i] = i;
  }
  // Sorting by key puts equal keys next to each other, and the stable sort keeps directory order
  // among them. The later member is reported as member, the earlier as other.
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  for (std::size_t k = 1; k < count; ++k) {
    if (keys[order[k]] != keys[order[k - 1]]) continue;
    return {NAMEFAULT::kSameName, std::max(order[k], order[k - 1]), std::min(order[k], order[k - 1])};
  }
  // A file "a" and a member "a/...": in key order the first key that begins
  // with "a/" is the lower bound of "a/".
  for (std::size_t file = 0; file < count; ++file) {
    const char* name = members.Name(file);
    // Folder members are skipped. Every name here passed MemberNameFault, so it is not empty.
    if (IsSeparator(name[std::strlen(name) - 1])) continue;
    const std::string folder = keys[file] + '/';
    // Example keys "a", "a/b.txt", "ab": for file "a" the lower bound of "a/" is "a/b.txt", which
    // begins with "a/", so it is kFileAndFolder.
    auto at = std::lower_bound(order.begin(), order.end(), folder,
                               [&keys](std::size_t i, const std::string& f) { return keys[i] < f; });
    if (at != order.end() && keys[*at].compare(0, folder.size(), folder) == 0)
      return {NAMEFAULT::kFileAndFolder, std::max(file, *at), std::min(file, *at)};
  }
  return check;
}

}  // namespace

NAMECHECK CheckMemberNames(const MEMBERTABLE& members) {
  // Running out of memory for the keys gives kUnchecked, which NamesStatus treats as a fault with
  // status 3.
  try {
    return CheckAll(members);
  } catch (const std::bad_alloc&) {
    return {NAMEFAULT::kUnchecked, 0, 0};
  }
}

}  // namespace UNZIP
