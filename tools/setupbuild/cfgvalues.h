// The checks of one value of setup.cfg or of the advertising file by the
// form its key gives it (cfgkeys.h), and of the files and members it names
// (cfgcheck.h's PRODUCT). Each finding names the file, line and key.
#pragma once

#include <string>
#include <vector>

#include "tools/setupbuild/cfgcheck.h"
#include "tools/setupbuild/cfgfile.h"
#include "tools/setupbuild/cfgkeys.h"

namespace SETUPBUILD {

// Where a value stands, to report findings about it.
struct VALUEAT {
  DIAGNOSTICS* Diagnostics;
  std::string File;
  int Line;
  std::string Key;  // as written, suffix included

  void Error(const std::string& message) const { Diagnostics->Error(File, Line, Key, "'" + Key + "': " + message); }
  void Warning(const std::string& message) const { Diagnostics->Warning(File, Line, Key, "'" + Key + "': " + message); }
};

// Checks value as a value of kind.
void CheckValue(VALUEKIND kind, const std::string& value, const PRODUCT& product, const VALUEAT& at);

// The non-empty "|"-entries of a list value, as setup takes them.
std::vector<std::string> ListEntries(const std::string& list);

// The name of names nearest to name when it is near enough to be the one
// meant ("" when none is): for "did you mean" in findings.
std::string NearestName(const std::string& name, const std::set<std::string>& names);

}  // namespace SETUPBUILD
