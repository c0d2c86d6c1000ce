// From a source folder to a distribution: the source folder read, setup.cfg
// checked, the archives packed, setup.exe and the language libraries taken
// from the build. Nothing is written here (distribution.h, packaging.h).
#pragma once

#include "tools/setupbuild/diagnostics.h"
#include "tools/setupbuild/distribution.h"
#include "tools/setupbuild/options.h"

namespace SETUPBUILD {

// Fills distribution with every file to ship; every finding goes into
// diagnostics. kExitBuilt when the distribution may be written (no error,
// and no warning with options.Strict), else the exit code to end with.
int MakeDistribution(const OPTIONS& options, DIAGNOSTICS* diagnostics, DISTRIBUTION* distribution);

}  // namespace SETUPBUILD
