// OSYS: the small operating-system services of the system - clocks, threads,
// sleeping, error texts, date and time texts, the platform family and the
// special folders. Further OSYS services live in headers of their own
// (registry, paths, message boxes), all in this namespace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace OSYS {

// Local date and time, broken down.
struct LOCALTIME {
  int Year;
  int Month;      // 1-12
  int Day;        // 1-31
  int DayOfWeek;  // 0 = Sunday
  int Hour;
  int Minute;
  int Second;
  int Milliseconds;
};

// Error numbers of the system, the same in both builds (the Win32 numbers).
constexpr unsigned ErrorNone = 0;
constexpr unsigned ErrorFileNotFound = 2;
constexpr unsigned ErrorPathNotFound = 3;
constexpr unsigned ErrorTooManyOpenFiles = 4;
constexpr unsigned ErrorAccessDenied = 5;
constexpr unsigned ErrorInvalidHandle = 6;
constexpr unsigned ErrorNotEnoughMemory = 8;
constexpr unsigned ErrorWriteFault = 29;
constexpr unsigned ErrorReadFault = 30;
constexpr unsigned ErrorSharingViolation = 32;
constexpr unsigned ErrorFileExists = 80;
constexpr unsigned ErrorNotSupported = 50;
constexpr unsigned ErrorInvalidParameter = 87;
constexpr unsigned ErrorDiskFull = 112;
constexpr unsigned ErrorInvalidName = 123;
constexpr unsigned ErrorDirNotEmpty = 145;
constexpr unsigned ErrorAlreadyExists = 183;
constexpr unsigned ErrorFilenameTooLong = 206;

// ErrorText of this code is the text of the calling thread's last error.
constexpr int ERRORTEXT_LAST = -4711;

// A thread's start function; its result becomes the thread's exit code.
using ThreadFunction = unsigned (*)(void* parameter);
using THREADHANDLE = void*;

// The special folders of GetWin32SystemPath, by their numbers.
constexpr int SYSTEMPATH_PROGRAMS = 0;          // the user's start-menu programs
constexpr int SYSTEMPATH_STARTUP = 1;           // the user's autostart folder
constexpr int SYSTEMPATH_PROGRAMFILES = 2;      // "ProgramFilesDir"
constexpr int SYSTEMPATH_APPDATA = 5;
constexpr int SYSTEMPATH_PERSONAL = 6;          // the user's documents
constexpr int SYSTEMPATH_PICTURES = 7;
constexpr int SYSTEMPATH_DESKTOP = 8;
constexpr int SYSTEMPATH_COMMON_PROGRAMS = 10;  // all users' start-menu programs
constexpr int SYSTEMPATH_COMMON_STARTMENU = 11;

// Special folder path with a trailing "\\", or a null string (product build).
STRING GetWin32SystemPath(int number);

// The system folder (GetSystemDirectoryA), where the system's own programs
// lie, without a trailing "\\"; a null string when the system does not
// name it (product build).
STRING SystemFolder();

// The program's command line as the system hands it over (GetCommandLineA);
// empty in the host build.
STRING CommandLine();

// The primary language number of the user's locale (GetThreadLocale); 9,
// English, in the host build.
int UserLanguage();

// The full path of the running executable.
STRING ModulePath();

// Loads the library at path, which must be a full path ("C:\\app\\x.dll",
// "\\\\server\\share\\x.dll"): the library is never looked for, and its own
// imports come only from its folder and the system folder. Null when it
// cannot be loaded or the path is not a full one (traced), and always in the
// host build.
void* LoadModule(const char* path);

// From now on LoadModule loads a library only when its name (the name part,
// without regard to case) is listed in copies, "name=identity|..." with
// identities in the form of OSYS::File::FileIdText, and the file is,
// by a handle held from the check through the load, that very file: a file
// put in its place, or one not listed, is refused (traced). Each library
// checked stays held, so it cannot be changed while it is loaded. Does
// nothing in the host build.
void LoadOnlyCopies(const char* copies);

// Appends the full path of the executable and of every library this
// process has loaded (a snapshot of its modules) to paths; nothing in the
// host build. False when the snapshot could not be taken.
bool LoadedModules(DYNARRAY* paths);

// Narrows the library search of the whole process to the system folder
// (SetDefaultDllDirectories; where that is missing, the current directory at
// least leaves the search). setup.exe calls it before anything else runs;
// it needs no C runtime. Does nothing in the host build.
void RestrictLibrarySearch();

// 0: not of the NT family, 2: NT 5.x, 1: any other NT version.
int GetVersion();

// Milliseconds since the base; the first call and every call with a nonzero
// reset set the base and return 0.
std::uint32_t Milliseconds(int reset);

// Seconds since 1 January 1970.
int Seconds();

// A new thread with a 32768-byte stack running function (parameter).
THREADHANDLE CreateThread(ThreadFunction function, void* parameter);

// Waits for the thread; true (and the handle closed) when it has ended.
bool WaitThread(THREADHANDLE thread, std::uint32_t milliseconds);

// work(i, context) for every i below count: the first half on a thread of
// its own while the caller's thread does the second, from `enough` items on
// (below that, or when no thread can be made, all on the caller's). For
// many small calls that mostly wait for the system, such as one open or
// delete per file. Each work(i) must touch only what belongs to its i.
using INDEXWORK = void (*)(std::size_t index, void* context);
void ForEachInTwoHalves(std::size_t count, std::size_t enough, INDEXWORK work, void* context);
// The same with any callable work(i), such as a lambda.
template <typename WORK>
void ForEachInTwoHalves(std::size_t count, std::size_t enough, WORK&& work) {
  using CALLABLE = std::remove_reference_t<WORK>;
  ForEachInTwoHalves(
      count, enough, [](std::size_t index, void* context) { (*static_cast<CALLABLE*>(context))(index); }, &work);
}
// Below this many calls to the system (one open or delete per file) a
// second thread does not pay for itself.
constexpr std::size_t CallsForTwoHalves = 256;

void Sleep(std::uint32_t milliseconds);

// The system's message for an error number without trailing CR LF;
// "<no error>" when there is none. ERRORTEXT_LAST: the last error.
STRING ErrorText(int code);

// The calling thread's last error number, and setting it.
unsigned GetLastError();
void SetLastError(unsigned code);

STRING DateISO();  // "2026-12-11"
STRING Date();     // the user's short date format
STRING Time();     // "HH:mm:ss"

LOCALTIME LocalTime();

// The value of an environment variable, or a null string when it is not set.
STRING GetEnvironment(const char* name);

// Fills size bytes of buffer from the system's random source (RtlGenRandom;
// getrandom on the host), for names no one can guess. False when the source
// failed; the buffer is then not to be used.
bool RandomBytes(void* buffer, std::size_t size);

}  // namespace OSYS
