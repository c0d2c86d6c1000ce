// Shared by the engine and wrapper tests: a fresh folder per test, archives
// written there by our packer, and engine runs whose messages are captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif
#include <fstream>
#include <string>
#include <vector>

#include "tools/zippack/zipwriter.h"
#include "unzip/engine.h"

namespace UNZIPTEST {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Result of one engine run: the status UnzipMain returned and the text it sent to each stream,
// which All joins with standard output first.
struct RESULT {
  int status;
  std::string out;
  std::string err;
  std::string All() const { return out + err; }
};

// A static inside an inline function is one object in every translation unit, so the sink and the
// tests read the same buffer for each stream.
inline std::string& CapturedOut() {
  static std::string s;
  return s;
}
inline std::string& CapturedErr() {
  static std::string s;
  return s;
}
// Message sink for the engine: text for kStderr goes to the error buffer and any other stream to
// the output buffer, appending n bytes so the text need not end in a NUL.
inline void Capture(int stream, const char* text, size_t n) {
  (stream == UNZIP::kStderr ? CapturedErr() : CapturedOut()).append(text, n);
}
// The reply the console answerer gives, 'n' unless a test assigns another character; Answer
// ignores the prompt it is handed.
inline char& ConsoleAnswer() {
  static char c = 'n';
  return c;
}
inline char Answer(const char*) { return ConsoleAnswer(); }

// Runs the engine with "unzip" and the given words.
inline RESULT Unzip(std::vector<std::string> words) {
  // The program name goes first so the engine sees a conventional argv; the pointers point into
  // words, which must not change size until UnzipMain returns.
  words.insert(words.begin(), "unzip");
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Both buffers are emptied first so the result holds only this run's messages.
  CapturedOut().clear();
  CapturedErr().clear();
  UNZIP::SetMessageSink(Capture);
  UNZIP::SetConsoleAnswerer(Answer);
  int status = UnzipMain(static_cast<int>(words.size()), argv.data());
  // Both hooks are cleared after the run so later engine calls outside Unzip write nothing into
  // these buffers.
  UNZIP::SetMessageSink(nullptr);
  UNZIP::SetConsoleAnswerer(nullptr);
  return {status, CapturedOut(), CapturedErr()};
}

// Deterministic text of exactly n bytes: the same n and seed always give the same bytes, so a test
// can compare extracted data against a fresh call, and n of 0 gives an empty result.
inline Bytes TextBytes(size_t n, unsigned seed = 1) {
  static const char* words[] = {"setup ", "archive ", "member ", "window ", "the ", "install\n"};
  Bytes b;
  unsigned x = seed;
  while (b.size() < n) {
    // Linear congruential step; bits 16 and up pick one of the six words, and the last word is cut
    // short when n is reached.
    x = x * 1103515245u + 12345u;
    for (const char* w = words[(x >> 16) % 6]; *w && b.size() < n; ++w) b.push_back(static_cast<uint8_t>(*w));
  }
  return b;
}

inline ZIPPACK::MEMBERPLAN Member(std::string name, Bytes data, ZIPPACK::METHOD method = ZIPPACK::METHOD::kAuto) {
  ZIPPACK::MEMBERPLAN m;
  m.name = std::move(name);
  m.data = std::move(data);
  m.method = method;
  return m;
}

class FOLDERTEST : public ::testing::Test {
 protected:
  // The folder is named suite-test under the process's scratch root; if it exists already the
  // ASSERT ends SetUp with made_ still false, so TearDown leaves that folder alone.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = ScratchRoot() / (std::string(info->test_suite_name()) + "-" + info->name());
    std::error_code ec;
    ASSERT_FALSE(fs::exists(root_, ec)) << root_ << " exists already";
    ASSERT_TRUE(fs::create_directories(root_, ec)) << "cannot make " << root_;
    made_ = true;
  }
  void TearDown() override {
    if (!made_) return;  // somebody else's folder stays as it is
    std::error_code ec;
    // Write permission is added before removal so entries a test made read-only do not stop
    // remove_all.
    MakeWritable(root_);
    fs::remove_all(root_, ec);
    // Removing a directory that is not empty fails into ec, so the scratch root goes only with its
    // last test folder.
    fs::remove(ScratchRoot(), ec);  // once empty
  }

  // The process's own folder under the system's temporary one: two test
  // programs that run at once never share one.
  static fs::path ScratchRoot() {
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    return fs::temp_directory_path() / ("unzip-" + std::to_string(process));
  }

  // Adds owner write permission to every entry below p, not to p itself; any error is ignored.
  static void MakeWritable(const fs::path& p) {
    std::error_code ec;
    if (!fs::exists(p, ec)) return;
    for (auto& e : fs::recursive_directory_iterator(p, ec)) {
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    }
  }

  // A path under the test's folder, as the engine is given it.
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  // Creates missing parent levels and writes the bytes; failures are not reported, and the full
  // path is returned.
  std::string Write(const std::string& relative, const Bytes& bytes) const {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

  Bytes Read(const std::string& relative) const {
    std::ifstream f(root_ / relative, std::ios::binary);
    // A missing file yields an empty result.
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& relative) const { return fs::exists(root_ / relative); }

  // Members are packed in the given order and moved into the writer; layout is handed to Finish as
  // is.
  std::string Archive(std::vector<ZIPPACK::MEMBERPLAN> members, const ZIPPACK::ARCHIVEOPTIONS& options = {},
                      const std::string& name = "test.zip", ZIPPACK::ARCHIVELAYOUT* layout = nullptr) {
    ZIPPACK::ZIPWRITER w;
    for (auto& m : members) w.Add(std::move(m));
    return Write(name, w.Finish(options, layout));
  }

  fs::path root_;
  bool made_ = false;
};

}  // namespace UNZIPTEST
