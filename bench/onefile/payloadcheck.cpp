// payloadcheck FILE: checks the payload of the one-file setup.exe FILE as
// setup.exe checks its own at start (the same PAYLOAD::CheckPayload, the
// seal read from the file's seal section instead of from memory) and prints
// the milliseconds the check took. Exit code 0 when the payload is intact.
#include <cstdio>
#include <cstring>
#include <vector>

#include "osys/file.h"
#include "osys/osys.h"
#include "setup/payload/payloadcheck.h"
#include "setup/payload/pelayout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: payloadcheck FILE\n");
    return 2;
  }
  OSYS::File::Handle file = OSYS::File::Open(argv[1], OSYS::File::Access::Read);
  std::uint8_t headers[PAYLOAD::PeHeaderSpan] = {};
  int got = file != nullptr ? OSYS::File::Read(file, headers, sizeof headers) : -1;
  PAYLOAD::PELAYOUT layout;
  std::uint8_t sealBytes[PAYLOAD::SealSize] = {};
  bool found = got > 0 && PAYLOAD::ReadPeLayout(headers, static_cast<std::size_t>(got), &layout) && layout.SealOffset != 0 &&
               OSYS::File::Seek(file, static_cast<std::int64_t>(layout.SealOffset), OSYS::File::Origin::Begin) >= 0 &&
               OSYS::File::Read(file, sealBytes, sizeof sealBytes) == static_cast<int>(sizeof sealBytes);
  OSYS::File::Close(file);
  if (!found) {
    std::fprintf(stderr, "payloadcheck: %s has no seal\n", argv[1]);
    return 2;
  }
  OSYS::Milliseconds(1);
  PAYLOAD::PAYLOADCHECK check;
  bool intact = PAYLOAD::CheckPayload(argv[1], PAYLOAD::SealOf(sealBytes), &check);
  std::uint32_t elapsed = OSYS::Milliseconds(0);
  std::printf("%u ms %s\n", static_cast<unsigned>(elapsed), intact ? "intact" : check.Problem.Buffer);
  return intact ? 0 : 1;
}
