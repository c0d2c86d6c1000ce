// The one-file form: a setup.exe that carries the whole distribution.
//
//   [setup.exe's image, its seal filled in][each file of the distribution]
//   [the manifest][zeros up to a multiple of 8]   = the payload's end
//   [the certificate table, once signed]
//
// The image is the distribution's setup.exe without any signature; each
// file follows it as it is, the archives (*.fil) to be read in place, the
// others to be written into setup's private folder at start; the manifest
// (setup/payload/manifest.h) gives each one's place and SHA-256, and the
// seal in the image (setup/payload/seal.h) the manifest's place and
// SHA-256 and where the payload ends. Everything before the certificate
// table is what an Authenticode signature covers (it leaves out only the
// checksum, the certificate-table entry and the table itself), so signing
// the file afterwards seals the payload too; the payload's end is a multiple
// of 8, where the signing tool puts the table without padding.
#pragma once

#include <filesystem>
#include <string>

#include "tools/setupbuild/distribution.h"

namespace SETUPBUILD {

// Writes the one-file setup.exe of distribution to output (replaced when it
// exists, written beside it first). False, with *error saying why, when the
// distribution has no setup.exe with a seal section, a name setup cannot
// take as it stands, or a file cannot be read or written.
bool WriteOneFile(const DISTRIBUTION& distribution, const std::filesystem::path& output, std::string* error);

}  // namespace SETUPBUILD
