/*
 * Turns a digest into 64 lower-case hex digits and back; upper-case digits and any length other
 * than 64 are refused.
 */
#include "setup/payload/sha256.h"

namespace PAYLOAD {

void DigestText(const DIGEST& digest, char (&text)[2 * DigestSize + 1]) {
  static const char digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < DigestSize; ++i) {
    // Example: the byte 0xA7 becomes "a" followed by "7".
    text[2 * i] = digits[digest[i] >> 4];
    text[2 * i + 1] = digits[digest[i] & 15];
  }
  text[2 * DigestSize] = 0;
}

bool ParseDigest(const char* text, DIGEST* digest) {
  auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  for (std::size_t i = 0; i < DigestSize; ++i) {
    int high = value(text[2 * i]);
    // A bad high digit skips the low one, so a short string stops at its terminator instead of
    // being read past it.
    int low = high < 0 ? -1 : value(text[2 * i + 1]);
    if (low < 0) return false;
    (*digest)[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return text[2 * DigestSize] == 0;
}

}  // namespace PAYLOAD
