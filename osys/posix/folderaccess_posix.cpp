// Folders with an access list of their own in the host build: a mode.
#include <sys/stat.h>

#include "osys/file_native.h"
#include "osys/platform.h"
#include "osys/posix/error_posix.h"

namespace OSYS::FileNative {

using Platform::FailedFromErrno;

bool MakePrivateDirectory(const char* name) { return mkdir(name, 0700) == 0 || FailedFromErrno(); }

bool MakeProgramDirectory(const char* name) { return mkdir(name, 0755) == 0 || FailedFromErrno(); }

STRING AdministratorsTempFolder() { return STRING(); }

}  // namespace OSYS::FileNative
