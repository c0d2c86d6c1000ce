// The platform half of HELDFILE in the host build.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "osys/file_native.h"
#include "osys/platform.h"
#include "osys/posix/error_posix.h"

namespace OSYS::FileNative {

using Platform::FailedFromErrno;

// The host keeps no share modes: a held file is an open descriptor (stored
// as descriptor + 1, so that 0 stays "none"), and deleting it unlinks its
// name only while the name still leads to it.
namespace {

void* AsHandle(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1); }
int AsDescriptor(void* handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle) - 1); }

File::FILEID IdentityOf(const struct stat& st) {
  File::FILEID id;
  id.Volume = static_cast<std::uint32_t>(st.st_dev);
  id.Index = static_cast<std::uint64_t>(st.st_ino);
  return id;
}

bool Hold(int fd, void** handle, File::FILEID* id) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    FailedFromErrno();
    close(fd);
    return false;
  }
  *id = IdentityOf(st);
  *handle = AsHandle(fd);
  return true;
}

}  // namespace

bool HoldFile(const char* path, bool, void** handle, File::FILEID* id) {
  int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) errno = EACCES;  // a link is refused, never held
    return FailedFromErrno();
  }
  return Hold(fd, handle, id);
}

bool HoldNewCopy(const char* from, const char* path, void** handle, File::FILEID* id) {
  if (!CopyFileTo(from, path, true)) return false;
  return HoldFile(path, true, handle, id);
}

bool DeleteHeld(void* handle, const char* path) {
  struct stat held;
  struct stat named;
  if (fstat(AsDescriptor(handle), &held) != 0) return FailedFromErrno();
  if (path == nullptr || lstat(path, &named) != 0) return FailedFromErrno();
  if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
    Platform::SetLastErrorCode(ErrorFileNotFound);
    return false;
  }
  return (S_ISDIR(named.st_mode) ? rmdir(path) : unlink(path)) == 0 || FailedFromErrno();
}

void ReleaseHeld(void* handle) { close(AsDescriptor(handle)); }

}  // namespace OSYS::FileNative
