// What setupbuild writes when --onefile or --sign is given: the files that
// are programs signed first (setup.exe and the libraries, so that the
// installed copies are signed too), then either the folder or the one file,
// which is signed last, over its payload.
#include <cstdio>
#include <random>
#include <system_error>

#include "tools/setupbuild/names.h"
#include "tools/setupbuild/onefile.h"
#include "tools/setupbuild/packaging.h"
#include "tools/setupbuild/signing.h"

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

bool IsProgramFile(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  return SameName(extension, ".exe") || SameName(extension, ".dll");
}

// A new private folder for the signed copies, removed when it ends.
class WORKFOLDER {
 public:
  bool Make(const fs::path& near, std::string* error) {
    fs::path parent = near.parent_path().empty() ? fs::path(".") : near.parent_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path candidate = parent / (".setupbuild-signing-" + std::to_string(random() % 1000000));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) {
        Path = candidate;
        return true;
      }
      if (ec) break;
    }
    *error = "cannot make a folder in " + parent.string();
    return false;
  }
  ~WORKFOLDER() {
    std::error_code ec;
    if (!Path.empty()) fs::remove_all(Path, ec);
  }
  fs::path Path;
};

bool Materialise(const DISTFILE& file, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (!file.InMemory) {
    if (fs::copy_file(file.From, to, ec)) return true;
    *error = "cannot copy " + file.From.string() + ": " + ec.message();
    return false;
  }
  std::FILE* out = std::fopen(to.string().c_str(), "wb");
  bool written = out != nullptr && std::fwrite(file.Data.data(), 1, file.Data.size(), out) == file.Data.size();
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) *error = "cannot write " + to.string();
  return written;
}

// Replaces each program and library of distribution with its signed copy.
bool SignPrograms(DISTRIBUTION* distribution, const SIGNING& signing, const fs::path& work, std::string* error) {
  for (DISTFILE& file : distribution->Files) {
    if (!IsProgramFile(file.Name)) continue;
    fs::path unsignedCopy = work / ("unsigned-" + file.Name);
    fs::path signedCopy = work / file.Name;
    if (!Materialise(file, unsignedCopy, error) || !SignFile(signing, unsignedCopy, signedCopy, error)) return false;
    file.From = signedCopy;
    file.InMemory = false;
    file.Data.clear();
  }
  return true;
}

int Failed(const std::string& error) {
  std::fprintf(stderr, "setupbuild: %s; nothing written\n", error.c_str());
  return kExitCannotWrite;
}

}  // namespace

int WritePackaged(const DISTRIBUTION& distribution, const OPTIONS& options) {
  const bool sign = !options.SignCertificate.empty();
  SIGNING signing{options.SignCertificate, options.SignKey, options.TimestampUrl};
  DISTRIBUTION packed = distribution;
  WORKFOLDER work;
  std::string error;
  if (!work.Make(options.Output, &error)) return Failed(error);
  if (sign && !SignPrograms(&packed, signing, work.Path, &error)) return Failed(error);

  if (!options.OneFile) {
    if (!WriteDistributionFolder(packed, options.Output, &error)) return Failed(error);
  } else if (!sign) {
    if (!WriteOneFile(packed, options.Output, &error)) return Failed(error);
  } else {
    fs::path unsignedFile = work.Path / "onefile-unsigned.exe";
    fs::path signedFile = work.Path / "onefile-signed.exe";
    if (!WriteOneFile(packed, unsignedFile, &error) || !SignFile(signing, unsignedFile, signedFile, &error))
      return Failed(error);
    // The work folder lies beside the output: one rename, never a half file.
    std::error_code ec;
    fs::rename(signedFile, options.Output, ec);
    if (ec) return Failed("cannot write " + options.Output.string() + ": " + ec.message());
  }
  if (!options.Quiet)
    std::printf("%s: %s%s\n", options.Output.generic_string().c_str(), options.OneFile ? "one file" : "folder",
                sign ? ", signed" : "");
  return kExitBuilt;
}

}  // namespace SETUPBUILD
