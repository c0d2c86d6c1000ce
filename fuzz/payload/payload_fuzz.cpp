// The one-file form's readers of bytes: the manifest and the PE headers.
// What the manifest reader accepts lies inside the payload, has plain,
// unique names, and is written back to the very same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "setup/payload/manifest.h"
#include "setup/payload/pelayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PAYLOAD::PELAYOUT layout;
  if (PAYLOAD::ReadPeLayout(data, size, &layout) && (layout.CertificateEntryOffset + 8 > size || layout.ChecksumOffset + 4 > size))
    std::abort();

  const std::uint64_t end = 1u << 20;
  PAYLOAD::MANIFEST manifest;
  STRING problem;
  if (!PAYLOAD::ParseManifest(reinterpret_cast<const char*>(data), size, end, &manifest, &problem)) return 0;
  for (std::size_t i = 0; i < manifest.size(); ++i) {
    const PAYLOAD::ENTRY& e = manifest[i];
    if (e.Offset > end || e.Length > end - e.Offset || !PAYLOAD::IsPlainEntryName(e.Name.Buffer)) std::abort();
    if (PAYLOAD::FindEntry(manifest, e.Name.Buffer) != static_cast<int>(i)) std::abort();
  }
  STRING again = PAYLOAD::ComposeManifest(manifest);
  if (static_cast<std::size_t>(again.StrLen) != size || std::memcmp(again.Buffer, data, size) != 0) std::abort();
  return 0;
}
