// The unattended install (/SILENT), written down in silentinstall.cpp.
#pragma once

namespace SETUP {

// The wizard's steps without a window, after the install driver has read
// setup.cfg and chosen the default destination; the exit code
// (foundation/exitcodes.h).
int SilentInstall();

}  // namespace SETUP
