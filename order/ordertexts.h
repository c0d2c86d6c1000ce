// Where the order form's core gets its language strings: the program passes
// LanguageString, the tests a table of their own. Ids are those of
// resources/langstrings.h.
#pragma once

#include "foundation/str.h"

namespace ORDER {

// The text of a language string by id.
using TEXTSOURCE = STRING (*)(int id);

}  // namespace ORDER
