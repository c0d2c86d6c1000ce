// The one-file form and signing (onefile*, signing*): what setupbuild does
// instead of, or after, writing the folder, when the options ask for it.
#pragma once

#include "tools/setupbuild/distribution.h"
#include "tools/setupbuild/options.h"

namespace SETUPBUILD {

inline bool WantsPackaging(const OPTIONS& options) { return options.OneFile || !options.SignCertificate.empty(); }

// Writes distribution to options.Output as options ask (one file, signed);
// an exit code (EXITCODE), messages on stderr.
int WritePackaged(const DISTRIBUTION& distribution, const OPTIONS& options);

}  // namespace SETUPBUILD
