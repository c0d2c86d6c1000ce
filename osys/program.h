// Starting another program. Product build only.
#pragma once

#include "osys/file.h"

namespace OSYS {

// Starts the program (CreateProcessA) and returns nonzero when it started.
// A program text beginning with "*" starts it hidden (the "*" is not part of
// the name). The program is the application name as well (the part between
// its quotes when it begins with one), so it is never looked for: it must
// name the file with its folder and extension. The command line is the
// program in double quotes, then a blank and the arguments if there are
// any; the program as it stands when it already begins with a double quote.
// directory is the working directory (null or empty: the current one), title
// the window title of the start-up information. With wait set it returns (1)
// only when the program has ended; its exit code is not read.
int StartProgram(const char* program, const char* arguments, const char* directory, const char* title, bool wait);

// Starts the program as StartProgram does and waits until it hands a result
// back (HandBackResult) or ends. The program learns where to hand it back
// from two more arguments at the end of its command line, "-handback"
// and the channel's name. result receives what it handed back, or its exit
// code when it ended without handing anything back (a crash, a kill: the
// raw status); handedBack (when given) says which. With image given, the
// program is started suspended and runs only when the file the system
// started is, by identity, that one (a file put in its place is not run).
// False (and both untouched) when it could not be started or was not the
// expected file.
bool StartProgramForResult(const char* program, const char* arguments, const char* directory, int* result,
                           bool* handedBack = nullptr, const File::FILEID* image = nullptr);

// In a program started by StartProgramForResult: hands result back through
// the channel (its "-handback" value), then waits until the program that
// started it has ended, at most waitMs milliseconds, so that the files it
// holds (its executable, its libraries) can go. False when channel names no
// channel or the result could not be handed back.
bool HandBackResult(const char* channel, int result, unsigned waitMs);

}  // namespace OSYS
