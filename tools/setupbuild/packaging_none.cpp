// A setupbuild without the one-file form and signing (built when their
// files are absent): it says so instead of writing something else.
#include <cstdio>

#include "tools/setupbuild/packaging.h"

namespace SETUPBUILD {

int WritePackaged(const DISTRIBUTION&, const OPTIONS&) {
  std::fprintf(stderr, "setupbuild: this build has neither the one-file form nor signing\n");
  return kExitUsage;
}

}  // namespace SETUPBUILD
