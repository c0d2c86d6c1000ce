/*
 * Converts the system's pending-rename value between raw bytes and From/To pairs, strips a name's
 * prefixes to a plain path, and tells which pairs an earlier run left in a folder.
 */
#include "setup/holders/pendingrenames.h"

#include <string>

#include "osys/pathcheck.h"
#include "setup/holders/holders.h"

namespace SETUP {

bool ParsePendingRenames(const STRING& bytes, std::vector<PENDINGRENAME>* pairs) {
  std::vector<STRING> names;
  int start = 0;
  for (int i = 0; i < bytes.StrLen; ++i) {
    if (bytes.Buffer[i] != 0) continue;
    // Each null ends a name; two nulls in a row give an empty name, which is how a deletion's To
    // is written.
    names.push_back(i > start ? bytes.Mid(start, i - start) : STRING(""));
    start = i + 1;
  }
  if (start < bytes.StrLen) names.push_back(bytes.Mid(start, bytes.StrLen - start));
  // The list's own end (one more null) reads as a last empty name.
  if (names.size() % 2 == 1) {
    // Example: "a\0\0\0" splits into "a", "", ""; the odd empty last name is the list's end,
    // leaving one deletion of a.
    if (names.back().StrLen != 0) return false;
    names.pop_back();
  }
  pairs->clear();
  for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
    // An empty From returns false, with pairs holding only the pairs before it.
    if (names[i].StrLen == 0) return false;
    pairs->push_back(PENDINGRENAME{names[i], names[i + 1]});
  }
  return true;
}

STRING PendingRenamesBytes(const std::vector<PENDINGRENAME>& pairs) {
  std::string bytes;
  for (const PENDINGRENAME& pair : pairs) {
    bytes.append(pair.From.Buffer != nullptr ? pair.From.Buffer : "").push_back('\0');
    bytes.append(pair.To.Buffer != nullptr ? pair.To.Buffer : "").push_back('\0');
  }
  bytes.push_back('\0');
  STRING value;
  value.Make(static_cast<int>(bytes.size()), bytes.data());
  return value;
}

STRING PendingRenamePath(const STRING& name) {
  STRING path = name.Buffer != nullptr ? name : STRING("");
  if (path.StrLen > 0 && path.Buffer[0] == '!') path.CutLeft(1);
  if (path.StrLen >= 4 && path.Left(4) == "\\??\\") path.CutLeft(4);
  return path;
}

bool IsOurPendingChangeIn(const PENDINGRENAME& pair, const STRING& folder) {
  STRING from = OSYS::NormalPath(PendingRenamePath(pair.From).Buffer);
  STRING inside = OSYS::NormalPath(folder.Buffer);
  // A drive's root is no product's own: its pending changes are everyone's.
  if (OSYS::IsDriveRoot(inside.Buffer)) return false;
  // From must be longer than the folder, so the folder itself is never ours.
  if (from.Buffer == nullptr || inside.Buffer == nullptr || from.StrLen <= inside.StrLen ||
      !OSYS::IsSameOrInside(from.Buffer, inside.Buffer))
    return false;
  if (pair.To.StrLen == 0) return true;
  STRING to = OSYS::NormalPath(PendingRenamePath(pair.To).Buffer);
  // A rename counts only when From is To's staged name, e.g. "C:\P\a.exe.setup-new" onto
  // "C:\P\a.exe".
  return to.Buffer != nullptr && StrICmp(StagedNameOf(to).Buffer, from.Buffer) == 0;
}

}  // namespace SETUP
