/*
 * Writes a distribution's files into a fresh staging folder beside the output. That folder is
 * renamed onto the output only after every file is written and the output is checked again to be
 * absent or empty. On any failure the staging folder is removed. Find looks files up by SameName.
 */
#include "tools/setupbuild/distribution.h"

#include <fstream>
#include <random>
#include <system_error>

#include "tools/setupbuild/names.h"

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

// Output must be absent, or an empty folder (not a link to one): a
// distribution never mixes with files of an earlier one, which setup would
// install along with it.
bool OutputIsFree(const fs::path& output, std::string* error) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is refused as "not a folder".
  fs::file_status status = fs::symlink_status(output, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || status.type() != fs::file_type::directory) {
    *error = output.string() + " is there and is not a folder";
    return false;
  }
  // An error while reading the folder is treated the same as a folder that is not empty.
  if (!fs::is_empty(output, ec) || ec) {
    *error = output.string() + " is not empty; give a new or empty folder";
    return false;
  }
  return true;
}

// A new folder beside output, named after it.
bool MakeStagingFolder(const fs::path& output, fs::path* staging, std::string* error) {
  // A bare name such as "dist" has an empty parent, so the current folder is used.
  fs::path parent = output.parent_path().empty() ? fs::path(".") : output.parent_path();
  std::error_code made;
  // An error here is not reported by itself; it shows up as create_directory failing below.
  fs::create_directories(parent, made);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The name looks like ".dist.partial-123456". create_directory returns false without an error
    // when the name already exists, so a taken name is simply retried, up to 100 times; any other
    // error stops the search.
    fs::path candidate = parent / ("." + output.filename().string() + ".partial-" + std::to_string(random() % 1000000));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      *staging = candidate;
      return true;
    }
    if (ec) break;
  }
  *error = "cannot make a folder in " + parent.string();
  return false;
}

bool WriteOne(const DISTFILE& file, const fs::path& folder, std::string* error) {
  const fs::path to = folder / file.Name;
  if (!file.InMemory) {
    std::error_code ec;
    if (fs::copy_file(file.From, to, ec) && !ec) return true;
    *error = "cannot copy " + file.From.string() + " to " + to.string() + ": " + ec.message();
    return false;
  }
  // Data is written as it is. Checking the stream after close catches failures of both the writes
  // and the close.
  std::ofstream out(to, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.Data.data()), static_cast<std::streamsize>(file.Data.size()));
  out.close();
  if (out) return true;
  *error = "cannot write " + to.string();
  return false;
}

}  // namespace

const DISTFILE* DISTRIBUTION::Find(const std::string& name) const {
  for (const DISTFILE& f : Files)
    if (SameName(f.Name, name)) return &f;
  return nullptr;
}

bool WriteDistributionFolder(const DISTRIBUTION& source, const fs::path& output, std::string* error) {
  if (!OutputIsFree(output, error)) return false;
  fs::path staging;
  if (!MakeStagingFolder(output, &staging, error)) return false;
  bool written = true;
  for (const DISTFILE& file : source.Files) {
    // The first file that fails stops the loop, and its error is the one kept.
    if (!WriteOne(file, staging, error)) {
      written = false;
      break;
    }
  }
  std::error_code ec;
  if (written) {
    // Checked once more: the empty folder may have been filled meanwhile.
    if (!OutputIsFree(output, error)) {
      written = false;
    } else {
      // The empty output folder is removed so the rename can take its name; errors here are
      // ignored, because the rename reports them.
      fs::remove(output, ec);  // an empty folder, or nothing
      fs::rename(staging, output, ec);
      if (ec) {
        *error = "cannot rename " + staging.string() + " to " + output.string() + ": " + ec.message();
        written = false;
      }
    }
  }
  // Reached on every failure, including when the output was filled between the two checks.
  if (!written) fs::remove_all(staging, ec);
  return written;
}

}  // namespace SETUPBUILD
