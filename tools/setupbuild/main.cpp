// setupbuild: makes a product's distribution from a source folder, checking
// setup.cfg as a compiler checks a program first.
//
//   setupbuild [options] SOURCE OUTPUT
//
// The options and exit codes are in options.h (and `setupbuild --help`),
// the source folder's layout in source.h, the checks in cfgcheck.h, the
// form of the findings in diagnostics.h.
#include <cstdio>

#include "tools/setupbuild/build.h"
#include "tools/setupbuild/packaging.h"

using namespace SETUPBUILD;

int main(int argc, char** argv) {
  OPTIONS options;
  std::string message;
  if (!ParseOptions(argc, argv, &options, &message)) {
    std::fprintf(stderr, "setupbuild: %s\n%s", message.c_str(), Usage().c_str());
    return kExitUsage;
  }
  if (options.Help) {
    std::printf("%s", Usage().c_str());
    return kExitBuilt;
  }
  DIAGNOSTICS diagnostics;
  DISTRIBUTION distribution;
  int status = MakeDistribution(options, &diagnostics, &distribution);
  diagnostics.Print(stderr, options.Strict);
  if (status != kExitBuilt) return status;
  if (WantsPackaging(options)) return WritePackaged(distribution, options);
  if (!WriteDistributionFolder(distribution, options.Output, &message)) {
    std::fprintf(stderr, "setupbuild: %s; nothing written\n", message.c_str());
    return kExitCannotWrite;
  }
  if (!options.Quiet) {
    std::printf("%s:", options.Output.generic_string().c_str());
    for (const DISTFILE& f : distribution.Files) std::printf(" %s", f.Name.c_str());
    std::printf("\n");
  }
  return kExitBuilt;
}
