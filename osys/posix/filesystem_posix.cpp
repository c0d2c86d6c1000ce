// The file-system calls of the path and tree functions in the host build.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "osys/filesystem_native.h"
#include "osys/platform.h"
#include "osys/posix/error_posix.h"

namespace OSYS::FileSystemNative {

namespace {

bool Failed() {
  Platform::SetLastErrorFromErrno();
  return false;
}

bool CopyBytes(int in, int out) {
  char buffer[16384];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

bool MakePrivateDirectory(const char* name) { return mkdir(name, 0700) == 0 || Failed(); }

bool MakeProgramDirectory(const char* name) { return mkdir(name, 0755) == 0 || Failed(); }

bool RemoveEmptyDirectory(const char* name) { return rmdir(name) == 0 || Failed(); }

bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Failed();
  struct stat st;
  bool readable = fstat(in, &st) == 0;
  if (!readable || S_ISDIR(st.st_mode)) {
    if (readable) errno = EACCES;  // a directory is not a file to copy
    Failed();
    close(in);
    return false;
  }
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  int out = open(to, flags, st.st_mode & 0777);
  if (out < 0) {
    int error = errno;
    close(in);
    if (error == EEXIST) {
      Platform::SetLastErrorCode(ErrorFileExists);
      return false;
    }
    errno = error;
    return Failed();
  }
  bool ok = CopyBytes(in, out);
  int error = errno;
  close(in);
  if (close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    errno = error;
    Failed();
  }
  return ok;
}

// rename(2) replaces the target atomically within one file system.
bool MoveReplacing(const char* from, const char* to) { return rename(from, to) == 0 || Failed(); }

// A host has no restart that would delete the file.
bool DeleteAtRestart(const char*) {
  Platform::SetLastErrorCode(ErrorNotSupported);
  return false;
}

bool ReplaceAtRestart(const char*, const char*) {
  Platform::SetLastErrorCode(ErrorNotSupported);
  return false;
}

// The host has no sharing modes: a file that is there and writable opens.
bool OpensForWriting(const char* name) { return access(name, W_OK) == 0; }

STRING AdministratorsTempFolder() { return STRING(); }

// The host keeps no share modes: a held file is an open descriptor (stored
// as descriptor + 1, so that 0 stays "none"), and deleting it unlinks its
// name only while the name still leads to it.
namespace {

void* AsHandle(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1); }
int AsDescriptor(void* handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle) - 1); }

FileSystem::FILEID IdentityOf(const struct stat& st) {
  FileSystem::FILEID id;
  id.Volume = static_cast<std::uint32_t>(st.st_dev);
  id.Index = static_cast<std::uint64_t>(st.st_ino);
  return id;
}

bool Hold(int fd, void** handle, FileSystem::FILEID* id) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    Failed();
    close(fd);
    return false;
  }
  *id = IdentityOf(st);
  *handle = AsHandle(fd);
  return true;
}

}  // namespace

bool HoldFile(const char* path, bool, void** handle, FileSystem::FILEID* id) {
  int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) errno = EACCES;  // a link is refused, never held
    return Failed();
  }
  return Hold(fd, handle, id);
}

bool HoldNewCopy(const char* from, const char* path, void** handle, FileSystem::FILEID* id) {
  if (!CopyFileTo(from, path, true)) return false;
  return HoldFile(path, true, handle, id);
}

bool DeleteHeld(void* handle, const char* path) {
  struct stat held;
  struct stat named;
  if (fstat(AsDescriptor(handle), &held) != 0) return Failed();
  if (path == nullptr || lstat(path, &named) != 0) return Failed();
  if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
    Platform::SetLastErrorCode(ErrorFileNotFound);
    return false;
  }
  return (S_ISDIR(named.st_mode) ? rmdir(path) : unlink(path)) == 0 || Failed();
}

void ReleaseHeld(void* handle) { close(AsDescriptor(handle)); }

STRING CurrentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? STRING(buffer) : STRING();
}

bool ChangeDirectory(const char* path) { return chdir(path) == 0; }

}  // namespace OSYS::FileSystemNative
