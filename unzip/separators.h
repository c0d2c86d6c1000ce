// Member names separate their levels by "/". Names written on Windows may
// carry "\" instead, so both end a level, and "\" reads as "/" wherever a
// name is stored, matched or compared.
#pragma once

namespace UNZIP {

constexpr bool IsSeparator(char c) { return c == '/' || c == '\\'; }

constexpr char FoldSeparator(char c) { return c == '\\' ? '/' : c; }

// Every "\" of text turned into "/", in place.
inline void FoldSeparators(char* text) {
  for (; *text != '\0'; ++text) *text = FoldSeparator(*text);
}

}  // namespace UNZIP
