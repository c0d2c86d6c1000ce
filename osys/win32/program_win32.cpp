// OSYS::StartProgram and the programs started for a result, over
// CreateProcessA and an inherited pipe.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/log.h"
#include "foundation/str.h"
#include "osys/program.h"

namespace OSYS {

namespace {

bool IsEmpty(const char* text) { return text == nullptr || *text == 0; }

// The program's file: the text itself, or the part between its quotes when
// it begins with one (and may carry arguments after them).
STRING ApplicationName(const char* program) {
  if (program[0] != '"') return STRING(program);
  const char* end = std::strchr(program + 1, '"');
  STRING name("");
  return name.Append(program + 1, end != nullptr ? static_cast<int>(end - program - 1) : -1);
}

// The command line: the program in double quotes, then a blank and the
// arguments if there are any; a program text that already begins with a
// quote as it stands. Built by appending, so no length limit applies.
STRING CommandLine(const char* program, const char* arguments) {
  bool quoted = program[0] == '"';
  STRING line(quoted ? "" : "\"");
  line.Append(program).Append(quoted ? "" : "\"");
  if (IsEmpty(arguments)) return line;
  return line.Append(" ").Append(arguments);
}

// CreateProcessA with the program as the application name, so the system
// never looks for it: "C:\Program Files\x.exe" cannot run C:\Program.exe.
bool Launch(const char* program, const char* arguments, const char* directory, const char* title, bool inheritHandles,
            PROCESS_INFORMATION* process, DWORD flags = 0) {
  bool hidden = program[0] == '*';
  if (hidden) ++program;
  LogPrintf("START PROGRAM: %.2000s %.4000s\n", program, arguments != nullptr ? arguments : "");
  STRING application = ApplicationName(program);
  STRING line = CommandLine(program, arguments);
  STRING windowTitle(title);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.lpTitle = windowTitle.Buffer;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  *process = PROCESS_INFORMATION{};
  bool started = line.Buffer != nullptr &&
                 ::CreateProcessA(application.Buffer, line.Buffer, nullptr, nullptr, inheritHandles ? TRUE : FALSE, flags, nullptr,
                                  IsEmpty(directory) ? nullptr : directory, &startup, process);
  LogPrintf("START PROGRAM: rc= %d\n", started ? 1 : 0);
  return started;
}

// A channel back is the write end of a pipe and a handle of the starting
// process, both inherited by the started program; its name holds both
// handle values in hex, "W:P".
STRING ChannelName(HANDLE write, HANDLE starter) {
  STRING name;
  name.Format("%llx:%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(write)),
              static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(starter)));
  return name;
}

bool ParseChannel(const char* channel, HANDLE* write, HANDLE* starter) {
  unsigned long long w = 0;
  unsigned long long p = 0;
  char rest = 0;
  if (channel == nullptr || std::sscanf(channel, "%llx:%llx%c", &w, &p, &rest) != 2 || w == 0 || p == 0) return false;
  *write = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(w));
  *starter = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(p));
  return true;
}

// The result from the channel's read end: true with four bytes read, false
// when every write end closed first (the program ended without a result).
bool ReadResult(HANDLE readEnd, int* result) {
  DWORD got = 0;
  return ::ReadFile(readEnd, result, sizeof *result, &got, nullptr) && got == sizeof *result;
}

// The suspended process's image is the file of identity image: its path as
// the system started it, opened without following a link, compared.
bool RunsTheImage(HANDLE process, const File::FILEID& image) {
  char path[MAX_PATH * 4];
  DWORD size = sizeof path;
  if (!::QueryFullProcessImageNameA(process, 0, path, &size)) return false;
  File::HELDFILE started;
  bool same = started.Open(path, false) && started.Id() == image;
  LogPrintf("START PROGRAM: the image %s is %s\n", path, same ? "the expected file" : "another file");
  return same;
}

}  // namespace

int StartProgram(const char* program, const char* arguments, const char* directory, const char* title, bool wait) {
  PROCESS_INFORMATION process;
  if (!Launch(program != nullptr ? program : "", arguments, directory, title, false, &process)) return 0;
  if (wait) ::WaitForSingleObject(process.hProcess, INFINITE);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  LogPrintf("START PROGRAM: return\n");
  return 1;
}

bool StartProgramForResult(const char* program, const char* arguments, const char* directory, int* result,
                           bool* handedBack, const File::FILEID* image) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
    LogPrintf("START PROGRAM: no channel back, error %lu\n", ::GetLastError());
    return false;
  }
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE self = nullptr;
  ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0);
  STRING line(IsEmpty(arguments) ? "" : arguments);
  if (line.StrLen > 0) line.Append(" ");
  line.Append("-handback ").Append(ChannelName(writeEnd, self).Buffer);
  PROCESS_INFORMATION process;
  bool started = self != nullptr && Launch(program != nullptr ? program : "", line.Buffer, directory, "", true, &process,
                                           image != nullptr ? CREATE_SUSPENDED : 0);
  if (started && image != nullptr && !RunsTheImage(process.hProcess, *image)) {
    ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    started = false;
  } else if (started && image != nullptr) {
    ::ResumeThread(process.hThread);
  }
  // Only the started program may hold the write end now, so that its end
  // ends the read.
  ::CloseHandle(writeEnd);
  if (self != nullptr) ::CloseHandle(self);
  if (!started) {
    ::CloseHandle(readEnd);
    return false;
  }
  ::CloseHandle(process.hThread);
  bool gotResult = ReadResult(readEnd, result);
  ::CloseHandle(readEnd);
  if (!gotResult) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    *result = static_cast<int>(code);
  }
  ::CloseHandle(process.hProcess);
  LogPrintf("START PROGRAM: %s %d\n", gotResult ? "result handed back" : "ended with exit code", *result);
  if (handedBack != nullptr) *handedBack = gotResult;
  return true;
}

bool HandBackResult(const char* channel, int result, unsigned waitMs) {
  HANDLE writeEnd = nullptr;
  HANDLE starter = nullptr;
  if (!ParseChannel(channel, &writeEnd, &starter)) {
    LogPrintf("OSYS::HandBackResult %s is no channel\n", channel != nullptr ? channel : "(null)");
    return false;
  }
  DWORD put = 0;
  bool handedBack = ::WriteFile(writeEnd, &result, sizeof result, &put, nullptr) && put == sizeof result;
  ::CloseHandle(writeEnd);
  DWORD waited = handedBack ? ::WaitForSingleObject(starter, waitMs) : WAIT_FAILED;
  ::CloseHandle(starter);
  LogPrintf("OSYS::HandBackResult %d: handed back %d, the starter %s\n", result, handedBack ? 1 : 0,
            waited == WAIT_OBJECT_0 ? "ended" : "did not end");
  return handedBack;
}

}  // namespace OSYS
