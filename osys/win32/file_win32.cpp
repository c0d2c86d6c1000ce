// The file layer over the Win32 file API: files, names, copies and moves.
// A path too long for the ANSI calls goes to their wide twins in the "\\?\"
// form (longpath_win32.h).
#include <windows.h>

#include <memory>
#include <new>

#include "osys/file_native.h"
#include "osys/win32/longpath_win32.h"

namespace OSYS::FileNative {

namespace {

using Win32::CreateByName;
using Win32::IsLongPath;
using Win32::LONGPATH;

// Native holds the HANDLE that Open stored.
HANDLE HandleOf(File::Handle file) { return reinterpret_cast<HANDLE>(file->Native); }

// An unknown share value falls through to 0, which shares nothing.
DWORD ShareMode(File::Share share) {
  switch (share) {
    case File::Share::None: return 0;
    case File::Share::Read: return FILE_SHARE_READ;
    case File::Share::ReadWrite: return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
  return 0;
}

// A FILETIME counts 100-nanosecond intervals since 1601 in two 32-bit halves; this joins them into
// one 64-bit count.
std::uint64_t Ticks(const FILETIME& time) {
  ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
  return ticks.QuadPart;
}

// Seconds since 1970 of a file time.
std::int64_t UnixSeconds(const FILETIME& time) { return static_cast<std::int64_t>(Ticks(time) / 10000000ULL) - 11644473600LL; }

}  // namespace

// Read opens only an existing file; Write creates the file or empties an existing one; Append
// opens or creates it without emptying it and moves to its end.
bool Open(const char* name, File::Access access, File::Share share, unsigned flags, std::intptr_t* native) {
  DWORD desired = access == File::Access::Read ? GENERIC_READ : GENERIC_WRITE;
  DWORD disposition = access == File::Access::Read    ? OPEN_EXISTING
                      : access == File::Access::Write ? CREATE_ALWAYS
                                                      : OPEN_ALWAYS;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (flags & File::WriteThrough) attributes |= FILE_FLAG_WRITE_THROUGH;
  HANDLE h = CreateByName(name, desired, ShareMode(share), disposition, attributes);
  if (h == INVALID_HANDLE_VALUE) return false;
  // The position is set once here; later writes go wherever the file pointer then stands.
  if (access == File::Access::Append) {
    LARGE_INTEGER zero{};
    ::SetFilePointerEx(h, zero, nullptr, FILE_END);
  }
  *native = reinterpret_cast<std::intptr_t>(h);
  return true;
}

// Gives the number of bytes read, 0 at end of file, and -1 when ReadFile fails.
int Read(File::Handle file, void* buffer, int count) {
  DWORD done = 0;
  if (!::ReadFile(HandleOf(file), buffer, static_cast<DWORD>(count), &done, nullptr)) return -1;
  return static_cast<int>(done);
}

bool Write(File::Handle file, const void* buffer, int count) {
  DWORD done = 0;
  if (!::WriteFile(HandleOf(file), buffer, static_cast<DWORD>(count), &done, nullptr)) return false;
  // A short write without an error is turned into a failure with ERROR_DISK_FULL, so callers find
  // a reason in the last error.
  if (done != static_cast<DWORD>(count)) {
    ::SetLastError(ERROR_DISK_FULL);
    return false;
  }
  return true;
}

// Gives the new position from the start of the file, or -1 on failure.
std::int64_t Seek(File::Handle file, std::int64_t offset, File::Origin origin) {
  DWORD method = origin == File::Origin::Begin     ? FILE_BEGIN
                 : origin == File::Origin::Current ? FILE_CURRENT
                                                   : FILE_END;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER position{};
  if (!::SetFilePointerEx(HandleOf(file), distance, &position, method)) return -1;
  return position.QuadPart;
}

std::int64_t Size(File::Handle file) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(HandleOf(file), &size)) return -1;
  return size.QuadPart;
}

bool Flush(File::Handle file) { return ::FlushFileBuffers(HandleOf(file)) != 0; }

bool Close(File::Handle file) { return ::CloseHandle(HandleOf(file)) != 0; }

// Fails when the directory exists already or its parent is missing; parents are not made here.
bool MakeDirectory(const char* name) {
  if (IsLongPath(name)) return ::CreateDirectoryW(LONGPATH(name).Wide(), nullptr) != 0;
  return ::CreateDirectoryA(name, nullptr) != 0;
}

bool RemoveFile(const char* name) { return Win32::DeleteByName(name); }

std::uint32_t GetAttributes(const char* name) { return Win32::AttributesByName(name); }

bool SetAttributes(const char* name, std::uint32_t attributes) {
  if (IsLongPath(name)) return ::SetFileAttributesW(LONGPATH(name).Wide(), attributes) != 0;
  return ::SetFileAttributesA(name, attributes) != 0;
}

bool SetAttributes(File::Handle file, std::uint32_t attributes) {
  FILE_BASIC_INFO info{};  // zero times: left as they are
  // In FILE_BASIC_INFO an attribute value of 0 leaves the attributes as they are, so a request for
  // none becomes FILE_ATTRIBUTE_NORMAL to actually clear them.
  info.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &info, sizeof info) != 0;
}

namespace {

// The local date and time as a UTC file time; false for an invalid one.
bool ToFileTime(const LOCALTIME& time, FILETIME* utc) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(time.Year);
  st.wMonth = static_cast<WORD>(time.Month);
  st.wDay = static_cast<WORD>(time.Day);
  st.wHour = static_cast<WORD>(time.Hour);
  st.wMinute = static_cast<WORD>(time.Minute);
  st.wSecond = static_cast<WORD>(time.Second);
  st.wMilliseconds = static_cast<WORD>(time.Milliseconds);
  FILETIME local;
  // SystemTimeToFileTime rejects an impossible date such as month 13; either failure leaves
  // ERROR_INVALID_PARAMETER as the reason.
  if (!::SystemTimeToFileTime(&st, &local) || !::LocalFileTimeToFileTime(&local, utc)) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace

bool SetModificationTime(const char* name, const LOCALTIME& time) {
  FILETIME utc;
  if (!ToFileTime(time, &utc)) return false;
  // Backup semantics let a directory be opened as well as a file, and read and write sharing lets
  // the open succeed while others have the file open.
  HANDLE h = CreateByName(name, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Null creation and access times leave those two times unchanged.
  bool ok = ::SetFileTime(h, nullptr, nullptr, &utc) != 0;
  // The error is saved before CloseHandle, which could overwrite it.
  DWORD error = ::GetLastError();
  ::CloseHandle(h);
  if (!ok) ::SetLastError(error);
  return ok;
}

bool SetModificationTime(File::Handle file, const LOCALTIME& time) {
  FILETIME utc;
  return ToFileTime(time, &utc) && ::SetFileTime(HandleOf(file), nullptr, nullptr, &utc) != 0;
}

// Sets the write time and the attributes in one call; 0 attributes become FILE_ATTRIBUTE_NORMAL
// here too.
bool SetTimeAndAttributes(File::Handle file, const LOCALTIME& time, std::uint32_t attributes) {
  FILETIME utc;
  if (!ToFileTime(time, &utc)) return false;
  FILE_BASIC_INFO info{};  // zero creation and access times: left as they are
  info.LastWriteTime.LowPart = utc.dwLowDateTime;
  info.LastWriteTime.HighPart = static_cast<LONG>(utc.dwHighDateTime);
  info.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(HandleOf(file), FileBasicInfo, &info, sizeof info) != 0;
}

// Size joins the two 32-bit halves; Modified is in seconds since 1970, while CreationTicks and
// WriteTicks keep the raw 100-nanosecond counts.
bool Status(const char* name, File::STATUS* status) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  bool found = IsLongPath(name) ? ::GetFileAttributesExW(LONGPATH(name).Wide(), GetFileExInfoStandard, &data) != 0
                                : ::GetFileAttributesExA(name, GetFileExInfoStandard, &data) != 0;
  if (!found) return false;
  status->Size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  status->Modified = UnixSeconds(data.ftLastWriteTime);
  status->Attributes = data.dwFileAttributes;
  status->CreationTicks = Ticks(data.ftCreationTime);
  status->WriteTicks = Ticks(data.ftLastWriteTime);
  return true;
}

// Only an empty directory is removed; one that holds anything stays, and the call gives false.
bool RemoveEmptyDirectory(const char* name) {
  if (IsLongPath(name)) return ::RemoveDirectoryW(LONGPATH(name).Wide()) != 0;
  return ::RemoveDirectoryA(name) != 0;
}

// The two-path calls take the wide form when either path is long.
bool CopyFileTo(const char* from, const char* to, bool failIfExists) {
  if (IsLongPath(from) || IsLongPath(to))
    return ::CopyFileW(LONGPATH(from).Wide(), LONGPATH(to).Wide(), failIfExists ? TRUE : FALSE) != 0;
  return ::CopyFileA(from, to, failIfExists ? TRUE : FALSE) != 0;
}

namespace {

bool MoveWith(const char* from, const char* to, DWORD flags) {
  if (IsLongPath(from) || IsLongPath(to)) return ::MoveFileExW(LONGPATH(from).Wide(), LONGPATH(to).Wide(), flags) != 0;
  return ::MoveFileExA(from, to, flags) != 0;
}

}  // namespace

// Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; write-through returns
// only after the move has been flushed to disk.
bool Move(const char* from, const char* to) { return MoveWith(from, to, MOVEFILE_WRITE_THROUGH); }

bool MoveReplacing(const char* from, const char* to) {
  return MoveWith(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// A null target with MOVEFILE_DELAY_UNTIL_REBOOT records the file for deletion at the next restart
// instead of deleting it now.
bool DeleteAtRestart(const char* name) {
  if (IsLongPath(name)) return ::MoveFileExW(LONGPATH(name).Wide(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
  return ::MoveFileExA(name, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

STRING CurrentDirectory() {
  char buffer[256];
  // GetCurrentDirectoryA gives the length without the terminator on success, but the size needed
  // with it when the buffer is too small, so an n of 256 or more means a retry.
  DWORD n = ::GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n == 0) return STRING();
  if (n < sizeof buffer) return STRING(buffer);
  // A longer directory than the usual buffer holds: ask again with room
  // for it rather than give a cut path.
  std::unique_ptr<char[]> longer(new (std::nothrow) char[n]);
  if (longer == nullptr) return STRING();
  // For a 300-character directory the first call gives 301, the buffer holds 301 and this call
  // gives 300; a result not below n, as when the directory changed in between to a longer one,
  // gives an empty string.
  DWORD m = ::GetCurrentDirectoryA(n, longer.get());
  return m > 0 && m < n ? STRING(longer.get()) : STRING();
}

// The current directory belongs to the whole process, so this changes how relative paths resolve
// for every thread.
bool ChangeDirectory(const char* path) { return ::SetCurrentDirectoryA(path) != 0; }

}  // namespace OSYS::FileNative
