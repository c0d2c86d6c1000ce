/*
 * Compares two dotted version strings level by level. NextLevel cuts one level off each string
 * into its number, without leading zeros, and its trailing text. CompareLevels orders each pair,
 * and the first unequal pair decides the result.
 */
#include "setup/install/versions.h"

#include <cstring>

namespace SETUP {

namespace {

struct LEVEL {
  const char* Digits;     // the leading number without its leading zeros
  std::size_t DigitCount;
  const char* Text;       // the rest of the level
  std::size_t TextLength;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads the level at text and moves text past it and its ".".
LEVEL NextLevel(const char*& text) {
  while (*text == '0' && IsDigit(text[1])) ++text;
  LEVEL level{text, 0, nullptr, 0};
  while (IsDigit(text[level.DigitCount])) ++level.DigitCount;
  // After the zero-skip, a lone "0" is the only one-digit run that starts with '0'. Counting it as
  // no digits makes "0", "00" and a missing level compare equal.
  if (level.DigitCount == 1 && *text == '0') level.DigitCount = 0;  // "0" is no digits at all
  text += level.DigitCount == 0 && *text == '0' ? 1 : level.DigitCount;
  level.Text = text;
  while (*text != 0 && *text != '.') ++text;
  level.TextLength = static_cast<std::size_t>(text - level.Text);
  if (*text == '.') ++text;
  return level;
}

int Sign(int value) { return (value > 0) - (value < 0); }

int CompareLevels(const LEVEL& a, const LEVEL& b) {
  // With no leading zeros left, the longer digit run is the bigger number: "10" (2 digits) is
  // above "9" (1).
  if (a.DigitCount != b.DigitCount) return a.DigitCount < b.DigitCount ? -1 : 1;
  int digits = std::strncmp(a.Digits, b.Digits, a.DigitCount);
  if (digits != 0) return Sign(digits);
  for (std::size_t i = 0; i < a.TextLength || i < b.TextLength; ++i) {
    char x = i < a.TextLength ? Upper(a.Text[i]) : 0;
    char y = i < b.TextLength ? Upper(b.Text[i]) : 0;
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CompareVersions(const char* installed, const char* offered) {
  const char* a = installed != nullptr ? installed : "";
  const char* b = offered != nullptr ? offered : "";
  // A finished string stays on its terminator and yields empty levels. So "2" against "2.0.0" runs
  // three rounds of equal levels and returns 0.
  while (*a != 0 || *b != 0) {
    int order = CompareLevels(NextLevel(a), NextLevel(b));
    if (order != 0) return order;
  }
  return 0;
}

}  // namespace SETUP
