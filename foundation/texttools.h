// Text tools shared by setup.cfg, the order form and the advertising page:
// the entries of a "|"-list and placeholders replaced in one pass.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

// The non-empty "|"-entries of a list value; a null list has none.
DYNARRAY ListEntries(const STRING& list);

// Replaces every occurrence of each placeholder in one pass over text (case-
// sensitive): at each position the longest placeholder that matches wins, and
// text put in is not searched again. A null text stays null.
struct PLACEHOLDER {
  const char* Name;
  const char* Value;  // null reads as the empty text
};
STRING ReplacePlaceholders(const STRING& text, const PLACEHOLDER* placeholders, int count);
