// Names compared as setup and Windows compare them: without regard to ASCII
// case, "\" and "/" alike.
#pragma once

#include <string>

namespace SETUPBUILD {

// True when a and b are the same name without regard to ASCII case.
bool SameName(const std::string& a, const std::string& b);

// A file or member name as setup compares it: lower case, "/" for "\".
std::string NameKey(const std::string& name);

// Edits (insert, delete, change one letter, case ignored) from a to b.
size_t EditDistance(const std::string& a, const std::string& b);

// True when a name distance edits away from another may be that one,
// mistyped: a quarter of its letters, at least two.
bool NearEnough(const std::string& name, size_t distance);

}  // namespace SETUPBUILD
