// The path identity in the host build: POSIX paths ("\\" read as "/"),
// resolved with realpath(3); a symbolic link is removed with unlink(2),
// which never follows it.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "osys/file.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/pathidentity_native.h"
#include "osys/platform.h"

namespace OSYS {

namespace {

// NormalPath's form back in POSIX separators.
std::string Posix(const char* path) {
  // The normalised path with backslashes turned into "/"; a null result gives empty text.
  STRING normal = NormalPath(path);
  std::string text = normal.Buffer != nullptr ? normal.Buffer : "";
  for (char& c : text) c = c == '\\' ? '/' : c;
  return text;
}

std::string Real(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string ResolvedText(const std::string& path);

// Uses realpath when the whole path exists; otherwise it resolves the parent and keeps the last
// name as written.
std::string FinalText(const std::string& path) {
  std::string real = Real(path);
  return real.empty() ? ResolvedText(path) : real;
}

// Resolves every folder above the last name, walking up until an ancestor exists, but never the
// last name itself, so a final link stays its own path. With "/data" a link to "/mnt/d" and
// "/data/new" missing, "/data/new/a.txt" gives "/mnt/d/new/a.txt".
std::string ResolvedText(const std::string& path) {
  if (path == "/") return path;
  size_t at = path.find_last_of('/');
  std::string parent = FinalText(at == 0 ? std::string("/") : path.substr(0, at));
  if (parent.empty()) return std::string();
  return (parent == "/" ? parent : parent + "/") + path.substr(at + 1);
}

void AddFolder(std::vector<GUARDEDFOLDER>& folders, const char* role, const char* path) {
  if (path == nullptr || !IsFullLocalPath(path)) return;
  folders.push_back(GUARDEDFOLDER{STRING(role), FinalPath(path)});
}

}  // namespace

// Exactly one leading separator of either kind: a second one, as in "//host/share", is refused.
// path[1] is read only once path[0] has proved non-zero.
bool IsFullLocalPath(const char* path) {
  return path != nullptr && (path[0] == '/' || path[0] == '\\') && !(path[1] == '/' || path[1] == '\\');
}

STRING ResolvedPath(const char* path) {
  if (!IsFullLocalPath(path)) return STRING();
  std::string resolved = ResolvedText(Posix(path));
  return resolved.empty() ? STRING() : STRING(resolved.c_str());
}

STRING FinalPath(const char* path) {
  if (!IsFullLocalPath(path)) return STRING();
  std::string final = FinalText(Posix(path));
  return final.empty() ? STRING() : STRING(final.c_str());
}

// Each folder is added by its final path; a missing one still appears under its own name, because
// ResolvedText falls back to it.
std::vector<GUARDEDFOLDER> SystemFolders() {
  std::vector<GUARDEDFOLDER> folders;
  for (const char* system : {"/bin", "/boot", "/etc", "/home", "/lib", "/opt", "/root", "/sbin", "/usr", "/var"})
    AddFolder(folders, "a system folder", system);
  if (const passwd* user = getpwuid(getuid())) AddFolder(folders, "the user's home", user->pw_dir);
  return folders;
}

namespace PathIdentityNative {

bool RemoveEntry(const char* path, const char* expected, bool evenReadOnly, const char* call) {
  if (!IsFullLocalPath(path)) {
    Platform::SetLastErrorCode(ErrorInvalidName);
    return false;
  }
  if (File::CallFails(call, path)) return false;
  std::string posix = Posix(path);
  struct stat entry;
  // lstat does not follow a final link, so a link is checked and removed as itself, never its
  // target; every lstat failure is reported as not found.
  if (lstat(posix.c_str(), &entry) != 0) {
    Platform::SetLastErrorCode(ErrorFileNotFound);
    return false;
  }
  // The entry's path with its folders resolved must equal the expected one after normalising; a
  // parent folder that links elsewhere makes them differ and stops the removal.
  std::string resolved = ResolvedText(posix);
  if (resolved.empty() || !(NormalPath(resolved.c_str()) == NormalPath(expected))) {
    Platform::SetLastErrorCode(ErrorReparsePointEncountered);
    return false;
  }
  // The host's stand-in for the read-only attribute: a file without any
  // write bit (osys/file.h).
  if (!evenReadOnly && S_ISREG(entry.st_mode) && (entry.st_mode & 0222) == 0) {
    Platform::SetLastErrorCode(ErrorAccessDenied);
    return false;
  }
  int rc = S_ISDIR(entry.st_mode) ? rmdir(posix.c_str()) : unlink(posix.c_str());
  if (rc == 0) return true;
  // rmdir on a non-empty folder fails with ENOTEMPTY or EEXIST; every other failure is reported as
  // access denied.
  Platform::SetLastErrorCode(errno == ENOTEMPTY || errno == EEXIST ? ErrorDirNotEmpty : ErrorAccessDenied);
  return false;
}

}  // namespace PathIdentityNative

}  // namespace OSYS
