// Feeds each input to the engine as an archive file: a listing (with the
// capture tables), a test of every member, an extraction of everything into
// a nested folder, and the installer's way - the archive opened once and
// each member extracted by index. Console questions are answered "no".
// Anything that appears outside the extraction folder is a name guard that
// failed: the target aborts, so fuzzing finds it even where the address
// sanitizer sees nothing wrong.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "unzip/engine.h"
#include "unzip/session.h"

namespace {

namespace fs = std::filesystem;

void Discard(int, const char*, size_t) {}
char No(const char*) { return 'n'; }

// <temp>/fuzz-unzip-PID/input.zip and <temp>/fuzz-unzip-PID/box/out/...
const fs::path& Folder() {
  static const fs::path folder = [] {
    auto p = fs::temp_directory_path() / ("fuzz-unzip-" + std::to_string(getpid()));
    fs::create_directories(p / "box");
    return p;
  }();
  return folder;
}

int Run(std::initializer_list<std::string> words) {
  std::string copies[8];
  char* argv[9];
  int argc = 0;
  for (const std::string& w : words) {
    copies[argc] = w;
    argv[argc] = copies[argc].data();
    ++argc;
  }
  argv[argc] = nullptr;
  return UnzipMain(argc, argv);
}

// Only input.zip and box/ in the folder, only out/ (if anything) in box/.
void CheckNothingEscaped() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder(), ec)) {
    std::string n = e.path().filename().string();
    if (n != "input.zip" && n != "box") {
      std::fprintf(stderr, "extraction escaped its folder: %s\n", e.path().string().c_str());
      std::abort();
    }
  }
  for (const auto& e : fs::directory_iterator(Folder() / "box", ec)) {
    if (e.path().filename() != "out") {
      std::fprintf(stderr, "extraction escaped its folder: %s\n", e.path().string().c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UNZIP::SetMessageSink(Discard);
  UNZIP::SetConsoleAnswerer(No);
  const std::string archive = (Folder() / "input.zip").string();
  const std::string out = (Folder() / "box" / "out").string();
  if (std::FILE* f = std::fopen(archive.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  UnzipClearCapture();
  Run({"unzip", "-v", archive});
  Run({"unzip", "-t", "-q", archive});
  Run({"unzip", "-qq", "-o", archive, "-d", out});
  CheckNothingEscaped();
  {
    UNZIP::SESSION session;
    session.Open(archive.c_str());
    for (size_t i = 0; i < session.Members().Count() && i < 64; ++i) session.Extract(i, out.c_str());
  }
  CheckNothingEscaped();
  std::error_code ec;
  fs::remove_all(Folder() / "box" / "out", ec);
  return 0;
}
