// Folders with an access list of their own in the host build: a mode.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "osys/file_native.h"
#include "osys/platform.h"
#include "osys/posix/error_posix.h"

namespace OSYS::FileNative {

using Platform::FailedFromErrno;

// The process umask can still remove bits from the mode, as with any mkdir call.
bool MakePrivateDirectory(const char* name) { return mkdir(name, 0700) == 0 || FailedFromErrno(); }

bool MakeProgramDirectory(const char* name) { return mkdir(name, 0755) == 0 || FailedFromErrno(); }

// Gives the permission, set-id and sticky bits as octal text without a leading zero, so a mode of
// 0755 becomes "755"; SetAccessRules parses that text back in base 8, so the two carry a folder's
// mode over unchanged.
STRING AccessRulesOf(const char* name) {
  struct stat status;
  if (stat(name, &status) != 0) {
    FailedFromErrno();
    return STRING();
  }
  char mode[16];
  std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(status.st_mode & 07777));
  return STRING(mode);
}

bool SetAccessRules(const char* name, const STRING& rules) {
  return chmod(name, static_cast<mode_t>(std::strtoul(rules.Buffer, nullptr, 8))) == 0 || FailedFromErrno();
}

STRING AdministratorsTempFolder() { return STRING(); }

}  // namespace OSYS::FileNative
