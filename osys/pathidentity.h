// What a path is, asked of the file system rather than read from its text:
// the guards of whole-tree deletions and the deletions that must not follow
// a link. A path is spelled in many ways ("C:\\PROGRA~1", "c:\\program
// files.", "\\??\\C:\\Windows", "\\Windows" on the current drive); these
// functions resolve it to the one form the system itself gives the object,
// and compare that.
//
// A link (a junction or a symbolic link; under Wine a Unix symbolic link) is
// never entered by a deletion: it is removed as a link where the system lets
// a handle name the link itself, and left in place where it does not.
#pragma once

#include <vector>

#include "foundation/str.h"

namespace OSYS {

// The last error of a deletion that would have followed a link (the Win32
// ERROR_REPARSE_POINT_ENCOUNTERED).
constexpr unsigned ErrorReparsePointEncountered = 4395;

// A full local path: a drive letter, ":" and a separator ("C:\\x"), also
// behind "\\\\?\\"; no wildcard, no further ":" (a stream). Root-relative
// ("\\x"), drive-relative ("C:x"), relative, device ("\\\\.\\", "\\??\\")
// and network paths are not. The host build takes a path that begins with
// one "/" instead.
bool IsFullLocalPath(const char* path);

// What a full local path names, as the system resolves it: every folder on
// the way with its links followed and its long name, as the final path of
// an open handle gives it; the last level by the long name of its own
// directory entry, not followed (a link stays the link). Levels that do not
// exist are kept as the system's own clean-up leaves them (".", "..",
// trailing dots and blanks gone). No "\\\\?\\" in front, no separator at
// the end except after a drive. A null string when the path is not a full
// local path or cannot be resolved.
STRING ResolvedPath(const char* path);

// The same, with a link at the last level followed too: the folder a path
// leads to.
STRING FinalPath(const char* path);

// A folder that no tree deletion may be or hold, with its role for the trace
// ("the Windows folder"); Path is resolved (ResolvedPath or FinalPath).
struct GUARDEDFOLDER {
  STRING Role;
  STRING Path;
};

// The system's and the user's own folders, asked of the system (the known
// folders, never environment variables a user can set), each resolved both
// as it is named and as its links lead: the Windows and system folders,
// Program Files and the common files, the profiles, the user's profile and
// its special folders, the public profile, the program data, the Start menus
// and the temporary folder. A folder the system cannot name is left out.
std::vector<GUARDEDFOLDER> SystemFolders();

// Why resolved (a ResolvedPath) may not be deleted as a whole tree, for the
// trace: "it is the root of a drive or share", "it is the Windows folder",
// "it holds the user's profile C:\\users\\me"; a folder the tree is exactly
// wins over one it holds. A null string when it may.
STRING WhyGuarded(const char* resolved, const std::vector<GUARDEDFOLDER>& guarded);

// Deletes one entry (a file, an empty folder, or a link as a link) named by
// path, but only when the entry opened is the one expected: expected is the
// resolved form it must have (a folder's resolved path and the names below
// it). When the entry opened by path is another one (a folder on the way
// was swapped for a link, or the system opens a link's target rather than
// the link), nothing is deleted and the last error is
// ErrorReparsePointEncountered. Opened, checked and deleted by one handle,
// so nothing can be swapped in between. A read-only file stays, unless
// evenReadOnly: then it loses the attribute by that handle (and gets it
// back when it still stays). directory names the call for the test seam
// (RemoveDirectoryA or DeleteFileA, osys/filesystem.h).
bool RemoveEntry(const char* path, const char* expected, bool directory, bool evenReadOnly);

// Deletes path, which lies in folder (path is folder itself or folder's
// text followed by the names below it), without following a link below
// folder: the expected form is folder resolved, followed by those names.
// With followFolder a link at folder's own last level is followed (a folder
// of the system's, such as the desktop, which may be one); without, a
// folder that is a link leaves everything below it alone. False, and
// nothing deleted, when path does not lie in folder.
bool RemoveInside(const char* folder, const char* path, bool directory, bool followFolder);

}  // namespace OSYS
