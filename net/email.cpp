// EMAIL: construction, attachment parts and the MIME boundary.
#include "net/email.h"

#include "foundation/log.h"
#include "net/mailfields.h"

namespace {

// An attachment's content type longer than this is cut to this many characters before it goes into
// the part header.
constexpr int ContentTypeLimit = 255;
// MakeBoundary reports once when the boundary reaches this length, but goes on lengthening it.
constexpr int BoundaryLimit = 64;

STRING TextOf(const char* text) { return STRING(text != nullptr ? text : ""); }

}  // namespace

EMAIL::EMAIL(const char* sender, const char* receiver, const char* subject, const char* body, const char* smtpHost)
    : Sender(TextOf(sender)),
      Receiver(TextOf(receiver)),
      Subject(TextOf(subject)),
      SmtpHost(TextOf(smtpHost)),
      AuthUser(""),
      AuthPassword(""),
      Body(TextOf(body)),
      Sent(0) {
  // These log lines show the values as passed, before the blanks are stripped and an empty sender
  // is replaced.
  LogPrintf("EMAIL::Sender %s\n", Sender.Buffer);
  LogPrintf("EMAIL::Receiver %s\n", Receiver.Buffer);
  LogPrintf("EMAIL::Subject %s\n", Subject.Buffer);
  LogPrintf("EMAIL::SmtpHost %s\n", SmtpHost.Buffer);
  Sender = SenderOrAnonymous(Sender);
  Receiver.Strip('B', " ");
  SmtpHost.Strip('B', " ");
}

STRING SenderOrAnonymous(const STRING& sender) {
  STRING stripped(sender.Buffer != nullptr ? sender.Buffer : "");
  stripped.Strip('B', " ");
  // A sender of only blanks, such as "   ", strips to empty and becomes "anonymous".
  if (stripped.StrLen == 0) stripped = "anonymous";
  return stripped;
}

void EMAIL::AddAttachment(const char* contentType, const char* fileName, const STRING& data) {
  STRING type(contentType != nullptr ? contentType : "application/octet-stream");
  if (type.StrLen > ContentTypeLimit) type.Truncate(ContentTypeLimit);
  STRING name(TextOf(fileName));
  // The part is its header lines, a blank line, then the data in Base64.
  STRING part = "Content-Type: " || type || "; name=\"" || name || "\"\r\n";
  part.Append("Content-Transfer-Encoding: base64\r\n");
  part.Append("Content-Disposition: attachment; filename=\"" || name || "\"\r\n\r\n");
  part.Append(data.ToBase64(true));
  Attachments.Add(part);
}

STRING EMAIL::MakeBoundary() {
  STRING boundary("----=_Korvex_Mime_Part_08154711");
  bool reported = false;
  for (;;) {
    bool clash = false;
    // The scan stops at the first part in which the boundary is found.
    for (int i = 0; i < Attachments.Count() && !clash; ++i) clash = Attachments.ItemAt(i)->Find(boundary.Buffer);
    if (!clash) return boundary;
    // Each clash appends one "$" and checks every part again.
    boundary.Append("$");
    if (boundary.StrLen >= BoundaryLimit && !reported) {
      // Reported only once, even if the boundary keeps growing.
      ReportAssertion(0, "boundary.Length()<64", __FILE__, __LINE__, nullptr, 0);
      reported = true;
    }
  }
}
