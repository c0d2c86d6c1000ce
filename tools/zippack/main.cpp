// zippack: packs a directory into a ZIP archive, as product makers and the
// sample product need it, and writes the members and damage the tests need.
//
//   zippack [options] ARCHIVE DIRECTORY
//
// Options:
//   -m METHOD        auto (default: deflate, or store when that is smaller),
//                    store, deflate, shrink, reduce1..reduce4, implode,
//                    implode8k, implodelit, implode8klit
//   --host N         the "made by" system of every member (default 11, NTFS;
//                    0 makes names that the engine lower-cases)
//   --stub N         N bytes in front of the archive
//   --damage WHAT    crc:NAME, encrypt:NAME, truncate:NAME, method7:NAME,
//                    centralsig, localsig, nulloffset, disk2
//   -q               no listing of what was packed
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/zippack/packtree.h"
#include "tools/zippack/zipwriter.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zippack [-m METHOD] [--host N] [--stub N] [--damage WHAT]... [-q] ARCHIVE DIRECTORY\n"
               "  METHOD: auto store deflate shrink reduce1 reduce2 reduce3 reduce4\n"
               "          implode implode8k implodelit implode8klit\n"
               "  WHAT:   crc:NAME encrypt:NAME truncate:NAME method7:NAME\n"
               "          centralsig localsig nulloffset disk2\n");
  return 2;
}

struct DAMAGE {
  std::string kind;
  std::string member;
};

}  // namespace

int main(int argc, char** argv) {
  ZIPPACK::METHOD method = ZIPPACK::METHOD::kAuto;
  unsigned implode_flags = 0;
  int host = 11;
  size_t stub = 0;
  bool quiet = false;
  std::vector<DAMAGE> damage;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-m" && i + 1 < argc) {
      if (!ZIPPACK::ParseMethod(argv[++i], &method, &implode_flags)) return Usage();
    } else if (a == "--host" && i + 1 < argc) {
      host = std::atoi(argv[++i]);
    } else if (a == "--stub" && i + 1 < argc) {
      stub = static_cast<size_t>(std::atol(argv[++i]));
    } else if (a == "--damage" && i + 1 < argc) {
      std::string d = argv[++i];
      size_t colon = d.find(':');
      damage.push_back({d.substr(0, colon), colon == std::string::npos ? "" : d.substr(colon + 1)});
    } else if (a == "-q") {
      quiet = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() != 2) return Usage();
  const fs::path archive = rest[0], root = rest[1];
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "zippack: %s is not a directory\n", rest[1].c_str());
    return 1;
  }

  // Every file, and every empty directory, in name order.
  std::vector<ZIPPACK::TREEENTRY> entries;
  std::string error;
  if (!ZIPPACK::CollectTree(root, &entries, &error)) {
    std::fprintf(stderr, "zippack: %s\n", error.c_str());
    return 1;
  }
  if (entries.size() > 0xFFFF) {
    std::fprintf(stderr, "zippack: %s: %zu entries, more than the 65535 an archive without ZIP64 holds; nothing written\n",
                 rest[0].c_str(), entries.size());
    return 1;
  }

  ZIPPACK::ZIPWRITER writer;
  for (const ZIPPACK::TREEENTRY& entry : entries) {
    const std::string& name = entry.Name;
    ZIPPACK::MEMBERPLAN m;
    if (!ZIPPACK::PlanEntry(entry, method, implode_flags, host, &m, &error)) {
      std::fprintf(stderr, "zippack: %s; nothing written\n", error.c_str());
      return 1;
    }
    for (const DAMAGE& d : damage) {
      if (d.member != name) continue;
      if (d.kind == "crc") m.crc = 0xdeadbeef;
      if (d.kind == "encrypt") m.extra_flags = 1;
      if (d.kind == "method7") {
        m.method = ZIPPACK::METHOD::kStored;
        m.method_field = 7;
      }
      if (d.kind == "truncate") {
        uint16_t mt, fl;
        size_t coded = ZIPPACK::ZIPWRITER::Encode(m, &mt, &fl).size();
        m.truncate_data = coded / 2;
        m.compressed_size = static_cast<uint32_t>(coded / 2);
      }
    }
    if (!quiet) std::printf("  adding: %s (%zu bytes)\n", name.c_str(), m.data.size());
    writer.Add(std::move(m));
  }
  ZIPPACK::ARCHIVEOPTIONS options;
  options.stub.assign(stub, 'S');
  for (const DAMAGE& d : damage) {
    if (d.kind == "centralsig") options.break_central_signature = true;
    if (d.kind == "localsig") options.break_local_signature = true;
    if (d.kind == "nulloffset") options.zero_central_offset = true;
    if (d.kind == "disk2") options.this_disk = 2;
  }
  const std::string unwritable = writer.Unwritable(options);
  if (!unwritable.empty()) {
    std::fprintf(stderr, "zippack: %s: %s; nothing written\n", rest[0].c_str(), unwritable.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes = writer.Finish(options);
  std::ofstream out(archive, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "zippack: cannot write %s\n", rest[0].c_str());
    return 1;
  }
  if (!quiet) std::printf("%s: %zu members, %zu bytes\n", rest[0].c_str(), entries.size(), bytes.size());
  return 0;
}
