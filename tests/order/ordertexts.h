// Language strings of the order form's tests: short texts of their own, so
// that each expectation shows where a text went.
#pragma once

#include <string>

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace ordertest {

STRING Texts(int id);

std::string Str(const STRING& s);  // "<null>" for a null string

// A keyed list from "key=value" lines.
STRINGARRAY List(const char* text);

}  // namespace ordertest
