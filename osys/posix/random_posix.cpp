// The system's random source: getrandom, which blocks only until the kernel's
// pool is first seeded.
#include <sys/random.h>

#include <cerrno>

#include "osys/osys.h"

namespace OSYS {

bool RandomBytes(void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ssize_t got = getrandom(bytes, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace OSYS
