/*
 * Decides whether a text may be handed to the shell: a case-insensitive prefix test against the
 * three schemes, then a scan that rejects control characters, DEL and double quotes. Both must
 * pass.
 */
#include "osys/address.h"

namespace OSYS {

namespace {

// Only text's ASCII capitals are folded, so prefix must be lowercase. A shorter text stops at its
// terminator, which matches no prefix character.
bool BeginsWith(const char* text, const char* prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    char c = *text;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *prefix) return false;
  }
  return true;
}

bool HasUnsafeCharacter(const char* text) {
  for (; *text != 0; ++text) {
    unsigned char c = static_cast<unsigned char>(*text);
    if (c < 0x20 || c == 0x7F || c == '"') return true;
  }
  return false;
}

}  // namespace

bool IsOpenableAddress(const char* text) {
  if (text == nullptr) return false;
  bool scheme = BeginsWith(text, "http://") || BeginsWith(text, "https://") || BeginsWith(text, "mailto:");
  return scheme && !HasUnsafeCharacter(text);
}

}  // namespace OSYS
