#include "tests/foundation/support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "osys/file.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace testsupport {

namespace {

std::mutex CapturedLock;
std::vector<CAPTURED> Captured;

int Capture(const ASSERTIONREPORT& report) {
  std::lock_guard<std::mutex> hold(CapturedLock);
  Captured.push_back({report.Condition, report.Info, report.Details, report.Message, report.Caption, report.ShowsBox});
  return 1;
}

#ifdef _WIN32
constexpr char Separator = '\\';
#else
constexpr char Separator = '/';
#endif

}  // namespace

ReportCapture::ReportCapture() : Previous(SetAssertionSink(Capture)) { Clear(); }
ReportCapture::~ReportCapture() { SetAssertionSink(Previous); }

const std::vector<CAPTURED>& ReportCapture::Reports() const { return Captured; }

std::vector<std::string> ReportCapture::Conditions() const {
  std::lock_guard<std::mutex> hold(CapturedLock);
  std::vector<std::string> conditions;
  for (const CAPTURED& c : Captured) conditions.push_back(c.Condition);
  return conditions;
}

void ReportCapture::Clear() {
  std::lock_guard<std::mutex> hold(CapturedLock);
  Captured.clear();
}

std::string PathIn(const std::string& directory, const std::string& name) {
  return directory + Separator + name;
}

std::string ScratchDirectory(const std::string& name) {
  const char* build = std::getenv("HALVIX_BUILD");
  std::string root = build != nullptr ? build : ".";
#ifdef _WIN32
  root = std::filesystem::absolute(root).string();  // "/work/..." is root-relative to Windows
#endif
  std::string scratch = PathIn(root, "test-scratch");
  OSYS::File::MakeDirectory(scratch.c_str());
  // The process id keeps two test programs that run at once apart; a folder
  // that is there already belongs to someone else, and the test says so.
  static int counter = 0;
#ifdef _WIN32
  int process = _getpid();
#else
  int process = static_cast<int>(getpid());
#endif
  std::string dir = PathIn(scratch, name + "-" + std::to_string(process) + "-" + std::to_string(OSYS::Seconds()) +
                                        "-" + std::to_string(++counter));
  if (OSYS::File::Exists(dir.c_str())) ADD_FAILURE() << "the scratch folder " << dir << " exists already";
  if (!OSYS::File::MakeDirectory(dir.c_str())) ADD_FAILURE() << "cannot make the scratch folder " << dir;
  return dir;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value != nullptr ? value : "");
#else
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

}  // namespace testsupport
