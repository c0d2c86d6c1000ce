// The installer's two modes, chosen by SetupMain (entry/): the install
// driver (no mode argument) and the uninstall driver ("-remove" with the
// product's key). Both return the exit code of foundation/exitcodes.h,
// after which the program ends.
#pragma once

namespace SETUP {

int InstallDriver();
// programPath: the full path of the running executable (may be null).
int UninstallDriver(const char* programPath);

}  // namespace SETUP
