// The host build's programs carry no payload.
#include "setup/payload/seal.h"

namespace PAYLOAD {

SEAL OwnSeal() { return SEAL{}; }

}  // namespace PAYLOAD
