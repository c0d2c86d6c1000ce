/*
 * Collects findings in the order they are reported and derives the counts from them on demand.
 * Strict mode never changes a stored severity. It only affects Stops, Format and Print, which then
 * treat warnings as errors.
 */
#include "tools/setupbuild/diagnostics.h"

#include <algorithm>

namespace SETUPBUILD {

void DIAGNOSTICS::Error(const std::string& file, int line, const std::string& key, const std::string& message) {
  all_.push_back({file, line, SEVERITY::kError, key, message});
}

void DIAGNOSTICS::Warning(const std::string& file, int line, const std::string& key, const std::string& message) {
  all_.push_back({file, line, SEVERITY::kWarning, key, message});
}

int DIAGNOSTICS::Errors() const {
  return static_cast<int>(std::count_if(all_.begin(), all_.end(), [](const DIAGNOSTIC& d) { return d.Severity == SEVERITY::kError; }));
}

// There are only two severities, so every finding that is not an error is a warning.
int DIAGNOSTICS::Warnings() const { return static_cast<int>(all_.size()) - Errors(); }

bool DIAGNOSTICS::Stops(bool strict) const { return Errors() > 0 || (strict && Warnings() > 0); }

std::string DIAGNOSTICS::Format(const DIAGNOSTIC& d, bool strict) {
  std::string text = d.File;
  if (d.Line > 0) text += ":" + std::to_string(d.Line);
  bool error = d.Severity == SEVERITY::kError || strict;
  text += error ? ": error: " : ": warning: ";
  return text + d.Message;
}

void DIAGNOSTICS::Print(std::FILE* out, bool strict) const {
  for (const DIAGNOSTIC& d : all_) std::fprintf(out, "%s\n", Format(d, strict).c_str());
  // With strict every finding is counted as an error: 1 error and 2 warnings print "3 errors, 0
  // warnings".
  int errors = strict ? static_cast<int>(all_.size()) : Errors();
  int warnings = strict ? 0 : Warnings();
  // Without findings no count line is printed.
  if (errors + warnings == 0) return;
  std::fprintf(out, "%d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
}

}  // namespace SETUPBUILD
