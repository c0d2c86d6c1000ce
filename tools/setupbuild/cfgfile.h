// A key=value file (setup.cfg, the advertising file) read as setup reads it,
// with the line of every entry kept for the findings:
//
//   key=value     one pair per line; nothing is trimmed; empty lines skipped
//   \\ \n \r \t \0 \z \xHH   the escapes of a value; any other backslash
//                 raises an assertion report in setup
//   key=={{B64}}  a value of byte data
//
// A line without "=" raises an assertion report in setup and is skipped; a
// key given twice is read from its first line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/setupbuild/diagnostics.h"

namespace SETUPBUILD {

struct CFGENTRY {
  int Line = 0;
  std::string Key;    // as written
  std::string Value;  // unescaped
};

struct CFGFILE {
  std::string Shown;               // the file's name in findings
  std::vector<CFGENTRY> Entries;   // in file order, faulty lines left out
};

// Parses text; the faults of lines and escapes go into diagnostics under
// shown.
CFGFILE ParseCfgText(const std::string& text, const std::string& shown, DIAGNOSTICS* diagnostics);

// Reads and parses a file; false when it cannot be read.
bool ReadCfgFile(const std::filesystem::path& path, const std::string& shown, CFGFILE* file, DIAGNOSTICS* diagnostics);

}  // namespace SETUPBUILD
