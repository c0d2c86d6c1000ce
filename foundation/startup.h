// The start-up's argument table: the command line and the argument files,
// platform-free so that both builds run it.
#pragma once

#include <vector>

#include "foundation/str.h"

// Fills ArgumentTable: modulePath as argument 0, then the arguments of
// commandLine after its first, then one argument a line of the argument
// files "commandline.ini" in the home directory and "<program>_commandline.ini"
// beside the program. Every argument is offered to the logging switches, the
// command line's before any is taken. Sets StartDirectory (the current
// directory on entry) and HomeDirectory (HomeDirectoryOf modulePath), which
// becomes the current directory. Returns the command line's arguments for
// the program entry (argument 0 modulePath); commandLine is split in place
// and must outlive them.
std::vector<char*> BuildArgumentTable(char* commandLine, const STRING& modulePath);
