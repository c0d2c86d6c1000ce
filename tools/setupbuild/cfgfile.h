// A key=value file (setup.cfg, the advertising file) read as setup reads it,
// with the line of every entry kept for the findings:
//
//   key=value     one pair per line; nothing is trimmed; empty lines skipped
//   \\ \n \r \t \0 \z \xHH   the escapes of a value; any other backslash
//                 raises an assertion report in setup
//   key=={{B64}}  a value of byte data
//
// A line without "=" raises an assertion report in setup and is skipped; a
// key given twice is read from its first line. A UTF-8 byte order mark at
// the start would be part of the first key: a finding, then read without it.
// Setup reads a line as text up to a NUL byte; a file with NUL bytes
// throughout was saved as UTF-16, which setup cannot read at all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupbuild/diagnostics.h"

namespace SETUPBUILD {

struct CFGENTRY {
  int Line = 0;
  std::string Key;    // as written
  std::string Value;  // unescaped; byte data as written
  bool Bytes = false; // a value of byte data, read by no key as text
};

struct CFGFILE {
  std::string Shown;               // the file's name in findings
  std::vector<CFGENTRY> Entries;   // in file order, faulty lines left out
  bool Unreadable = false;         // not text setup can read (UTF-16): no entries
};

// Parses text; the faults of lines and escapes go into diagnostics under
// shown.
CFGFILE ParseCfgText(const std::string& text, const std::string& shown, DIAGNOSTICS* diagnostics);

// Reads and parses a file; false when it cannot be read.
bool ReadCfgFile(const std::filesystem::path& path, const std::string& shown, CFGFILE* file, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
