/*
 * Puts one manifest entry on disk as a new file and keeps it held. WriteNew copies the entry's
 * byte range out of the container, then WriteHeldEntry takes the hold and ReadsBackAsBuilt checks
 * the size and SHA-256 of what is on disk. On failure, a file this code made is removed.
 */
#include "setup/payload/payloadfiles.h"

#include <vector>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "setup/payload/payloadcheck.h"

namespace PAYLOAD {

namespace {

// Copies entry.Length bytes from entry.Offset block by block; the container ending early (Read
// returning 0) or a failed write gives false.
bool CopyRange(OSYS::File::Handle from, const ENTRY& entry, OSYS::File::Handle to, std::vector<std::uint8_t>& buffer) {
  if (OSYS::File::Seek(from, static_cast<std::int64_t>(entry.Offset), OSYS::File::Origin::Begin) !=
      static_cast<std::int64_t>(entry.Offset))
    return false;
  std::uint64_t left = entry.Length;
  while (left > 0) {
    std::size_t want = left < buffer.size() ? static_cast<std::size_t>(left) : buffer.size();
    int got = OSYS::File::Read(from, buffer.data(), static_cast<int>(want));
    if (got <= 0 || !OSYS::File::Write(to, buffer.data(), got)) return false;
    left -= static_cast<std::uint64_t>(got);
  }
  return true;
}

// *made tells whether a file was made at path (and so is ours to remove).
bool WriteNew(const char* container, const ENTRY& entry, const char* path, std::vector<std::uint8_t>& buffer, bool* made) {
  *made = false;
  // An existing file is never overwritten, and *made stays false so that the caller leaves it
  // alone.
  if (OSYS::File::Exists(path)) return false;
  OSYS::File::Handle from = OSYS::File::Open(container, OSYS::File::Access::Read);
  if (from == nullptr) return false;
  OSYS::File::CLOSER closeFrom(from);
  OSYS::File::Handle to = OSYS::File::Open(path, OSYS::File::Access::Write, OSYS::File::Share::None);
  if (to == nullptr) return false;
  *made = true;
  bool copied = CopyRange(from, entry, to, buffer);
  // Close is evaluated first, so the target is closed even when the copy failed.
  return OSYS::File::Close(to) && copied;
}

bool ReadsBackAsBuilt(const char* path, const ENTRY& entry, std::vector<std::uint8_t>& buffer) {
  OSYS::File::Handle file = OSYS::File::Open(path, OSYS::File::Access::Read);
  if (file == nullptr) return false;
  OSYS::File::CLOSER closer(file);
  DIGEST digest;
  // The size must match exactly, so a file longer than the entry is refused even when its first
  // Length bytes hash correctly.
  return OSYS::File::Size(file) == static_cast<std::int64_t>(entry.Length) &&
         HashRange(file, 0, entry.Length, buffer, &digest) && digest == entry.Hash;
}

}  // namespace

bool WriteHeldEntry(const char* container, const ENTRY& entry, const char* folder, OSYS::File::HELDFILE* held) {
  STRING path = OSYS::JoinPath(folder, entry.Name.Buffer);
  std::vector<std::uint8_t> buffer(ReadBlock);
  bool made = false;
  if (!WriteNew(container, entry, path.Buffer, buffer, &made)) {
    LogPrintf("PAYLOAD::WriteHeldEntry %s not written: error %u\n", path.Buffer, OSYS::GetLastError());
    if (made) OSYS::File::RemoveFile(path.Buffer);
    return false;
  }
  // The read-back comes after the hold is taken, so the bytes checked are the ones held.
  if (!held->Open(path.Buffer, false) || !ReadsBackAsBuilt(path.Buffer, entry, buffer)) {
    LogPrintf("PAYLOAD::WriteHeldEntry %s not held as written\n", path.Buffer);
    // The hold is released first, since a held file cannot be deleted.
    held->Close();
    OSYS::File::RemoveFile(path.Buffer);
    return false;
  }
  return true;
}

}  // namespace PAYLOAD
