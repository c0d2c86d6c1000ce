// The members of the install's archives with their targets under
// InstallDir, in the order the copy writes them: what the install journal
// plans, and what may be made ahead of the writing.
#pragma once

#include <vector>

#include "foundation/str.h"

namespace SETUP {

struct INSTALLMEMBER {
  STRING Name;    // as the archive has it
  STRING Target;  // under InstallDir; a folder's without its last "\"
  bool Folder;
};

// A member's target under InstallDir ("/" as "\\").
STRING InstallTarget(const char* member);

// Every member of archive; none when it is missing or cannot be listed (its
// extraction reports that, before it writes anything).
std::vector<INSTALLMEMBER> ListInstallMembers(const char* archive);

// The targets of the file members that the copy writes for sure: in
// neither AskOverwrite nor ProtectedFiles, which may keep a file as it is.
std::vector<STRING> TargetsCertainToBeWritten(const std::vector<INSTALLMEMBER>& members);

}  // namespace SETUP
