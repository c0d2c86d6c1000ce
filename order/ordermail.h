// The order mail, addressed to the distributor and never sent in clear:
// sealed to the distributor's certificate when its file names one
// (DistributorCertificate, a file beside the distributor file), otherwise
// sealed under the key of language string 3178, which only obscures it.
// When the sealing fails, no mail is offered and the user is told to print
// or save.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "net/email.h"
#include "order/ordertexts.h"

namespace ORDER {

// The attachment that carries the Blowfish-sealed envelope.
constexpr const char* SealedAttachmentName = "order.skf";

// Seals mail under key with the attachment name; 1 when sealed (EMAIL::Seal).
using SEALFUNCTION = int (*)(EMAIL& mail, const char* key, const char* attachmentName);
int SealWithEmail(EMAIL& mail, const char* key, const char* attachmentName);

// Seals mail to the certificate in the file; 1 when sealed
// (EMAIL::SealToCertificate).
using CERTIFICATESEALFUNCTION = int (*)(EMAIL& mail, const char* certificateFile);
int SealToCertificateWithEmail(EMAIL& mail, const char* certificateFile);

// True when the distributor file names a certificate: its orders are
// sealed to it and only the distributor can open them.
bool HasDistributorCertificate(const STRINGARRAY& distributor);

// True when this order can be mailed to this distributor, but the mail
// would only be obscured: the output page then says so (string 3175).
bool MailOnlyObscured(const STRINGARRAY& order, const STRINGARRAY& distributor);

// The certificate file: DistributorCertificate in the folder of the
// distributor file (DefaultDistributor). False when the name is not a plain
// file name (a path, a drive): the certificate must lie beside the file.
bool DistributorCertificatePath(const STRINGARRAY& order, const STRINGARRAY& distributor, STRING* path);

// Makes the order mail in *mail: sender UserEmail, receiver and SMTP server
// from DistributorEmail, subject OrderMailSubject, body the document; then
// seals it, to the distributor's certificate when there is one, else under
// key. 0 when it is ready for the send dialog, otherwise the language
// string that says why no mail goes out: 3179 for payment methods 3 to 5,
// 3177 when DistributorEmail gives no address and server, 3176 when the
// sealing failed (then *mail must not be sent). A certificate that cannot
// be used never falls back to the key.
int PrepareOrderMail(const STRINGARRAY& order, const STRINGARRAY& distributor, const STRING& document,
                     TEXTSOURCE texts, const char* key, EMAIL* mail, SEALFUNCTION seal = SealWithEmail,
                     CERTIFICATESEALFUNCTION sealToCertificate = SealToCertificateWithEmail);

}  // namespace ORDER
