// The file layer of the host build over POSIX file descriptors: files,
// names, copies and moves.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "osys/file_native.h"
#include "osys/platform.h"
#include "osys/posix/error_posix.h"

namespace OSYS::FileNative {

namespace {

// Native holds the file descriptor that Open stored.
int Descriptor(File::Handle file) { return static_cast<int>(file->Native); }

// Sets the last error from errno and returns false, so "call == 0 || Failed()" yields the result.
bool Failed() { return Platform::FailedFromErrno(); }

// As Failed, but a name whose directory is missing gives "path not found",
// as on Windows, rather than "file not found".
bool FailedOn(const char* name) {
  // errno is saved before Failed, and only ENOENT is refined: when the directory part of the name
  // cannot be stat'ed, the error becomes path not found. A name with no slash or only a leading
  // one keeps the mapped error.
  int error = errno;
  Failed();
  if (error != ENOENT) return false;
  std::string directory(name);
  size_t slash = directory.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st;
  if (stat(directory.substr(0, slash).c_str(), &st) != 0) Platform::SetLastErrorCode(ErrorPathNotFound);
  return false;
}

std::uint64_t Ticks(const struct timespec& time) {
  // Ticks count 100-nanosecond steps from 1601, the Windows file time: tv_sec 1 and tv_nsec 250
  // give the offset plus 10000002.
  constexpr std::uint64_t kTicksFrom1601To1970 = 116444736000000000ULL;
  return kTicksFrom1601To1970 + static_cast<std::uint64_t>(time.tv_sec) * 10000000ULL +
         static_cast<std::uint64_t>(time.tv_nsec) / 100;
}

bool CopyBytes(int in, int out) {
  // Reads up to 16 KiB at a time and writes each chunk fully, retrying on EINTR; a write of zero
  // counts as failure so the loop cannot spin, and errno is left for the caller.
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

bool Open(const char* name, File::Access access, File::Share, unsigned flags, std::intptr_t* native) {
  // Write truncates; Append creates without truncating and seeks to the end once. The share mode
  // is ignored, and new files get 0666 reduced by the umask.
  int mode = access == File::Access::Read    ? O_RDONLY
             : access == File::Access::Write ? O_WRONLY | O_CREAT | O_TRUNC
                                             : O_WRONLY | O_CREAT;
  if (flags & File::WriteThrough) mode |= O_SYNC;
  int fd = open(name, mode | O_CLOEXEC, 0666);
  if (fd < 0) return FailedOn(name);
  struct stat st;
  // A directory can be opened for reading on POSIX; it is refused here with access denied, as
  // Windows refuses it.
  if (access == File::Access::Read && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    Platform::SetLastErrorCode(ErrorAccessDenied);
    return false;
  }
  if (access == File::Access::Append) lseek(fd, 0, SEEK_END);
  *native = fd;
  return true;
}

int Read(File::Handle file, void* buffer, int count) {
  int done = 0;
  // Loops over short reads until count bytes or end of file, so fewer than count means the end was
  // reached; an error returns -1 even after some bytes came.
  while (done < count) {
    ssize_t n = read(Descriptor(file), static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Failed();
      return -1;
    }
    if (n == 0) break;
    done += static_cast<int>(n);
  }
  return done;
}

bool Write(File::Handle file, const void* buffer, int count) {
  int done = 0;
  while (done < count) {
    ssize_t n = write(Descriptor(file), static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is treated as failure, so the loop always ends.
    if (n <= 0) return Failed();
    done += static_cast<int>(n);
  }
  return true;
}

std::int64_t Seek(File::Handle file, std::int64_t offset, File::Origin origin) {
  // The origins map one to one onto lseek's whence values; -1 reports failure.
  int whence = origin == File::Origin::Begin ? SEEK_SET : origin == File::Origin::Current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(Descriptor(file), static_cast<off_t>(offset), whence);
  if (position < 0) {
    Failed();
    return -1;
  }
  return static_cast<std::int64_t>(position);
}

std::int64_t Size(File::Handle file) {
  struct stat st;
  if (fstat(Descriptor(file), &st) != 0) {
    Failed();
    return -1;
  }
  return static_cast<std::int64_t>(st.st_size);
}

// fsync pushes the data to the device, not only out of a buffer.
bool Flush(File::Handle file) { return fsync(Descriptor(file)) == 0 || Failed(); }

bool Close(File::Handle file) { return close(Descriptor(file)) == 0 || Failed(); }

// The mode is reduced by the umask; FailedOn turns a missing parent into path not found.
bool MakeDirectory(const char* name) { return mkdir(name, 0777) == 0 || FailedOn(name); }
bool RemoveFile(const char* name) { return unlink(name) == 0 || Failed(); }

std::uint32_t GetAttributes(const char* name) {
  struct stat st;
  if (stat(name, &st) != 0) {
    Failed();
    return File::AttrInvalid;
  }
  std::uint32_t attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= File::AttrDirectory;
  // Read-only means no write bit at all: 0444 gives AttrReadOnly, 0644 does not. With neither flag
  // the result is AttrNormal rather than zero.
  if ((st.st_mode & 0222) == 0) attributes |= File::AttrReadOnly;
  return attributes != 0 ? attributes : File::AttrNormal;
}

bool SetAttributes(const char* name, std::uint32_t attributes) {
  struct stat st;
  if (stat(name, &st) != 0) return Failed();
  // Only permission, set-id and sticky bits are kept. Read-only clears every write bit (0644 to
  // 0444); clearing it adds back only the owner's (0444 to 0644).
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & File::AttrReadOnly) ? (mode & ~mode_t{0222}) : (mode | 0200);
  return chmod(name, mode) == 0 || Failed();
}

bool SetAttributes(File::Handle file, std::uint32_t attributes) {
  struct stat st;
  if (fstat(Descriptor(file), &st) != 0) return Failed();
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & File::AttrReadOnly) ? (mode & ~mode_t{0222}) : (mode | 0200);
  return fchmod(Descriptor(file), mode) == 0 || Failed();
}

namespace {

// The modification time of futimens/utimensat, the access time left alone;
// false for an invalid local time.
bool ToTimes(const LOCALTIME& time, struct timespec* times) {
  struct tm t{};
  // The fields are read as local time; tm_isdst -1 lets mktime decide daylight saving.
  t.tm_year = time.Year - 1900;
  t.tm_mon = time.Month - 1;
  t.tm_mday = time.Day;
  t.tm_hour = time.Hour;
  t.tm_min = time.Minute;
  t.tm_sec = time.Second;
  t.tm_isdst = -1;
  time_t seconds = mktime(&t);
  // mktime gives -1 for a time it cannot represent, reported as an invalid parameter.
  if (seconds == static_cast<time_t>(-1)) {
    Platform::SetLastErrorCode(ErrorInvalidParameter);
    return false;
  }
  times[0].tv_sec = 0;
  // UTIME_OMIT leaves the access time as it is; milliseconds become nanoseconds.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = seconds;
  times[1].tv_nsec = static_cast<long>(time.Milliseconds) * 1000000L;
  return true;
}

}  // namespace

bool SetModificationTime(const char* name, const LOCALTIME& time) {
  struct timespec times[2];
  if (!ToTimes(time, times)) return false;
  return utimensat(AT_FDCWD, name, times, 0) == 0 || Failed();
}

bool SetModificationTime(File::Handle file, const LOCALTIME& time) {
  struct timespec times[2];
  if (!ToTimes(time, times)) return false;
  return futimens(Descriptor(file), times) == 0 || Failed();
}

bool SetTimeAndAttributes(File::Handle file, const LOCALTIME& time, std::uint32_t attributes) {
  // Time first, then attributes; a failed time leaves the attributes untouched.
  return FileNative::SetModificationTime(file, time) && FileNative::SetAttributes(file, attributes);
}

bool Status(const char* name, File::STATUS* status) {
  struct stat st;
  if (stat(name, &st) != 0) return Failed();
  status->Size = static_cast<std::int64_t>(st.st_size);
  status->Modified = static_cast<std::int64_t>(st.st_mtime);
  // Modified holds whole seconds, while WriteTicks holds the same time in file-time ticks.
  status->Attributes = GetAttributes(name);
  // The host keeps no creation time; the change time stands in.
  status->CreationTicks = Ticks(st.st_ctim);
  status->WriteTicks = Ticks(st.st_mtim);
  return true;
}

// rmdir removes only an empty directory.
bool RemoveEmptyDirectory(const char* name) { return rmdir(name) == 0 || Failed(); }

bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  // The source is opened first, so a missing source fails before any target is created.
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Failed();
  struct stat st;
  bool readable = fstat(in, &st) == 0;
  if (!readable || S_ISDIR(st.st_mode)) {
    // A failed fstat keeps its own errno; a directory gets EACCES.
    if (readable) errno = EACCES;  // a directory is not a file to copy
    Failed();
    close(in);
    return false;
  }
  int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  // A created target takes the source's permission bits reduced by the umask; with O_EXCL an
  // existing target gives ErrorFileExists.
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
  // errno is saved before the closes can change it; a close failure counts only when the copy
  // itself succeeded, so the first error is reported. A failed copy leaves the partial target in
  // place.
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

// renameat2 with RENAME_NOREPLACE: the check that to is free and the rename
// are one step, so nothing put there meanwhile is ever replaced.
bool Move(const char* from, const char* to) {
  // As with rename, moving across file systems fails with EXDEV rather than copying.
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 || Failed();
}

// rename(2) replaces the target atomically within one file system.
bool MoveReplacing(const char* from, const char* to) { return rename(from, to) == 0 || Failed(); }

// A host has no restart that would delete the file.
bool DeleteAtRestart(const char*) {
  Platform::SetLastErrorCode(ErrorNotSupported);
  return false;
}

STRING CurrentDirectory() {
  char buffer[4096];
  // A directory path longer than the buffer makes getcwd fail and gives a null string, which
  // JoinPath treats as empty.
  return getcwd(buffer, sizeof buffer) != nullptr ? STRING(buffer) : STRING();
}

// Unlike the calls above, a failure here does not set the last error.
bool ChangeDirectory(const char* path) { return chdir(path) == 0; }

}  // namespace OSYS::FileNative
