// What setupbuild finds wrong in a source folder, reported as a compiler
// reports: one line per finding,
//
//   FILE:LINE: error: MESSAGE
//   FILE: warning: MESSAGE          (no line: the finding is about the whole file)
//
// FILE is the path as the command line gave SOURCE, joined with the file's
// name, with "/" between levels (also on Windows). Errors stop the build;
// warnings do not, unless --strict.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace SETUPBUILD {

enum class SEVERITY { kWarning, kError };

struct DIAGNOSTIC {
  std::string File;     // as it is printed
  int Line = 0;         // from 1; 0 for the file as a whole
  SEVERITY Severity = SEVERITY::kError;
  std::string Key;      // the key the finding is about; empty when none
  std::string Message;  // without file, line and severity
};

class DIAGNOSTICS {
 public:
  void Error(const std::string& file, int line, const std::string& key, const std::string& message);
  void Warning(const std::string& file, int line, const std::string& key, const std::string& message);

  const std::vector<DIAGNOSTIC>& All() const { return all_; }
  int Errors() const;
  int Warnings() const;
  // True when the build must stop: an error, or with strict a warning.
  bool Stops(bool strict) const;

  // One finding as it is printed, without the line end; with strict a
  // warning is printed as an error.
  static std::string Format(const DIAGNOSTIC& d, bool strict);
  // Every finding, in the order found, then a count line when there is any.
  void Print(std::FILE* out, bool strict) const;

 private:
  std::vector<DIAGNOSTIC> all_;
};

}  // namespace SETUPBUILD
