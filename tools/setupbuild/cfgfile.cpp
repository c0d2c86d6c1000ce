/*
 * Reads a key=value file byte for byte and parses it into entries with their line numbers,
 * reporting each fault setup would trip over. ParseCfgText refuses UTF-16, steps over a UTF-8 byte
 * order mark, splits lines at '\n', strips a trailing '\r' and cuts a line at a NUL. It then
 * splits each line at its first '=' and either keeps byte data as written or unescapes the value.
 * ReadCfgFile only loads the bytes and hands them to ParseCfgText.
 */
#include "tools/setupbuild/cfgfile.h"

#include <fstream>
#include <iterator>

namespace SETUPBUILD {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value as setup unescapes it; the first fault into *fault (setup
// raises an assertion report for it), empty when there is none.
std::string Unescape(const std::string& raw, std::string* fault) {
  std::string out;
  // Only the first fault is kept, so one value gives at most one finding; 'C:\\dir' unescapes to
  // 'C:\dir'.
  for (size_t i = 0; i < raw.size();) {
    char c = raw[i++];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A trailing backslash is dropped from the result.
    if (i >= raw.size()) {
      if (fault->empty()) *fault = "a backslash ends the value; write a backslash as '\\\\'";
      break;
    }
    char code = raw[i++];
    switch (code) {
      case '0': out += '\0'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'z': out += '\x1a'; break;
      case 'x':
        // Needs two hex digits after 'x': '\x41' gives the byte 0x41 and moves past both;
        // otherwise nothing is added and the characters after 'x' are read as plain text.
        if (i + 1 < raw.size() && HexValue(raw[i]) >= 0 && HexValue(raw[i + 1]) >= 0) {
          out += static_cast<char>(HexValue(raw[i]) * 16 + HexValue(raw[i + 1]));
          i += 2;
        } else if (fault->empty()) {
          *fault = "'\\x' needs two hexadecimal digits";
        }
        break;
      default:
        // An unknown escape keeps the character after the backslash, as '\q' gives 'q'.
        if (fault->empty()) *fault = std::string("unknown escape '\\") + code + "'; write a backslash as '\\\\'";
        out += code;
        break;
    }
  }
  return out;
}

// A byte order mark of UTF-16, or a NUL as the first or second byte: text
// of two bytes a letter.
bool LooksLikeUtf16(const std::string& text) {
  if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) return true;
  // ASCII saved as UTF-16 has a zero byte in each letter, so one shows in the first two bytes; a
  // text under two bytes never matches.
  return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
}

bool IsByteData(const std::string& raw) {
  // The split at the first '=' leaves 'key=={{...}}' with raw '={{...}}'; the shortest match is
  // '={{}}'.
  return raw.size() >= 5 && raw.compare(0, 3, "={{") == 0 && raw.compare(raw.size() - 2, 2, "}}") == 0;
}

}  // namespace

CFGFILE ParseCfgText(const std::string& text, const std::string& shown, DIAGNOSTICS* diagnostics) {
  CFGFILE file;
  file.Shown = shown;
  if (LooksLikeUtf16(text)) {
    diagnostics->Error(shown, 0, "", "saved as UTF-16 (Unicode), which setup cannot read; save it as ANSI text");
    file.Unreadable = true;
    return file;
  }
  int line = 0;
  size_t start = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    // Checked without it, so that the one fault gives one finding.
    diagnostics->Error(shown, 1, "", "begins with a UTF-8 byte order mark, which setup reads as part of the first key; save it as ANSI text");
    start = 3;
  }
  // begin <= size lets a last line without '\n' be read; a text ending in '\n' gives one more,
  // empty pass, which is skipped. Empty lines still count toward line.
  for (size_t begin = start; begin <= text.size();) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(begin, end - begin);
    ++line;
    begin = end + 1;
    if (!content.empty() && content.back() == '\r') content.pop_back();  // read in text mode on Windows
    if (content.empty()) continue;
    if (content.find('\0') != std::string::npos) {
      diagnostics->Error(shown, line, "", "a NUL byte; setup reads the line only up to it");
      // The part before the NUL is kept and parsed.
      content.resize(content.find('\0'));
      if (content.empty()) continue;
    }
    size_t equals = content.find('=');
    if (equals == std::string::npos) {
      diagnostics->Error(shown, line, "", "not a key=value line (there are no comments); setup stops on it with an assertion report");
      continue;
    }
    CFGENTRY entry;
    entry.Line = line;
    // Split at the first '=' with nothing trimmed: 'a = b=c' gives key 'a ' and value ' b=c'.
    entry.Key = content.substr(0, equals);
    std::string raw = content.substr(equals + 1);
    if (IsByteData(raw)) {
      entry.Value = raw;
      entry.Bytes = true;
    } else {
      std::string fault;
      entry.Value = Unescape(raw, &fault);
      // The entry is kept with its partly unescaped value even when faulty, so its key is still
      // checked.
      if (!fault.empty())
        diagnostics->Error(shown, line, entry.Key, "'" + entry.Key + "': " + fault + "; setup stops on it with an assertion report");
    }
    file.Entries.push_back(std::move(entry));
  }
  return file;
}

bool ReadCfgFile(const std::filesystem::path& path, const std::string& shown, CFGFILE* file, DIAGNOSTICS* diagnostics) {
  // Binary mode keeps every byte as stored, '\r' included; ParseCfgText strips the '\r' from each
  // line.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Parse faults never make this false; only a file that can't be opened or read does.
  if (in.bad()) return false;
  *file = ParseCfgText(text, shown, diagnostics);
  return true;
}

}  // namespace SETUPBUILD
