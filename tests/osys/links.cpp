// Symbolic links for the tests: CreateSymbolicLinkW, else the Unix ln
// under Wine; std::filesystem in the host build.
#include "tests/osys/links.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testlinks {

#ifdef _WIN32
namespace {

using UNIXNAME = char*(CDECL*)(const wchar_t*);

std::wstring Wide(const std::string& text) {
  int n = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
  wide.resize(wide.size() - 1);
  return wide;
}

// The Unix name Wine gives a Windows path; empty outside Wine.
std::string UnixName(const std::string& path) {
  FARPROC found = ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
  auto name = reinterpret_cast<UNIXNAME>(reinterpret_cast<void*>(found));
  if (name == nullptr) return std::string();
  char* unix = name(Wide(path).c_str());
  if (unix == nullptr) return std::string();
  std::string text = unix;
  ::HeapFree(::GetProcessHeap(), 0, unix);
  return text;
}

bool Exists(const std::string& path) {
  WIN32_FIND_DATAA entry;
  HANDLE find = ::FindFirstFileA(path.c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  return true;
}

// Starts a Unix program under Wine and waits until done() holds (Wine
// gives no exit for a Unix program), for 10 s at most.
template <typename DONE>
bool RunUnix(const std::string& command, DONE done) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string line = command;
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
    return false;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  for (int wait = 0; wait < 200 && !done(); ++wait) ::Sleep(50);
  return done();
}

}  // namespace

bool MakeLink(const std::string& target, const std::string& link) {
  DWORD attributes = ::GetFileAttributesA(target.c_str());
  DWORD flags = (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                    ? SYMBOLIC_LINK_FLAG_DIRECTORY
                    : 0;
  if (::CreateSymbolicLinkA(link.c_str(), target.c_str(), flags | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
      Exists(link))
    return true;
  std::string from = UnixName(target);
  std::string to = UnixName(link);
  if (from.empty() || to.empty()) return false;
  return RunUnix("Z:\\bin\\ln -s \"" + from + "\" \"" + to + "\"", [&link] { return Exists(link); });
}

void RemoveLink(const std::string& link) {
  if (!Exists(link)) return;
  std::string unix = UnixName(link);
  if (!unix.empty()) {
    RunUnix("Z:\\bin\\rm -f \"" + unix + "\"", [&link] { return !Exists(link); });
    return;
  }
  // Windows: a link removed by name is the link itself.
  if (!::RemoveDirectoryA(link.c_str())) ::DeleteFileA(link.c_str());
}

#else

bool MakeLink(const std::string& target, const std::string& link) {
  std::error_code error;
  std::filesystem::create_symlink(target, link, error);
  return !error;
}

void RemoveLink(const std::string& link) {
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error))) std::filesystem::remove(link, error);
}

#endif

}  // namespace testlinks
