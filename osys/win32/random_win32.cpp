// The system's random source: RtlGenRandom (advapi32's SystemFunction036),
// which every Windows since XP has and which needs no provider handle.
#include <windows.h>

#include "osys/osys.h"

// RtlGenRandom as <ntsecapi.h> declares it; that header's own STRING type
// would clash with ours.
extern "C" BOOLEAN WINAPI SystemFunction036(PVOID buffer, ULONG length);

namespace OSYS {

bool RandomBytes(void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    ULONG part = size > 0x10000 ? 0x10000 : static_cast<ULONG>(size);
    if (!SystemFunction036(bytes, part)) return false;
    bytes += part;
    size -= part;
  }
  return true;
}

}  // namespace OSYS
