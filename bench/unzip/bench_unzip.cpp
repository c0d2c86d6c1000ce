// Benchmarks of the ZIP engine (host, Release), each with its baseline in the
// same run, reported as a ratio (best of five runs each, taken in turn):
//   extraction of a deflated 64 MiB member to a file  /  zlib's raw inflate
//     of the same data with the result written to a file       (goal <= 1.15)
//   extraction of a stored 64 MiB member  /  a plain file copy (goal <= 1.15)
//   UNZIPPER's way for 1,000 and 10,000 members: the directory read once,
//     every member extracted by index; the cost a member must not grow
//   the engine's peak resident memory while extracting 16 MiB and 256 MiB,
//     measured in child processes above a child's baseline: it must not
//     grow with the member.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/zippack/zipwriter.h"
#include "unzip/engine.h"
#include "unzip/session.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path& Folder() {
  static const fs::path p = [] {
    fs::path f = fs::temp_directory_path() / ("bench-unzip-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return p;
}

// Text-like bytes: deflate shrinks them to about a third.
Bytes TextLike(size_t n) {
  static const char* words[] = {"setup ", "archive ", "member ", "window ", "the ", "install\n", "of ",
                                "product ", "version ", "file ", "directory ", "extract "};
  Bytes b;
  b.reserve(n);
  uint32_t x = 12345;
  while (b.size() < n) {
    x = x * 1103515245u + 12345u;
    const char* w = words[(x >> 16) % 12];
    while (*w && b.size() < n) b.push_back(static_cast<uint8_t>(*w++));
    if ((x >> 8) % 7 == 0) b.push_back(static_cast<uint8_t>('0' + (x >> 20) % 10));
  }
  b.resize(n);
  return b;
}

void WriteFile(const fs::path& p, const Bytes& b) {
  std::FILE* f = std::fopen(p.string().c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// An archive of one member; returns its path.
std::string MakeArchive(const char* name, size_t size, ZIPPACK::METHOD method, Bytes* deflated = nullptr) {
  ZIPPACK::MEMBERPLAN m;
  m.name = "member.bin";
  m.data = TextLike(size);
  m.method = method;
  m.deflate_level = 6;
  if (deflated) {
    uint16_t mt, fl;
    *deflated = ZIPPACK::ZIPWRITER::Encode(m, &mt, &fl);
  }
  ZIPPACK::ZIPWRITER w;
  w.Add(std::move(m));
  fs::path p = Folder() / name;
  WriteFile(p, w.Finish());
  return p.string();
}

void Discard(int, const char*, size_t) {}

int Engine(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  UNZIP::SetMessageSink(Discard);
  return UnzipMain(static_cast<int>(words.size()), argv.data());
}

constexpr size_t k64M = size_t{64} << 20;
constexpr int kRuns = 5;

double Seconds(const std::function<bool()>& work) {
  auto t0 = std::chrono::steady_clock::now();
  if (!work()) {
    std::fprintf(stderr, "bench_unzip: a run failed\n");
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The best of kRuns runs of each, the two taken in turn so that both see the
// same machine.
void Compare(const char* what, const std::function<bool()>& ours, const char* baseline_name,
             const std::function<bool()>& baseline, double goal) {
  double a = 1e9, b = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    a = std::min(a, Seconds(ours));
    b = std::min(b, Seconds(baseline));
  }
  std::printf("%-44s %8.1f ms   %-40s %8.1f ms   ratio %.2f%s\n", what, a * 1e3, baseline_name, b * 1e3, a / b,
              goal > 0 ? (a / b <= goal ? "  (goal met)" : "  (goal missed)") : "");
}

bool InflateToFile(const Bytes& deflated, const std::string& target) {
  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (out == nullptr) return false;
  std::vector<uint8_t> buffer(32768);
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  inflateInit2(&zs, -MAX_WBITS);
  zs.next_in = const_cast<Bytef*>(deflated.data());
  zs.avail_in = static_cast<uInt>(deflated.size());
  int ret;
  do {
    zs.next_out = buffer.data();
    zs.avail_out = static_cast<uInt>(buffer.size());
    ret = inflate(&zs, Z_NO_FLUSH);
    std::fwrite(buffer.data(), 1, buffer.size() - zs.avail_out, out);
  } while (ret == Z_OK);
  inflateEnd(&zs);
  std::fclose(out);
  return ret == Z_STREAM_END && zs.total_out == k64M;
}

bool CopyFile(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (in == nullptr || out == nullptr) return false;
  std::vector<char> buffer(65536);
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) std::fwrite(buffer.data(), 1, n, out);
  std::fclose(in);
  std::fclose(out);
  return true;
}

std::string ManyMembers(size_t count) {
  ZIPPACK::ZIPWRITER w;
  for (size_t i = 0; i < count; ++i) {
    ZIPPACK::MEMBERPLAN m;
    m.name = "product/folder" + std::to_string(i % 40) + "/file" + std::to_string(i) + ".dat";
    m.data = TextLike(1000 + i % 3000);
    m.deflate_level = 6;
    w.Add(std::move(m));
  }
  fs::path p = Folder() / "many.zip";
  WriteFile(p, w.Finish());
  return p.string();
}

// Peak resident memory of a child that extracts the archive, less that of
// a child that does nothing.
long ChildPeakKib(const std::string& archive) {
  pid_t pid = fork();
  if (pid == 0) {
    int status = archive.empty() ? 0 : Engine({"unzip", "-qq", "-o", archive, "-d", (Folder() / "peak").string()});
    _exit(status);
  }
  int status = 0;
  struct rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  const std::string out = (Folder() / "out").string();
  Bytes deflated;
  const std::string deflated_zip = MakeArchive("deflated64.zip", k64M, ZIPPACK::METHOD::kDeflate, &deflated);
  const std::string stored_zip = MakeArchive("stored64.zip", k64M, ZIPPACK::METHOD::kStored);
  const std::string target = (Folder() / "baseline.bin").string();

  Compare("engine: deflated 64 MiB member to a file", [&] { return Engine({"unzip", "-qq", "-o", deflated_zip, "-d", out}) == 0; },
          "zlib raw inflate, result to a file", [&] { return InflateToFile(deflated, target); }, 1.15);
  Compare("engine: stored 64 MiB member to a file", [&] { return Engine({"unzip", "-qq", "-o", stored_zip, "-d", out}) == 0; },
          "plain file copy (64 KiB blocks)", [&] { return CopyFile(stored_zip, target); }, 1.15);

  // Linear cost: 10,000 members cost ten times 1,000, per member the same.
  for (size_t count : {size_t{1000}, size_t{10000}}) {
    const std::string many = ManyMembers(count);
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
      best = std::min(best, Seconds([&] {
        UNZIP::SESSION session;
        if (session.Open(many.c_str()) != 0) return false;
        for (size_t k = 0; k < session.Members().Count(); ++k) {
          if (session.Extract(k, out.c_str()) != 0) return false;
        }
        return true;
      }));
    }
    std::printf("UNZIPPER's way, %5zu members: directory read once, every member extracted: %8.1f ms, %.1f us a member\n",
                count, best * 1e3, best * 1e6 / static_cast<double>(count));
  }

  for (size_t mib : {size_t{16}, size_t{256}}) {
    std::string archive = MakeArchive(("peak" + std::to_string(mib) + ".zip").c_str(), mib << 20, ZIPPACK::METHOD::kDeflate);
    long base = ChildPeakKib("");
    long peak = ChildPeakKib(archive);
    std::printf("peak memory of the engine extracting a deflated %3zu MiB member: %ld KiB above a child's baseline\n", mib,
                peak - base);
    fs::remove(archive);
  }
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
