// The platform half of HELDFILE over the Win32 API: a file held by a handle
// that shares reading only, its identity, a copy made through the handle
// that then holds it, and deletion through the handle.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "osys/file_native.h"
#include "osys/win32/longpath_win32.h"

namespace OSYS::FileNative {

namespace {

File::FILEID IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
  File::FILEID id;
  id.Volume = information.dwVolumeSerialNumber;
  id.Index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return id;
}

// Closes the handle keeping the error that made it useless.
bool Abandon(HANDLE handle, DWORD error) {
  ::CloseHandle(handle);
  ::SetLastError(error);
  return false;
}

// Takes the handle's identity; a link (any reparse point) is refused.
bool Identify(HANDLE handle, File::FILEID* id) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) return Abandon(handle, ::GetLastError());
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Abandon(handle, ERROR_ACCESS_DENIED);
  *id = IdentityOf(information);
  return true;
}

bool WriteAll(HANDLE out, const char* bytes, DWORD size) {
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(out, bytes, size, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool CopyContent(HANDLE in, HANDLE out) {
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    if (got == 0) return true;
    if (!WriteAll(out, buffer.data(), got)) return false;
  }
}

}  // namespace

// No FILE_SHARE_DELETE: while it is held, nothing can rename or delete it;
// a file shares reading only, a folder also writing (files are made in it).
// The handle reads data (a folder: lists it): a handle that only reads
// attributes takes no part in the share checks, and would hold nothing.
bool HoldFile(const char* path, bool forDeletion, void** handle, File::FILEID* id) {
  DWORD access = FILE_READ_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE | (forDeletion ? DELETE : 0);
  DWORD attributes = Win32::AttributesByName(path);
  bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  DWORD share = FILE_SHARE_READ | (folder ? FILE_SHARE_WRITE : 0);
  HANDLE opened = Win32::CreateByName(path, access, share, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  if (opened == INVALID_HANDLE_VALUE) return false;
  if (!Identify(opened, id)) return false;
  *handle = opened;
  return true;
}

// The two files hold the same bytes, each read from its start.
bool SameContent(HANDLE one, HANDLE other) {
  if (::SetFilePointer(one, 0, nullptr, FILE_BEGIN) != 0 || ::SetFilePointer(other, 0, nullptr, FILE_BEGIN) != 0) return false;
  std::vector<char> a(65536);
  std::vector<char> b(65536);
  for (;;) {
    DWORD gotA = 0;
    DWORD gotB = 0;
    if (!::ReadFile(one, a.data(), static_cast<DWORD>(a.size()), &gotA, nullptr) ||
        !::ReadFile(other, b.data(), static_cast<DWORD>(b.size()), &gotB, nullptr) || gotA != gotB)
      return false;
    if (gotA == 0) return true;
    if (std::memcmp(a.data(), b.data(), gotA) != 0) return false;
  }
}

bool HoldNewCopy(const char* from, const char* path, void** handle, File::FILEID* id) {
  HANDLE in = Win32::CreateByName(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN);
  if (in == INVALID_HANDLE_VALUE) return false;
  HANDLE out = Win32::CreateByName(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL);
  if (out == INVALID_HANDLE_VALUE) return Abandon(in, ::GetLastError());
  bool copied = CopyContent(in, out) && ::FlushFileBuffers(out);
  // The writing handle would keep the loader out (it shares reading only with
  // handles that do not write): it hands over to one that only reads and
  // shares only reading, through one that lets both be open for a moment.
  // Nothing can rename or delete the file meanwhile; what could write in
  // that moment is found by comparing the copy with its source.
  HANDLE bridge = copied ? ::ReOpenFile(out, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0) : INVALID_HANDLE_VALUE;
  DWORD error = ::GetLastError();
  if (bridge == INVALID_HANDLE_VALUE) {
    ::CloseHandle(in);
    ::CloseHandle(out);
    Win32::DeleteByName(path);  // the half-made copy, in a folder of our own
    ::SetLastError(error);
    return false;
  }
  ::CloseHandle(out);
  HANDLE held = ::ReOpenFile(bridge, GENERIC_READ, FILE_SHARE_READ, 0);
  error = ::GetLastError();
  ::CloseHandle(bridge);
  if (held == INVALID_HANDLE_VALUE) return Abandon(in, error);
  bool same = SameContent(in, held);
  ::CloseHandle(in);
  if (!same) return Abandon(held, ERROR_ACCESS_DENIED);
  if (!Identify(held, id)) return false;
  *handle = held;
  return true;
}

bool DeleteHeld(void* handle, const char*) {
  FILE_DISPOSITION_INFO doomed{TRUE};
  return ::SetFileInformationByHandle(static_cast<HANDLE>(handle), FileDispositionInfo, &doomed, sizeof doomed) != 0;
}

void ReleaseHeld(void* handle) { ::CloseHandle(static_cast<HANDLE>(handle)); }

}  // namespace OSYS::FileNative
