/*
 * Splits a "|"-list in a single pass and keeps only its non-empty pieces, and rebuilds a text left
 * to right, copying one byte at a time except where a placeholder name begins.
 */
#include "foundation/texttools.h"

#include <cstring>

DYNARRAY ListEntries(const STRING& list) {
  DYNARRAY all(list, "|");  // in one pass: the installed-files list is long
  DYNARRAY entries;
  for (int i = 0; i < all.Count(); ++i)
    if (all.ItemAt(i)->StrLen > 0) entries.Add(*all.ItemAt(i));
  return entries;
}

STRING ReplacePlaceholders(const STRING& text, const PLACEHOLDER* placeholders, int count) {
  if (text.Buffer == nullptr) return text;
  STRING out("");
  for (int i = 0; i < text.StrLen;) {
    const PLACEHOLDER* best = nullptr;
    int bestLength = 0;
    for (int p = 0; p < count; ++p) {
      int n = static_cast<int>(std::strlen(placeholders[p].Name));
      // A strict "n > bestLength" keeps the first of two equally long names and never lets an
      // empty name match; "n <= text.StrLen - i" keeps strncmp inside the text, so "%PROG" beats
      // "%P" at "%PROG".
      if (n > bestLength && n <= text.StrLen - i && std::strncmp(text.Buffer + i, placeholders[p].Name, n) == 0) {
        best = &placeholders[p];
        bestLength = n;
      }
    }
    if (best != nullptr) {
      if (best->Value != nullptr) out.Append(best->Value);
      i += bestLength;
    } else {
      out.Append(text.Buffer + i, 1);
      ++i;
    }
  }
  return out;
}
