// FINDFILE over FindFirstFileA / FindNextFileA (FindFirstFileW for a
// pattern too long for the ANSI call).
#include <windows.h>

#include <new>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/tree.h"
#include "osys/win32/longpath_win32.h"

namespace OSYS {

namespace {

WIN32_FIND_DATAA* DataOf(void* result) { return static_cast<WIN32_FIND_DATAA*>(result); }

// FindFirstFileA, or for a pattern too long for it FindFirstFileW in the
// "\\?\" form with its result given as FindFirstFileA gives it. The
// handle is one search either way: FindNextFileA goes on with it.
HANDLE FindFirst(const char* pattern, WIN32_FIND_DATAA* data) {
  // Short patterns go straight to the ANSI call; only the long form needs the field-by-field copy
  // below, since the wide record holds wide names.
  if (!Win32::IsLongPath(pattern)) return ::FindFirstFileA(pattern, data);
  WIN32_FIND_DATAW wide;
  HANDLE h = ::FindFirstFileW(Win32::LONGPATH(pattern).Wide(), &wide);
  if (h == INVALID_HANDLE_VALUE) return h;
  data->dwFileAttributes = wide.dwFileAttributes;
  data->ftCreationTime = wide.ftCreationTime;
  data->ftLastAccessTime = wide.ftLastAccessTime;
  data->ftLastWriteTime = wide.ftLastWriteTime;
  data->nFileSizeHigh = wide.nFileSizeHigh;
  data->nFileSizeLow = wide.nFileSizeLow;
  data->dwReserved0 = wide.dwReserved0;
  data->dwReserved1 = wide.dwReserved1;
  // A name, or short name, that does not fit the ANSI record in the ANSI code page ends the search
  // at once: the handle is closed, and the caller gets no handle and ERROR_FILENAME_EXCED_RANGE.
  if (::WideCharToMultiByte(CP_ACP, 0, wide.cFileName, -1, data->cFileName, sizeof data->cFileName, nullptr,
                            nullptr) == 0 ||
      ::WideCharToMultiByte(CP_ACP, 0, wide.cAlternateFileName, -1, data->cAlternateFileName,
                            sizeof data->cAlternateFileName, nullptr, nullptr) == 0) {
    ::FindClose(h);
    ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

}  // namespace

FINDFILE::FINDFILE(const char* pattern, STRING* name) : hFind(nullptr), pName(name), pResult(nullptr) {
  pResult = new (std::nothrow) WIN32_FIND_DATAA;
  ReportAssertion(pResult != nullptr ? 1 : 0, "this->pResult", __FILE__, __LINE__, nullptr, 0);
  bool found = false;
  // Nothing is searched without a record or a pattern, or when File::CallFails answers true; hFind
  // then stays null, which Next and Close test, not INVALID_HANDLE_VALUE.
  if (pResult != nullptr && pattern != nullptr && !File::CallFails("FindFirstFileA", pattern)) {
    HANDLE h = FindFirst(pattern, DataOf(pResult));
    found = h != INVALID_HANDLE_VALUE;
    if (found) hFind = h;
  }
  // The first match's name, or the null string, reaches the caller's STRING before any call to
  // Next.
  Store(found);
}

FINDFILE::~FINDFILE() { Close(); }

bool FINDFILE::Next() {
  bool found = hFind != nullptr && ::FindNextFileA(hFind, DataOf(pResult));
  Store(found);
  return found;
}

std::uint32_t FINDFILE::Attributes() const {
  return pResult != nullptr ? DataOf(pResult)->dwFileAttributes : 0;
}

std::uint64_t FINDFILE::Size() const {
  if (pResult == nullptr) return 0;
  const WIN32_FIND_DATAA* data = DataOf(pResult);
  // The two halves make one 64-bit size: high 1 and low 16 give 4,294,967,312.
  return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

void FINDFILE::Close() {
  if (hFind != nullptr) ::FindClose(hFind);
  hFind = nullptr;
  // Close also frees the record, so after it Attributes and Size give 0, Next finds nothing, and a
  // second Close does nothing more.
  delete DataOf(pResult);
  pResult = nullptr;
}

void FINDFILE::Store(bool found) {
  if (pName == nullptr) return;
  *pName = found ? STRING(DataOf(pResult)->cFileName) : STRING();
}

}  // namespace OSYS
