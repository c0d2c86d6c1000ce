// The host build has no system cryptography to seal to a certificate with:
// the mail is left as it is and the caller told so.
#include "foundation/log.h"
#include "net/sealcms.h"

namespace CMS {

bool SealForCertificate(const STRING&, const STRING&, ENVELOPE*) {
  LogPrintf("SealForCertificate: not available in the host build\n");
  return false;
}

}  // namespace CMS
