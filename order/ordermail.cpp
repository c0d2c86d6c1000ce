#include "order/ordermail.h"

#include "order/distributors.h"
#include "order/orderdata.h"
#include "order/output.h"
#include "resources/langstrings.h"

namespace ORDER {

int SealWithEmail(EMAIL& mail, const char* key, const char* attachmentName) {
  return mail.Seal(key, attachmentName);
}

int PrepareOrderMail(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& document,
                     TEXTSOURCE texts, const char* key, EMAIL* mail, SEALFUNCTION seal) {
  if (!MailAllowed(Number(order, "UserPayMethod"))) return LANGSTR::MailRefused;
  STRING address, server;
  if (!ParseDistributorEmail(Lookup(distributor, "DistributorEmail"), &address, &server))
    return LANGSTR::MailNoDistributorAddress;
  *mail = EMAIL(Text(order, "UserEmail").Buffer, address.Buffer, OrderMailSubject(order, texts).Buffer,
                document.Buffer != nullptr ? document.Buffer : "", server.Buffer);
  if (seal(*mail, key, SealedAttachmentName) != 1) return LANGSTR::MailNotSealed;
  return 0;
}

}  // namespace ORDER
