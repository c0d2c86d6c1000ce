// What a path reaches, read from its text alone: the tree functions and the
// uninstaller ask these before they delete a whole tree. Nothing here
// touches the file system. Paths are Windows paths in both builds: "/" and
// "\\" both separate levels.
#pragma once

#include "foundation/str.h"

namespace OSYS {

// The path with "\\" between its levels, "." and ".." levels resolved, no
// empty levels and no trailing separator. Its root stays as written: a
// drive ("C:\\", or "C:" for a drive-relative path), a share
// ("\\\\server\\share"), "\\" for the current drive, or nothing for a
// relative path; the prefixes "\\\\?\\" and "\\\\.\\" are taken off. A ".."
// above the root stays at the root; in a relative path a leading ".." is
// kept. NormalPath("c:/x/./y/../z/") is "c:\\x\\z"; NormalPath("C:\\..")
// is "C:\\".
STRING NormalPath(const char* path);

// The path names the root of a drive or share, or the current drive's root:
// "X:", "X:\\", "\\", "\\\\server\\share", also with trailing separators or
// levels that climb back up ("C:\\x\\.."). A null or empty path is not one.
bool IsDriveRoot(const char* path);

// The path begins at a root: a drive with its "\\", a share, or "\\".
bool IsFullPath(const char* path);

// The path begins with a drive: a letter, ":" and a separator ("C:\\x",
// "c:/"), also behind "\\\\?\\"; it holds no further ":" (a stream) and no
// wildcard. Root-relative ("\\x"), drive-relative ("C:x"), device
// ("\\\\.\\", "\\??\\") and network paths do not.
bool IsDrivePath(const char* path);

// path is folder itself or lies below it, compared level by level without
// regard to case ("C:\\Users\\me" is inside "c:/users/", "C:\\Users2" is
// not). False when either is null or empty.
bool IsSameOrInside(const char* path, const char* folder);

}  // namespace OSYS
