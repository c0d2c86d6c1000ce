// The order mail: the document sealed under the key of language string 3178
// and addressed to the distributor. No order goes out in clear: when the
// sealing fails, no mail is offered and the user is told to print or save.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "net/email.h"
#include "order/ordertexts.h"

namespace ORDER {

// The attachment that carries the sealed envelope.
constexpr const char* SealedAttachmentName = "order.skf";

// Seals mail under key with the attachment name; 1 when sealed (EMAIL::Seal).
using SEALFUNCTION = int (*)(EMAIL& mail, const char* key, const char* attachmentName);
int SealWithEmail(EMAIL& mail, const char* key, const char* attachmentName);

// Makes the order mail in *mail: sender UserEmail, receiver and SMTP server
// from DistributorEmail, subject OrderMailSubject, body the document; then
// seals it under key. 0 when it is ready for the send dialog, otherwise the
// language string that says why no mail goes out: 3179 for payment methods
// 3 to 5, 3177 when DistributorEmail gives no address and server, 3176 when
// the sealing failed (then *mail is left unsealed and must not be sent).
int PrepareOrderMail(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& document,
                     TEXTSOURCE texts, const char* key, EMAIL* mail, SEALFUNCTION seal = SealWithEmail);

}  // namespace ORDER
