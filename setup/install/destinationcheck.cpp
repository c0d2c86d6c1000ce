/*
 * Checks a destination path character by character: a drive letter, a colon and a separator, then
 * each level between separators must be a non-empty name of allowed characters that does not end
 * in a dot or a blank.
 */
#include "setup/install/destinationcheck.h"

#include <cstring>

namespace SETUP {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameCharacter(char c) {
  return static_cast<unsigned char>(c) >= 32 && std::strchr("<>:\"|?*", c) == nullptr;
}

// One level, length characters at name: a name that Windows keeps.
bool IsKeptName(const char* name, int length) {
  if (length == 0) return false;
  for (int i = 0; i < length; ++i)
    if (!IsNameCharacter(name[i])) return false;
  char last = name[length - 1];
  return last != '.' && last != ' ';
}

}  // namespace

bool IsFullLocalPath(const STRING& folder) {
  const char* path = folder.Buffer;
  if (path != nullptr && folder.StrLen == 2 && IsLetter(path[0]) && path[1] == ':') return true;  // a settled root
  if (path == nullptr || folder.StrLen < 3 || !IsLetter(path[0]) || path[1] != ':' || !IsSeparator(path[2]))
    return false;
  int end = folder.StrLen;
  if (end > 3 && IsSeparator(path[end - 1])) --end;  // one trailing separator
  if (end == 3) return true;                          // the drive's root
  int start = 3;
  // The loop runs up to end itself, so the last level, with no separator after it, is checked too;
  // "C:\a\\b" fails on the empty level between the two separators.
  for (int i = 3; i <= end; ++i) {
    if (i < end && !IsSeparator(path[i])) continue;
    if (!IsKeptName(path + start, i - start)) return false;
    start = i + 1;
  }
  return true;
}

}  // namespace SETUP
