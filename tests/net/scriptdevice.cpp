/*
 * Plays the server side of an SMTP exchange from a SMTPSCRIPT on top of TESTDEVICE; Install makes
 * the mail code build a SCRIPTDEVICE on the installed script for each connection. MakeCall
 * supplies the first reply, and every written CR LF line is recorded as a command and answered
 * with the next reply. After DATA is answered with 354, lines go into DataLines until a lone dot.
 * Results, including Deleted when a device ends, go into the shared script.
 */
#include "tests/net/scriptdevice.h"

#include "net/email.h"

namespace {

// Every device the factory makes shares this script until Install changes it.
SMTPSCRIPT* Installed = nullptr;

BASEIO* NewScriptDevice() { return new SCRIPTDEVICE(Installed); }

}  // namespace

std::string SMTPSCRIPT::Received() const {
  std::string out;
  std::size_t start = 0;
  while (start < DataLines.size()) {
    std::size_t end = DataLines.find("\r\n", start);
    end = end == std::string::npos ? DataLines.size() : end + 2;
    std::string line = DataLines.substr(start, end - start);
    // Undoes dot-stuffing: one leading dot is removed from each line. A last line without CR LF is
    // kept as it is.
    if (!line.empty() && line[0] == '.') line.erase(0, 1);
    out += line;
    start = end;
  }
  return out;
}

// RefuseCall is copied when the device is made, so later changes to the script do not reach this
// device.
SCRIPTDEVICE::SCRIPTDEVICE(SMTPSCRIPT* script) : Script(script) { RefuseCall = script->RefuseCall; }

SCRIPTDEVICE::~SCRIPTDEVICE() {
  // Stop runs first, and then Deleted tells the test the device is gone; the script must outlive
  // the device.
  Stop();
  Script->Deleted = true;
}

void SCRIPTDEVICE::Install(SMTPSCRIPT* script) {
  Installed = script;
  // A null script clears the factory.
  SetMailDeviceFactory(script != nullptr ? NewScriptDevice : nullptr);
}

bool SCRIPTDEVICE::MakeCall(const char* destination) {
  // The destination is recorded even when the call fails.
  Script->Destination = destination;
  if (!TESTDEVICE::MakeCall(destination)) return false;
  // Guard is held because NextReply supplies its reply through SupplyLocked.
  std::lock_guard<std::mutex> hold(Guard);
  NextReply();
  return true;
}

void SCRIPTDEVICE::NextReply() {
  if (NextReplyIndex >= Script->Replies.size()) return;
  SupplyLocked(Script->Replies[NextReplyIndex]);
  // The hang-up comes after the reply of that index has been supplied, so the client still
  // receives it.
  if (static_cast<int>(NextReplyIndex) == Script->HangUpAfter) {
    Online = false;
    LastError = 4099;
    LastErrorString = "Remote disconnected";
  }
  ++NextReplyIndex;
}

void SCRIPTDEVICE::OnWrite(const char* bytes, int length) {
  Partial.append(bytes, static_cast<std::size_t>(length));
  // Bytes without a CR LF yet wait in Partial for the next write.
  for (std::size_t end; (end = Partial.find("\r\n")) != std::string::npos;) {
    std::string line = Partial.substr(0, end);
    Partial.erase(0, end + 2);
    Line(line);
  }
}

void SCRIPTDEVICE::Line(const std::string& line) {
  if (InData) {
    if (line == ".") {
      InData = false;
      Script->DataEnded = true;
      NextReply();
    } else {
      Script->DataLines += line + "\r\n";
    }
    return;
  }
  Script->Commands.push_back(line);
  // The index is taken before NextReply advances it, so the DATA check looks at the reply given to
  // this very command.
  std::size_t replyIndex = NextReplyIndex;
  NextReply();
  if (line == "DATA" && replyIndex < Script->Replies.size() && Script->Replies[replyIndex].rfind("354", 0) == 0)
    InData = true;
}
