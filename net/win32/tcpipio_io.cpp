// TCPIPIO::DevRead and TCPIPIO::DevWrite: receiving through the read-ahead
// buffer on the reader thread, and sending on the owner's thread.
#include <winsock2.h>

#include <cstdio>

#include "foundation/dynarray.h"
#include "foundation/log.h"
#include "net/tcperror.h"
#include "net/tcpipio.h"
#include "osys/osys.h"

namespace {

constexpr unsigned WriteTrace = 0x202;
constexpr unsigned ReadTrace = 0x203;
constexpr unsigned DumpTrace = 0x207;
constexpr unsigned ByteTrace = 0x208;
constexpr int DumpBytesPerLine = 16;

// A head line with the direction, then the bytes as hex, 16 a line; nothing
// is formatted when the level is off.
void HexDump(const char* direction, const char* bytes, int length) {
  // The head line's result decides whether any bytes are formatted, so an off level costs no hex
  // formatting.
  if (!LogPrintfLevel(DumpTrace, "TCPIPIO::%s : \n", direction)) return;
  for (int at = 0; at < length; at += DumpBytesPerLine) {
    // Sixteen "xx " entries take 48 characters plus the terminator; 20 bytes give a line of 16 and
    // a line of 4.
    char line[DumpBytesPerLine * 3 + 1];
    int used = 0;
    for (int i = at; i < length && i < at + DumpBytesPerLine; ++i)
      used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), "%02x ",
                            static_cast<unsigned char>(bytes[i]));
    line[used] = 0;
    LogPrintfLevel(DumpTrace, "    %s\n", line);
  }
}

}  // namespace

// Copies at most n bytes from ReadAheadPos on, advancing it, and returns how many; 0 when the
// buffer is drained or n is 0.
int TCPIPIO::HandOut(char* buffer, int n, bool offline) {
  int given = 0;
  while (given < n && ReadAheadPos < ReadAheadCount) {
    char byte = ReadAhead[ReadAheadPos++];
    buffer[given++] = byte;
    LogPrintfLevel(ByteTrace,
                   offline ? "TCPIPIO::DevRead from readahead (offline) %d\n" : "TCPIPIO::DevRead from readahead %d\n",
                   static_cast<unsigned char>(byte));
  }
  return given;
}

// *length is the capacity on entry and the count delivered on return. Online, the loop drains the
// read-ahead buffer, then refills it with recv, and returns as soon as something was delivered and
// nothing more waits, so it blocks only while nothing has been delivered yet.
bool TCPIPIO::DevRead(char* buffer, int* length) {
  const int n = *length;
  LogPrintfLevel(ReadTrace, "TCPIPIO::DevRead %d\n", n);
  ReadIdle.Reset();
  int given = 0;
  bool ok = true;
  if (!IsOnline()) {
    // What arrived before the peer went is still handed out.
    given = HandOut(buffer, n, true);
    ok = given > 0;
  } else {
    for (;;) {
      given += HandOut(buffer + given, n - given, false);
      if (given >= n) break;
      int waiting = DevGetNumAvail();
      // A negative count (an overflowing FIONREAD) also ends the read once something was
      // delivered.
      if (waiting <= 0 && given > 0) break;
      // Nothing waiting means a recv of one byte that blocks until data or a close arrives; 3
      // waiting bytes give a recv of 3; a count beyond the buffer is cut to TCPIP_READAHEADSIZE.
      int amount = waiting == 0 ? 1 : (waiting < 0 || waiting > TCPIP_READAHEADSIZE ? TCPIP_READAHEADSIZE : waiting);
      LogPrintfLevel(DumpTrace, "TCPIPIO::DevRead will recv, len= %d\n", amount);
      SOCKET s = Socket.load();
      // Overwriting ReadAhead loses nothing: the loop gets here only after HandOut stopped on an
      // empty buffer.
      int rc = recv(s, ReadAhead, amount, 0);
      if (rc > 0) {
        ReadAheadCount = rc;
        ReadAheadPos = 0;
        HexDump("RECV", ReadAhead, rc);
        continue;
      }
      if (rc == 0) {
        LogPrintf("TCPIPIO::DevRead read disconnect rc=%d, lasterror= %d\n", rc, WSAGetLastError());
        // rc 0 is the peer's orderly close; passing s ends only this call, not one placed on a
        // newer socket meanwhile.
        EndCall(s, TCPIP_DISCONNECTED);
        break;
      }
      LogPrintf("TCPIPIO::DevRead read error rc=%d, lasterror= %d\n", rc, WSAGetLastError());
      // With HoldOnError "0" or not a number the call ends; otherwise the socket stays open and
      // the error is recorded only if the call is still on s.
      if (StrAtoi(HoldOnError.Buffer) == 0) {
        EndCall(s, TCPIP_RECVFAILED);
      } else if (Socket.load() == s) {
        LastError = TCPIP_RECVFAILED;
      }
      // Bytes already taken from the read-ahead buffer are delivered.
      ok = given > 0;
      break;
    }
  }
  *length = given;
  LogPrintfLevel(ReadTrace, "TCPIPIO::DevRead done rc=%d *plen=%d\n", ok ? 1 : 0, given);
  // Failed reads do not count as activity for IDLE_TIME.
  if (ok) LastActivity = OSYS::Seconds();
  ReadIdle.Set();
  return ok;
}

// Returns true when send did not report an error; the call is ended when it did. Withheld keeps
// the bytes out of the dump, logging only their count. WriteIdle is reset for the duration so the
// destructor waits for a send in progress.
bool TCPIPIO::DevWrite(const char* bytes, int length) {
  WriteIdle.Reset();
  LogPrintfLevel(WriteTrace, "TCPIPIO::DevWrite l=%d\n", length);
  bool ok = false;
  SOCKET s = Socket.load();
  if (s != INVALID_SOCKET) {
    int rc = send(s, bytes, length, 0);
    if (rc < 0) {
      LogPrintfLevel(WriteTrace, "TCPIPIO::DevWrite error rc=%d\n", rc);
      EndCall(s, LastError);
    } else {
      if (rc == 0) LogPrintfLevel(WriteTrace, "TCPIPIO::DevWrite send rc=%d\n", rc);
      if (Withheld) {
        LogPrintfLevel(DumpTrace, "TCPIPIO::SEND : %d bytes withheld\n", length);
      } else {
        HexDump("SEND", bytes, length);
      }
      LastActivity = OSYS::Seconds();
      ok = true;
    }
  }
  WriteIdle.Set();
  LogPrintfLevel(WriteTrace, "TCPIPIO::DevWrite done rc= %d, l=%d\n", ok ? 1 : 0, length);
  return ok;
}
