/*
 * Reads an archive that is a whole file or a byte range of a container, with positions counted
 * from 0 to its size. ReadFile is the only path to the file. Seek, Fill, Read and ReadInto share
 * one buffer described by buffer_start_, length_ and at_. ReadAt reads directly and empties that
 * buffer.
 */
#include <cstring>

#include "unzip/archiveplace.h"
#include "unzip/run.h"

namespace UNZIP {

bool ARCHIVE::Open(const char* name) {
  Close();
  const ARCHIVEPLACE place = PlaceOf(name);
  file_ = OSYS::File::Open(place.Container != nullptr ? place.Container : name, OSYS::File::Access::Read);
  if (file_ == nullptr) return false;
  const int64_t file_size = OSYS::File::Size(file_);
  base_ = place.Offset;
  size_ = place.Container != nullptr ? place.Length : file_size;
  // A placed range must end inside its container: offset 1000 with length 500 needs a container of
  // at least 1500 bytes.
  if (file_size < 0 || base_ + size_ > file_size) {
    Close();
    return false;
  }
  buffer_start_ = 0;
  length_ = at_ = 0;
  // -1 matches no position, so the first ReadFile always seeks.
  file_position_ = -1;
  return true;
}

int ARCHIVE::ReadFile(int64_t position, uint8_t* dst, size_t n) {
  // Nothing past the archive's end, also when more of its file follows.
  if (position >= size_) return 0;
  // At position 90 of a 100-byte archive, n is cut to 10.
  if (static_cast<int64_t>(n) > size_ - position) n = static_cast<size_t>(size_ - position);
  if (position != file_position_) {
    // A seek that lands anywhere else leaves -1, so the next call seeks again instead of trusting
    // the file position.
    file_position_ = OSYS::File::Seek(file_, base_ + position, OSYS::File::Origin::Begin) - base_;
    if (file_position_ != position) {
      file_position_ = -1;
      return -1;
    }
  }
  int got = OSYS::File::Read(file_, dst, static_cast<int>(n));
  if (got < 0) {
    file_position_ = -1;
    return -1;
  }
  file_position_ += got;
  return got;
}

void ARCHIVE::Close() {
  if (file_ != nullptr) OSYS::File::Close(file_);
  file_ = nullptr;
}

bool ARCHIVE::Seek(int64_t position) {
  if (position < 0) return false;  // as with a file, a position past the end reads nothing
  // Seeking to exactly the end of the buffered bytes keeps the buffer, so Fill continues from
  // there.
  if (position >= buffer_start_ && position <= buffer_start_ + static_cast<int64_t>(length_)) {
    at_ = static_cast<size_t>(position - buffer_start_);
    return true;
  }
  buffer_start_ = position;
  length_ = at_ = 0;
  return true;
}

bool ARCHIVE::Fill() {
  buffer_start_ += static_cast<int64_t>(length_);
  length_ = at_ = 0;
  int got = ReadFile(buffer_start_, buffer_, MEMBERINPUT::kBufferSize);
  if (got <= 0) return false;
  length_ = static_cast<size_t>(got);
  return true;
}

size_t ARCHIVE::Read(void* dst, size_t n) {
  uint8_t* out = static_cast<uint8_t*>(dst);
  size_t done = 0;
  while (done < n) {
    if (at_ == length_ && !Fill()) break;
    size_t piece = length_ - at_;
    if (piece > n - done) piece = n - done;
    std::memcpy(out + done, buffer_ + at_, piece);
    at_ += piece;
    done += piece;
  }
  return done;
}

size_t ARCHIVE::ReadInto(uint8_t* dst, size_t n) {
  const int64_t position = Tell();
  // Buffered bytes go first. The rest bypasses the buffer, and buffer_start_ moves past everything
  // handed out.
  size_t done = length_ - at_;
  if (done > n) done = n;
  std::memmove(dst, buffer_ + at_, done);
  buffer_start_ = position + static_cast<int64_t>(done);
  length_ = at_ = 0;
  if (done < n) {
    int got = ReadFile(buffer_start_, dst + done, n - done);
    if (got > 0) {
      done += static_cast<size_t>(got);
      buffer_start_ += got;
    }
  }
  return done;
}

bool ARCHIVE::ReadAt(int64_t position, uint8_t* dst, size_t n) {
  if (position < 0) return false;
  // The buffer no longer matches the reading position.
  buffer_start_ = position + static_cast<int64_t>(n);
  // A following Read then continues right after the bytes read here.
  length_ = at_ = 0;
  size_t done = 0;
  while (done < n) {
    int got = ReadFile(position + static_cast<int64_t>(done), dst + done, n - done);
    // Short reads are retried from where they stopped. An end or error fails the whole read.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace UNZIP
