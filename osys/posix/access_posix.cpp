// Owners and mode bits in the host build.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "osys/access.h"

namespace OSYS {

namespace {

bool OthersMay(const char* path) {
  struct stat status{};
  // A file that cannot be stat'ed, is not owned by root, or has a group or other write bit counts
  // as changeable.
  return ::stat(path, &status) != 0 || status.st_uid != 0 || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

bool RunsElevated() { return ::geteuid() == 0; }

bool StandardUsersCanChange(const char* path) {
  if (path == nullptr || OthersMay(path)) return true;
  std::string folder(path);
  std::size_t cut = folder.find_last_of('/');
  // "/a/b" then checks "/a", "/a" checks "/", and a name without a slash checks nothing more.
  folder.resize(cut == std::string::npos ? 0 : cut == 0 ? 1 : cut);
  return folder.empty() || OthersMay(folder.c_str());
}

}  // namespace OSYS
