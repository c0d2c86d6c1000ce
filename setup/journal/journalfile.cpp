/*
 * Writes and reads the journal's lines. JournalLine joins fields with tabs and puts the CRC-32 of
 * that body in front as 8 hex digits and a blank, and WriteJournalText appends a line and flushes
 * it. ParseJournal splits the text into lines, checks each with WholeLine, takes the format and
 * backups folder from the header, and keeps each entry WellFormed accepts for that format. HexOf
 * and BytesOfHex carry raw bytes in a field as lowercase hex. JournalPathKey folds case and
 * slashes so two spellings of one path compare equal, and Look tells an absent path from one that
 * could not be looked at.
 */
#include "setup/journal/journalfile.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/log.h"
#include "osys/osys.h"
#include "unzip/crc32.h"

namespace SETUP {

namespace {

std::uint32_t Check(const std::string& body) {
  return UNZIP::Crc32Update(0, reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
}

// Always returns at least one field, so callers may read fields[0]: an empty body gives {""}, and
// "A\t\tB" gives {"A", "", "B"}.
std::vector<std::string> Split(const std::string& body) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = body.find('\t', start);
    fields.push_back(body.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A line that is whole: its check matches its body. The body into *body.
bool WholeLine(const std::string& line, std::string* body) {
  // The blank must sit at index 8, and strtoul must stop exactly after the 8th character, so a
  // non-hex digit among the first 8 rejects the line.
  if (line.size() < 9 || line[8] != ' ') return false;
  char* end = nullptr;
  std::string digits = line.substr(0, 8);
  unsigned long check = std::strtoul(digits.c_str(), &end, 16);
  if (end != digits.c_str() + 8) return false;
  *body = line.substr(9);
  return check == Check(*body);
}

// The fields each kind of entry has (VALUE: 5 for a missing value, 6 with
// type and data); a folder moved whole came with format 2.
bool WellFormed(const std::vector<std::string>& f, int format) {
  // Safe because Split never returns an empty vector.
  const std::string& tag = f[0];
  if (tag == "FOLDER" || tag == "NEW" || tag == "GONEFOLDER") return f.size() == 2 && !f[1].empty();
  if (tag == "REPLACE" || (tag == "REPLACEFOLDER" && format >= 2))
    return f.size() == 3 && !f[1].empty() && !f[2].empty();
  if (tag == "KEY" || tag == "GONEKEY") return f.size() == 3;
  if (tag == "RECOVERY") return f.size() == 4;
  if (tag == "VALUE") return (f.size() == 5 && f[4] == "-") || f.size() == 6;
  return false;
}

}  // namespace

std::string JournalLine(const std::vector<std::string>& fields) {
  std::string body;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) body += '\t';
    std::string field = fields[i];
    field = field.substr(0, field.find_first_of("\t\r\n"));
    body += field;
  }
  char check[16];
  // "%08x " gives the 9 characters WholeLine reads back (8 lowercase digits and the blank); 16
  // bytes leave room for the terminator.
  std::snprintf(check, sizeof check, "%08x ", static_cast<unsigned>(Check(body)));
  return check + body + "\n";
}

bool WriteJournalText(OSYS::File::Handle journal, const std::string& text) {
  // The flush follows the write so the entry is on disk before the caller makes its change; a
  // failure in either step returns false.
  return OSYS::File::Write(journal, text.data(), static_cast<int>(text.size())) && OSYS::File::Flush(journal);
}

std::string HexOf(const STRING& bytes) {
  static const char Digits[] = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < bytes.StrLen; ++i) {
    unsigned char b = static_cast<unsigned char>(bytes.Buffer[i]);
    // High nibble first: a byte 0x3a becomes "3a".
    hex += Digits[b >> 4];
    hex += Digits[b & 15];
  }
  return hex;
}

bool BytesOfHex(const std::string& hex, STRING* bytes) {
  if (hex.size() % 2 != 0) return false;
  std::string raw;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (std::size_t j = i; j < i + 2; ++j) {
      char c = hex[j];
      // Only lowercase digits are taken, as HexOf writes them, so "3A" fails the whole conversion.
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    raw += static_cast<char>(value);
  }
  bytes->Make(static_cast<int>(raw.size()), raw.data());
  return true;
}

JOURNALCONTENT ParseJournal(const std::string& text) {
  JOURNALCONTENT content;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each line keeps its '\n' so the loop below can tell a torn last line, which has none, from a
  // whole one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));  // torn: no line end
      break;
    }
    lines.push_back(text.substr(start, end - start) + "\n");
    start = end + 1;
  }
  // Open is the starting state, so an empty text parses as Open with no entries and no backups
  // folder.
  content.State = JOURNALSTATE::Open;
  int format = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    std::string line = lines[i];
    std::string body;
    bool ended = !line.empty() && line.back() == '\n';
    if (ended) line.pop_back();
    if (!ended || !WholeLine(line, &body)) {
      // The last line may be torn by a crash while it was written (it has
      // no line end yet): its change was never made. Anything else is
      // damage.
      if (last && !ended) break;
      content.State = JOURNALSTATE::Damaged;
      content.Why = "line " + std::to_string(i + 1) + " is damaged";
      return content;
    }
    std::vector<std::string> fields = Split(body);
    if (i == 0) {
      if (fields[0] != "JOURNAL" || fields.size() < 2) {
        content.State = JOURNALSTATE::Damaged;
        content.Why = "it has no journal header";
        return content;
      }
      // atoi gives 0 for text that is not a number, and the range check below rejects 0. The Newer
      // test comes first, so a newer header with other fields still reads as Newer.
      format = std::atoi(fields[1].c_str());
      if (format > JournalFormat) {
        content.State = JOURNALSTATE::Newer;
        content.Why = "its format " + fields[1] + " is newer than " + std::to_string(JournalFormat);
        return content;
      }
      if (format < 1 || fields.size() != 3 || fields[2].empty()) {
        content.State = JOURNALSTATE::Damaged;
        content.Why = "its header is not one of format 1 to " + std::to_string(JournalFormat);
        return content;
      }
      content.Backups = fields[2];
      continue;
    }
    // After COMMIT, each further entry makes the journal Damaged at the next check, while a
    // repeated COMMIT line is accepted.
    if (fields[0] == "COMMIT" && fields.size() == 1) {
      content.State = JOURNALSTATE::Committed;
      continue;
    }
    if (!WellFormed(fields, format) || content.State == JOURNALSTATE::Committed) {
      content.State = JOURNALSTATE::Damaged;
      content.Why = "line " + std::to_string(i + 1) + " is not an entry";
      return content;
    }
    content.Entries.push_back(fields);
  }
  return content;
}

std::string JournalPathKey(const char* path) {
  std::string key(path != nullptr ? path : "");
  for (char& c : key) {
    if (c == '/') c = '\\';
    // Only ASCII letters are folded: "C:/Dir/A.TXT" becomes "c:\dir\a.txt".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool JournalPathIsBelow(const std::string& path, const std::string& folder) {
  const std::string key = JournalPathKey(path.c_str());
  std::string within = JournalPathKey(folder.c_str());
  // The added backslash keeps "c:\ab" from counting as below "c:\a", and the size test means a
  // folder is never below itself.
  if (within.empty() || within.back() != '\\') within += '\\';
  return key.size() > within.size() && key.compare(0, within.size(), within) == 0;
}

LOOK Look(const std::string& path) {
  if (OSYS::File::GetAttributes(path.c_str()) != OSYS::File::AttrInvalid) return LOOK::Present;
  // The last error decides the answer: only file-not-found and path-not-found count as absent.
  const unsigned error = OSYS::GetLastError();
  if (error == OSYS::ErrorFileNotFound || error == OSYS::ErrorPathNotFound) return LOOK::Absent;
  LogPrintf("JOURNAL %s cannot be looked at: %s\n", path.c_str(), OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
  return LOOK::Unknown;
}

}  // namespace SETUP
