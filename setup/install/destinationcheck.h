// What the installer accepts as a destination folder, typed on the
// destination page or given by /DIR: the same check for both.
#pragma once

#include "foundation/str.h"

namespace SETUP {

// A full path on a local drive: a drive letter, ":" and "\" (or "/"), then
// levels that are names Windows keeps as written: no "." or ".." level, no
// level ending in a dot or a blank, none of the characters < > : " | ? * or
// a control character; or a drive letter and ":" alone, the root as the
// installer keeps it. "C:\Program Files\Quill" and "D:\" are; "Quill",
// "\Quill", "C:Quill", "\\server\share\Quill", "\\?\C:\Quill" and
// "C:\Quill.\x" are not.
bool IsFullLocalPath(const STRING& folder);

}  // namespace SETUP
