// EMAIL::SendMail and EMAIL::Send: the SMTP dialogue.
//
// After every command the client reads the whole reply: continuation lines
// ("250-...") up to the last one, each line to its "\n" however long it is.
// The reply buffer (EMAIL_REPLYSIZE bytes) keeps the first bytes of the
// reply's last line, and the code tested is that line's. Every reply has
// one deadline and at most ContinuationLimit continuation lines; a peer
// that hangs up ends the dialogue at once. The dialogue stops at the first
// reply that is not what the step needs, without QUIT, and the caller gets
// that reply line (or what went wrong instead) as the error text.
#include <chrono>
#include <cstring>

#include "foundation/log.h"
#include "net/baseio.h"
#include "net/crypto.h"
#include "net/email.h"
#include "net/mailfields.h"
#include "net/md5.h"
#include "net/tcp.h"

namespace {

constexpr int CommandTimeout = 5000;
// A server may scan the message before it accepts it.
constexpr int EndOfDataTimeout = 120000;
constexpr int SendTimeout = 15000;
// The most continuation lines one reply may have; a longer one is not a
// mail server.
constexpr int ContinuationLimit = 100;
// How often a wait for a reply looks whether the peer is still there.
constexpr int PeerCheckMs = 200;
// How long bytes that came before the peer hung up may take to be queued.
constexpr int LastBytesGraceMs = 300;
constexpr const char* ClientDomain = MAIL_DOMAIN;

constexpr char NoHostText[] = "No SMTP host given";
constexpr char NoReplyText[] = "No reply from the mail server";
constexpr char TooLongReplyText[] = "The mail server's reply has too many lines";
constexpr char WriteFailedText[] = "Sending to the mail server failed";

using CLOCK = std::chrono::steady_clock;

int ReplyCode(const char* reply) {
  int code = 0;
  for (int i = 0; reply[i] >= '0' && reply[i] <= '9'; ++i) {
    code = code * 10 + (reply[i] - '0');
    if (code > 9999) return 9999;  // no reply code is that long; stay in range
  }
  return code;
}

bool Is2xx(int code) { return code >= 200 && code <= 299; }

void CopyText(char* destination, int size, const char* text) {
  if (destination == nullptr || size <= 0) return;
  std::size_t n = std::strlen(text);
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  std::memcpy(destination, text, n);
  destination[n] = 0;
}

// The reply line in a buffer of size bytes without CR, LF and what follows
// a zero byte; the rest of the buffer is zeros.
void CleanLine(char* line, int size) {
  int kept = 0;
  for (int i = 0; i < size && line[i] != 0; ++i)
    if (line[i] != '\r' && line[i] != '\n') line[kept++] = line[i];
  std::memset(line + kept, 0, static_cast<std::size_t>(size - kept));
}

class SMTPDIALOGUE {
 public:
  SMTPDIALOGUE(BASEIO* device, EMAIL* mail, char* reply) : Device(device), Mail(mail), Reply(reply) {}

  bool Run(const STRING& message, int timeout) {
    // The greeting's code is not tested; a server that says nothing fails.
    if (!ReadReply(Reply, timeout)) return false;
    if (!Greet() || !Authenticate(timeout)) return false;
    STRING address = OnOneLine(Mail->Receiver);
    // The envelope sender is the receiver's address.
    if (!Command(("MAIL FROM:<" || address || ">").Buffer, CommandTimeout) || !Is2xx(Code())) return false;
    if (!Command(("RCPT TO:<" || address || ">").Buffer, CommandTimeout) || !Is2xx(Code())) return false;
    if (!Command("DATA", CommandTimeout) || Code() < 200 || Code() > 399) return false;
    LogPrintf("EMAIL::SendMail before writing the message\n");
    if (!TransmitMessage(message)) return false;
    if (!Command(".", EndOfDataTimeout)) return false;
    bool accepted = Is2xx(Code());
    Quit();
    return accepted;
  }

 private:
  enum class LINE { Whole, Silent, Gone };

  // Sends a command and reads its whole reply into Reply. False when no
  // whole reply came; Reply then says why. A reply the peer gave before it
  // hung up is still read, also when the command could not be sent.
  bool Command(const char* command, int timeout) {
    TCP::WriteCmd(Device, command, nullptr, 0, 0);
    return ReadReply(Reply, timeout);
  }

  // A command whose text the trace must not show (a password).
  bool SecretCommand(const char* command, int timeout) {
    LogPrintf("TCP::WriteCmd ******\n");
    STRING line = STRING(command) || "\r\n";
    Device->WriteWithheld(line.Buffer, line.StrLen);
    return ReadReply(Reply, timeout);
  }

  int Code() const { return ReplyCode(Reply); }

  // Reads one reply into buffer: lines up to the first whose fourth
  // character is not "-", all within timeout ms. The buffer holds the last
  // line; during EHLO the continuation lines are searched for AUTH.
  bool ReadReply(char* buffer, int timeout) {
    const CLOCK::time_point deadline = CLOCK::now() + std::chrono::milliseconds(timeout);
    for (int lines = 1;; ++lines) {
      LINE line = ReadLine(buffer, deadline);
      if (line == LINE::Silent) return Fail(buffer, NoReplyText);
      if (line == LINE::Gone) return Fail(buffer, PeerGoneText());
      LogPrintf("EMAIL::SendMail reply %s\n", buffer);
      if (buffer[3] != '-') return true;
      if (ScanningForAuth) NoteAuth(buffer);
      if (lines > ContinuationLimit) return Fail(buffer, TooLongReplyText);
    }
  }

  // One line: its first EMAIL_REPLYSIZE - 1 bytes into buffer, without CR
  // and LF; the rest of a longer line is read and dropped.
  LINE ReadLine(char* buffer, CLOCK::time_point deadline) {
    std::memset(buffer, 0, EMAIL_REPLYSIZE);
    char rest[EMAIL_REPLYSIZE];
    int fill = 0;
    bool peerGone = false;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CLOCK::now()).count();
      if (left <= 0) return LINE::Silent;
      bool keep = fill < EMAIL_REPLYSIZE - 1;
      char* into = keep ? buffer + fill : rest;
      int got = keep ? EMAIL_REPLYSIZE - 1 - fill : static_cast<int>(sizeof rest);
      int wait = peerGone ? LastBytesGraceMs : PeerCheckMs;
      Device->Read(into, &got, static_cast<int>(left < wait ? left : wait), "\n");
      if (got > 0) {
        if (keep) fill += got;
        if (into[got - 1] == '\n') {
          CleanLine(buffer, EMAIL_REPLYSIZE);
          return LINE::Whole;
        }
        continue;
      }
      if (InfoNumber(Device, "ONLINE") != 0) continue;
      // What the peer said before it hung up may still be on its way to
      // the queue; one short wait takes it.
      if (peerGone) return LINE::Gone;
      peerGone = true;
    }
  }

  static bool Fail(char* buffer, const STRING& why) {
    std::memset(buffer, 0, EMAIL_REPLYSIZE);
    CopyText(buffer, EMAIL_REPLYSIZE, why.Buffer);
    LogPrintf("EMAIL::SendMail error: %s\n", buffer);
    return false;
  }

  // The device's account of a lost connection ("Remote disconnected"). The
  // dialogue never drops its call itself, so a connection that ended with
  // no error is one a failed send ended.
  STRING PeerGoneText() {
    if (InfoNumber(Device, "LASTERROR") == 0) return STRING(WriteFailedText);
    return Device->GetInfo("LASTERRORSTRING");
  }

  void NoteAuth(const char* line) {
    STRING text(line);
    if (!text.iFind("AUTH")) return;
    if (text.Find("LOGIN")) OffersLogin = true;
    if (text.Find("CRAM-MD5")) OffersCramMd5 = true;
  }

  // EHLO, noting the AUTH mechanisms of its continuation lines; HELO when
  // EHLO was not accepted (its code is not tested).
  bool Greet() {
    ScanningForAuth = true;
    bool replied = Command(("EHLO " || STRING(ClientDomain)).Buffer, CommandTimeout);
    ScanningForAuth = false;
    if (!replied) return false;
    if (Is2xx(Code())) return true;
    return Command(("HELO " || STRING(ClientDomain)).Buffer, CommandTimeout);
  }

  bool Authenticate(int timeout) {
    if (Mail->AuthUser.StrLen == 0 || Mail->AuthPassword.StrLen == 0) return true;
    if (OffersCramMd5) return CramMd5(timeout);
    if (OffersLogin) return Login(timeout);
    return true;
  }

  // RFC 2195: the user name, a blank and the hex HMAC-MD5 of the challenge
  // under the password, in Base64.
  bool CramMd5(int timeout) {
    if (!Command("AUTH CRAM-MD5", CommandTimeout) || Code() != 334) return false;
    STRING challenge = STRING(std::strlen(Reply) >= 4 ? Reply + 4 : "").FromBase64();
    STRING digest = HMAC_MD5(Mail->AuthPassword.Buffer, Mail->AuthPassword.StrLen, challenge.Buffer, challenge.StrLen);
    STRING answer = Mail->AuthUser || " " || HexLines(digest.Buffer, digest.StrLen, true);
    return Command(answer.ToBase64(false).Buffer, timeout) && Is2xx(Code());
  }

  bool Login(int timeout) {
    if (!Command("AUTH LOGIN", CommandTimeout) || Code() != 334) return false;
    if (!Command(Mail->AuthUser.ToBase64(false).Buffer, CommandTimeout) || Code() != 334) return false;
    return SecretCommand(Mail->AuthPassword.ToBase64(false).Buffer, timeout) && Is2xx(Code());
  }

  // Each line of the message, without trailing blanks and CRs, as one write
  // ending in CR LF. A line that would be a lone "." keeps a blank after it,
  // and a line that begins with "." gets a second one in front, which the
  // server removes again (RFC 5321 4.5.2), so that every line arrives as it
  // stands and none can end the data early. False when a write failed;
  // Reply then holds the server's last word or the reason.
  bool TransmitMessage(const STRING& message) {
    const char* text = message.Buffer != nullptr ? message.Buffer : "";
    int length = message.StrLen;
    for (int start = 0; start < length;) {
      const void* found = std::memchr(text + start, '\n', static_cast<std::size_t>(length - start));
      int end = found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : length;
      STRING piece;
      piece.Make(end - start, text + start);
      start = end + 1;
      if (start < length && text[start] == '\r') ++start;
      while (piece.StrLen > 0 && (piece.Buffer[piece.StrLen - 1] == ' ' || piece.Buffer[piece.StrLen - 1] == '\r'))
        piece.Truncate(piece.StrLen - 1);
      if (piece.StrLen == 1 && piece.Buffer[0] == '.') piece.Append(" ");
      if (piece.StrLen > 0 && piece.Buffer[0] == '.') piece.Insert(".", 0);
      piece.Append("\r\n", 2);
      if (!Device->Write(piece.Buffer, piece.StrLen)) {
        // A server that refuses the message may say so before it hangs up.
        ReadReply(Reply, CommandTimeout);
        return false;
      }
    }
    return true;
  }

  // QUIT; its reply goes into a buffer of its own, so that Reply keeps the
  // answer to the message. A server may answer 221 and hang up at once: its
  // reply is still read from the queue, and one gone without a reply is no
  // error by now.
  void Quit() {
    char quitReply[EMAIL_REPLYSIZE];
    TCP::WriteCmd(Device, "QUIT", nullptr, 0, 0);
    const CLOCK::time_point deadline = CLOCK::now() + std::chrono::milliseconds(CommandTimeout);
    for (int lines = 1; lines <= ContinuationLimit && ReadLine(quitReply, deadline) == LINE::Whole; ++lines) {
      LogPrintf("EMAIL::SendMail reply %s\n", quitReply);
      if (quitReply[3] != '-') break;
    }
    Device->DropCall();
  }

  BASEIO* Device;
  EMAIL* Mail;
  char* Reply;
  bool ScanningForAuth = false;
  bool OffersLogin = false;
  bool OffersCramMd5 = false;
};

}  // namespace

int EMAIL::SendMail(const STRING& message, char* errorText, int size, int timeout) {
  char reply[EMAIL_REPLYSIZE] = {};
  int result = 0;
  BASEIO* device = SmtpHost.StrLen == 0 ? nullptr : NewMailDevice();
  if (SmtpHost.StrLen == 0) {
    CopyText(reply, sizeof reply, NoHostText);
  } else if (device == nullptr) {
    CopyText(reply, sizeof reply, "No TCP/IP socket or service");
  } else if (!device->MakeCall((SmtpHost || ":smtp").Buffer)) {
    STRING error = device->GetInfo("LASTERRORSTRING");
    LogPrintf("EMAIL::SendMail error: %s\n", error.Buffer);
    CopyText(reply, sizeof reply, error.Buffer != nullptr ? error.Buffer : "");
  } else {
    SMTPDIALOGUE dialogue(device, this, reply);
    result = dialogue.Run(message, timeout) ? 1 : 0;
  }
  CopyText(errorText, size, reply);
  delete device;
  return result;
}

int EMAIL::Send(char* errorText) {
  errorText[0] = 0;
  STRING message = Compose();
  char reply[EMAIL_REPLYSIZE] = {};
  int result = SendMail(message, reply, sizeof reply, SendTimeout);
  CopyText(errorText, EMAIL_REPLYSIZE, reply);
  return result;
}
