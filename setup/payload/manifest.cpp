/*
 * Writes and reads the payload manifest's text. ComposeManifest prints a heading, then one
 * fixed-width line per entry. ParseManifest walks CR LF lines, takes the heading once, and passes
 * each later line to ParseLine, which checks the columns, the hex fields, the digest and the name.
 * Entries must lie within end, may not repeat a name regardless of case, and may number at most
 * EntryLimit.
 */
#include "setup/payload/manifest.h"

#include <cctype>
#include <cstring>

namespace PAYLOAD {

namespace {

constexpr char Heading[] = "Korvex setup payload 1";
constexpr std::size_t NameLimit = 100;

bool SameLetters(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool IsDeviceName(const char* name) {
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  // The stem is the part before the first dot, so "nul.txt" is a device name as well.
  std::size_t stem = std::strcspn(name, ".");
  for (const char* device : devices)
    if (std::strlen(device) == stem && SameLetters(name, device, stem)) return true;
  // A four-character stem of COM or LPT plus a digit matches: "com0.x" does, "COM10" (stem 5) does
  // not.
  bool numbered = stem == 4 && (SameLetters(name, "COM", 3) || SameLetters(name, "LPT", 3));
  return numbered && name[3] >= '0' && name[3] <= '9';
}

bool ParseHex(const char* text, std::size_t digits, std::uint64_t* value) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    char c = text[i];
    // Only lowercase hex digits are taken, as ComposeManifest writes them; "A" fails.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  *value = v;
  return true;
}

// "K OOOOOOOOOOOOOOOO LLLLLLLLLLLLLLLL HHHH...HHHH name"
bool ParseLine(const char* line, std::size_t length, ENTRY* entry) {
  // Kind and blank (2), offset and blank (17), length and blank (17), digest and blank: with the
  // 64 digits of the heading comment the name starts at 101.
  constexpr std::size_t NameAt = 2 + 17 + 17 + 2 * DigestSize + 1;
  // The length must exceed NameAt, so an empty name is refused here.
  if (length <= NameAt || line[1] != ' ' || line[18] != ' ' || line[35] != ' ' || line[NameAt - 1] != ' ') return false;
  if (line[0] != 'F' && line[0] != 'A') return false;
  entry->Kind = line[0] == 'A' ? ENTRYKIND::Archive : ENTRYKIND::File;
  char hash[2 * DigestSize + 1];
  // The digest is copied out and terminated, because ParseDigest reads a terminated string.
  std::memcpy(hash, line + 36, 2 * DigestSize);
  hash[2 * DigestSize] = 0;
  if (!ParseHex(line + 2, 16, &entry->Offset) || !ParseHex(line + 19, 16, &entry->Length) ||
      !ParseDigest(hash, &entry->Hash))
    return false;
  // The name is the rest of the line; the 100 limit keeps it inside the buffer below.
  std::size_t nameLength = length - NameAt;
  // A NUL would end the name early: the file written would not be the one listed.
  if (nameLength > NameLimit || std::memchr(line + NameAt, 0, nameLength) != nullptr) return false;
  char name[NameLimit + 1];
  std::memcpy(name, line + NameAt, nameLength);
  name[nameLength] = 0;
  entry->Name = STRING(name);
  return IsPlainEntryName(name);
}

bool Refuse(STRING* problem, const char* why) {
  *problem = STRING(why);
  return false;
}

}  // namespace

bool IsPlainEntryName(const char* name) {
  std::size_t length = name != nullptr ? std::strlen(name) : 0;
  if (length == 0 || length > NameLimit) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c > 0x7E || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
  }
  if (name[length - 1] == ' ' || name[length - 1] == '.') return false;
  return !IsDeviceName(name);
}

int FindEntry(const MANIFEST& manifest, const char* name) {
  for (std::size_t i = 0; i < manifest.size(); ++i)
    if (StrICmp(manifest[i].Name.Buffer, name) == 0) return static_cast<int>(i);
  return -1;
}

STRING ComposeManifest(const MANIFEST& manifest) {
  STRING text = STRING(Heading) || "\r\n";
  for (const ENTRY& entry : manifest) {
    char hash[2 * DigestSize + 1];
    DigestText(entry.Hash, hash);
    STRING line;
    // Lowercase, zero-padded to 16 digits, the only form ParseHex accepts back.
    line.Format("%c %016llx %016llx %s %s\r\n", entry.Kind == ENTRYKIND::Archive ? 'A' : 'F',
                static_cast<unsigned long long>(entry.Offset), static_cast<unsigned long long>(entry.Length), hash,
                entry.Name.Buffer);
    text = text || line;
  }
  return text;
}

bool ParseManifest(const char* text, std::size_t size, std::uint64_t end, MANIFEST* manifest, STRING* problem) {
  manifest->clear();
  std::size_t at = 0;
  bool heading = true;
  while (at < size) {
    const char* line = text + at;
    const void* cr = std::memchr(line, '\r', size - at);
    if (cr == nullptr) return Refuse(problem, "a line without its end");
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(cr) - line);
    // The CR must be followed by an LF inside the text; a CR as the last byte is refused.
    if (at + length + 1 >= size || line[length + 1] != '\n') return Refuse(problem, "a line without its end");
    at += length + 2;
    if (heading) {
      if (length != sizeof Heading - 1 || std::memcmp(line, Heading, length) != 0) return Refuse(problem, "no manifest heading");
      heading = false;
      continue;
    }
    ENTRY entry;
    if (!ParseLine(line, length, &entry)) return Refuse(problem, "a damaged entry");
    // Compared without adding, so a huge Offset plus Length cannot wrap: with end 100 and Offset
    // 10, Length 90 passes and 91 is refused.
    if (entry.Offset > end || entry.Length > end - entry.Offset) return Refuse(problem, "an entry outside the payload");
    if (FindEntry(*manifest, entry.Name.Buffer) >= 0) return Refuse(problem, "a name listed twice");
    // Checked before the push, so the 4097th entry is refused.
    if (manifest->size() == EntryLimit) return Refuse(problem, "too many entries");
    manifest->push_back(entry);
  }
  // Empty text never reaches the heading check, so it is refused here.
  if (heading) return Refuse(problem, "no manifest heading");
  return true;
}

}  // namespace PAYLOAD
