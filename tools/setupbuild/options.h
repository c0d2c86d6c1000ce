// setupbuild's command line: what to build from where, and how.
//
//   setupbuild [options] SOURCE OUTPUT
//
// Every option is parsed in options.cpp, those of the one-file form and of
// signing too; what they do is in packaging.h.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace SETUPBUILD {

// Exit codes of setupbuild.
enum EXITCODE {
  kExitBuilt = 0,        // the distribution was written (warnings allowed)
  kExitSourceErrors = 1, // setup.cfg or the source folder has errors; nothing written
  kExitUsage = 2,        // the command line is wrong; nothing done
  kExitCannotWrite = 3,  // a file could not be read or written; nothing left under OUTPUT
};

// The language libraries setup.exe is shipped with, by their short names
// ("english" is setupenglish.dll).
extern const char* const kLanguageNames[4];

struct OPTIONS {
  std::filesystem::path Source;   // the folder with setup.cfg
  std::filesystem::path Output;   // the distribution folder, new or empty
  // Where setup.exe and its language libraries are taken from; default: the
  // folder of setupbuild itself (in the product build they lie together).
  std::filesystem::path ProgramDir;
  std::vector<std::string> Languages;  // short names; default all four, english always
  bool Strict = false;  // warnings count as errors
  bool Quiet = false;   // no summary of what was written
  bool Help = false;    // -h, --help: the usage text, nothing built

  // The one-file form and signing (onefile*, signing*).
  bool OneFile = false;
  std::string SignCertificate;
  std::string SignKey;
  std::string TimestampUrl;
};

// Parses argv into options. On a wrong command line: false, and *message
// says what is wrong (the usage text is Usage()).
bool ParseOptions(int argc, char** argv, OPTIONS* options, std::string* message);

// The usage text, one option a line.
std::string Usage();

}  // namespace SETUPBUILD
