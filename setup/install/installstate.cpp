/*
 * Initial state: a new install, empty paths, no failed copy.
 */
#include "setup/install/installstate.h"

#include "foundation/exitcodes.h"

STRING InstallMode("0");
STRING ProductTitle("");
STRING InstallDir("");
STRING ProgramGroupDir("");
int CopyOutcome = ExitDone;
