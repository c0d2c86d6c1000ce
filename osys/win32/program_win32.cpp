// OSYS::StartProgram over CreateProcessA.
#include <windows.h>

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

}  // namespace

int StartProgram(const char* program, const char* arguments, const char* directory, const char* title, bool wait) {
  if (program == nullptr) program = "";
  bool hidden = program[0] == '*';
  if (hidden) ++program;
  LogPrintf("START PROGRAM: %.2000s %.4000s\n", program, arguments != nullptr ? arguments : "");

  // The program is also the application name, so the system never looks
  // for it: "C:\Program Files\x.exe" cannot run C:\Program.exe.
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
  PROCESS_INFORMATION process{};
  int rc = line.Buffer != nullptr && ::CreateProcessA(application.Buffer, line.Buffer, nullptr, nullptr, FALSE, 0, nullptr,
                                                      IsEmpty(directory) ? nullptr : directory, &startup, &process)
               ? 1
               : 0;
  LogPrintf("START PROGRAM: rc= %d\n", rc);
  if (rc != 0) {
    if (wait) ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
  }
  LogPrintf("START PROGRAM: return\n");
  return rc;
}

}  // namespace OSYS
