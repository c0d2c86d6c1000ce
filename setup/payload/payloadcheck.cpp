/*
 * Checks, before any of it is used, that the payload a seal describes is exactly what the running
 * file holds. CheckPayload opens the file and checks the seal's fixed fields. EndsWherePayloadDoes
 * then compares the file's end with the seal and the PE certificate table. ManifestAsSealed
 * bounds, reads, hashes and parses the manifest, and finally each entry is hashed in file order.
 * Each failure goes through Refuse, which leaves the reason in the PAYLOADCHECK and in the log,
 * and one read buffer of ReadBlock bytes is shared by all the hashing.
 */
#include "setup/payload/payloadcheck.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "foundation/log.h"
#include "setup/payload/pelayout.h"

namespace PAYLOAD {

namespace {

// Seeks to offset, then loops because Read may return fewer bytes than asked; a result of 0 or
// less (end of file or an error) gives false, so true means all size bytes are in buffer.
bool ReadAt(OSYS::File::Handle file, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
  if (OSYS::File::Seek(file, static_cast<std::int64_t>(offset), OSYS::File::Origin::Begin) != static_cast<std::int64_t>(offset))
    return false;
  std::size_t done = 0;
  while (done < size) {
    int got = OSYS::File::Read(file, buffer + done, static_cast<int>(size - done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Returns false so that callers can write return Refuse(...); setting Problem is what makes
// Intact() false.
bool Refuse(PAYLOADCHECK* check, const STRING& problem) {
  check->Problem = problem;
  LogPrintf("PAYLOAD::CheckPayload %s: %s\n", check->Container.Buffer, problem.Buffer);
  return false;
}

// The file ends where the payload does, or a signature follows it directly
// and ends the file.
bool EndsWherePayloadDoes(OSYS::File::Handle file, std::int64_t size, const SEAL& seal, PAYLOADCHECK* check) {
  std::uint8_t headers[PeHeaderSpan];
  // A file shorter than PeHeaderSpan is read only up to its size, and ReadPeLayout then decides
  // whether that is enough.
  std::size_t span = size < static_cast<std::int64_t>(sizeof headers) ? static_cast<std::size_t>(size) : sizeof headers;
  PELAYOUT layout;
  if (!ReadAt(file, 0, headers, span) || !ReadPeLayout(headers, span, &layout))
    return Refuse(check, STRING("the program's headers cannot be read"));
  std::uint64_t length = static_cast<std::uint64_t>(size);
  // Tested first, so that a seal pointing past the file's end is reported as a file cut short.
  if (seal.PayloadEnd > length) return Refuse(check, STRING("the file is cut short"));
  // Either certificate field being nonzero counts as signed. Example: with PayloadEnd 10,000, a
  // certificate at 10,000 of size 2,000 in a 12,000-byte file passes, while an unsigned file must
  // be exactly 10,000 bytes, so appended bytes are refused as well as missing ones.
  bool signedFile = layout.CertificateOffset != 0 || layout.CertificateSize != 0;
  bool ends = signedFile ? layout.CertificateOffset == seal.PayloadEnd &&
                               static_cast<std::uint64_t>(layout.CertificateOffset) + layout.CertificateSize == length
                         : length == seal.PayloadEnd;
  if (!ends) return Refuse(check, STRING(signedFile ? "the signature is not where the payload ends (cut short?)" : "the file does not end where the payload does"));
  return true;
}

bool ManifestAsSealed(OSYS::File::Handle file, const SEAL& seal, std::vector<std::uint8_t>& buffer, PAYLOADCHECK* check) {
  // Tested in this order so that no arithmetic wraps: ManifestOffset is known not to exceed
  // PayloadEnd before PayloadEnd - ManifestOffset is taken, and the length is compared with the
  // room left instead of adding offset and length.
  if (seal.ManifestLength > ManifestLimit || seal.ManifestOffset > seal.PayloadEnd ||
      seal.ManifestLength > seal.PayloadEnd - seal.ManifestOffset)
    return Refuse(check, STRING("the manifest lies outside the payload"));
  std::vector<char> text(static_cast<std::size_t>(seal.ManifestLength));
  DIGEST digest;
  // The text is read once for parsing and the same range is hashed again through the shared
  // buffer; both must succeed.
  if (!ReadAt(file, seal.ManifestOffset, reinterpret_cast<std::uint8_t*>(text.data()), text.size()) ||
      !HashRange(file, seal.ManifestOffset, seal.ManifestLength, buffer, &digest))
    return Refuse(check, STRING("the manifest cannot be read"));
  if (digest != seal.ManifestHash) return Refuse(check, STRING("the manifest is damaged"));
  // Up to the payload's end only the zeros that make it a multiple of 8.
  std::uint64_t manifestEnd = seal.ManifestOffset + seal.ManifestLength;
  std::uint8_t padding[8] = {};
  // The checks at the top guarantee manifestEnd <= PayloadEnd, so this cannot wrap. Example: a
  // manifest ending at 1,005 with PayloadEnd 1,008 leaves 3 bytes that must all be zero; a gap of
  // 8 or more is refused.
  std::uint64_t padded = seal.PayloadEnd - manifestEnd;
  if (padded >= sizeof padding || !ReadAt(file, manifestEnd, padding, static_cast<std::size_t>(padded)) ||
      std::any_of(padding, padding + padded, [](std::uint8_t b) { return b != 0; }))
    return Refuse(check, STRING("the payload does not end with its manifest"));
  STRING problem;
  // Parsing fills check->Manifest, and CheckPayload empties it again when this or any earlier step
  // fails.
  if (!ParseManifest(text.data(), text.size(), seal.ManifestOffset, &check->Manifest, &problem))
    return Refuse(check, "the manifest is refused: " || problem);
  return true;
}

}  // namespace

bool PAYLOADCHECK::EntryIsIntact(const char* name) const {
  // False for a name the manifest lacks; EntryIntact has one flag per manifest entry only once
  // CheckPayload has got past the manifest.
  int index = FindEntry(Manifest, name);
  return index >= 0 && EntryIntact[static_cast<std::size_t>(index)];
}

// Seeks once, then hashes pieces of at most buffer.size() bytes, so the caller's buffer sets the
// block size and is reused across calls. A length of 0 hashes nothing and still finishes, and a
// file ending early makes Read return 0 and so gives false.
bool HashRange(OSYS::File::Handle file, std::uint64_t offset, std::uint64_t length, std::vector<std::uint8_t>& buffer,
               DIGEST* digest) {
  if (OSYS::File::Seek(file, static_cast<std::int64_t>(offset), OSYS::File::Origin::Begin) != static_cast<std::int64_t>(offset))
    return false;
  SHA256 hash;
  while (length > 0) {
    std::size_t want = length < buffer.size() ? static_cast<std::size_t>(length) : buffer.size();
    int got = OSYS::File::Read(file, buffer.data(), static_cast<int>(want));
    if (got <= 0) return false;
    hash.Add(buffer.data(), static_cast<std::size_t>(got));
    length -= static_cast<std::uint64_t>(got);
  }
  return hash.Finish(digest);
}

// The result is reset first, so nothing from an earlier check survives in it.
bool CheckPayload(const char* container, const SEAL& seal, PAYLOADCHECK* check) {
  *check = PAYLOADCHECK{};
  check->Container = STRING(container);
  // Every byte of the seal counts: a damaged one is never taken for another seal.
  if (seal.Version != SealVersion || seal.Reserved != 0) return Refuse(check, STRING("the seal is damaged"));
  OSYS::File::Handle file = OSYS::File::Open(container, OSYS::File::Access::Read);
  if (file == nullptr) return Refuse(check, STRING("the program's own file cannot be opened"));
  // Closes the file on every return below.
  OSYS::File::CLOSER closer(file);
  std::vector<std::uint8_t> buffer(ReadBlock);
  std::int64_t size = OSYS::File::Size(file);
  if (size < 0 || !EndsWherePayloadDoes(file, size, seal, check) || !ManifestAsSealed(file, seal, buffer, check)) {
    // An untrusted manifest is left empty, as the header promises.
    check->Manifest.clear();
    return false;
  }
  // In the order of the file, so that it is read from start to end.
  std::vector<std::size_t> order(check->Manifest.size());
  // Example: entries at offsets 500, 100 and 300 give the order 1, 2, 0.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return check->Manifest[a].Offset < check->Manifest[b].Offset; });
  // Every entry starts as not intact, and all entries are hashed even after one fails, so the
  // intact ones are still marked for the refusal text.
  check->EntryIntact.assign(check->Manifest.size(), false);
  STRING damaged;
  for (std::size_t i : order) {
    const ENTRY& entry = check->Manifest[i];
    DIGEST digest;
    check->EntryIntact[i] = HashRange(file, entry.Offset, entry.Length, buffer, &digest) && digest == entry.Hash;
    // Collects the names as "a, b, c": the first name alone, each later one after a comma.
    if (!check->EntryIntact[i]) damaged = damaged.Buffer == nullptr ? entry.Name : damaged || ", " || entry.Name;
  }
  if (damaged.Buffer != nullptr) return Refuse(check, "damaged: " || damaged);
  return true;
}

}  // namespace PAYLOAD
