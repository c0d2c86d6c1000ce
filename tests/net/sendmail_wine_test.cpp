// EMAIL::SendMail under Wine over the TCP/IP device, against the aiosmtpd
// servers of smtpserver.py.
#include <gtest/gtest.h>

#include <string>

#include "foundation/globals.h"
#include "net/email.h"
#include "net/tcpipio.h"
#include "tests/net/smtpservers.h"
#include "tests/net/tracecapture.h"

namespace {

// Fixture for the Wine runs. Each test sends real mail over the TCP/IP device to one of the
// servers that smtpserver.py starts, each named by a mode such as "login", "silent" or "stall". It
// then reads back what the server stored through StoredMail.
class SendMailWine : public ::testing::Test {
 protected:
  // ServerPort gives 0 for "login" when the servers are not up, so every test stops here with the
  // hint to run the script instead of failing later on a connection.
  void SetUp() override { ASSERT_NE(ServerPort("login"), 0) << "run through tests/net/smtp_wine.sh"; }
  // ImpatientDevice and ImpatientWriter stay installed after their tests; putting nullptr back
  // returns later tests to the default device.
  void TearDown() override { SetMailDeviceFactory(nullptr); }

  // Sends mail's message, composed now; the result, the error text in
  // *error, the message in *message.
  int Send(EMAIL& mail, std::string* error, std::string* message = nullptr, int timeout = 10000) {
    // The message is composed exactly once. The same text is both sent and handed back in
    // *message, so a test can compare the server's stored copy with it byte for byte.
    STRING composed = mail.Compose();
    if (message != nullptr) *message = composed.Buffer;
    char text[EMAIL_REPLYSIZE];
    // *error receives a line in every case. On success it is the server's last reply, such as "250
    // 2.0.0 Ok: queued", not an empty text.
    int result = mail.SendMail(composed, text, sizeof text, timeout);
    *error = text;
    return result;
  }
};

TEST_F(SendMailWine, TheServerReceivesExactlyTheComposedMessage) {
  const std::string rcpt = "compose@korvex.test";
  EMAIL mail("customer@example.com", rcpt.c_str(), "Order 42",
             "Dear shop,\r\n.\r\n.profile keeps its dot\r\n..two dots\r\nTab\tinside\r\n\r\nEnd", ServerAddress("login").c_str());
  std::string error, message;
  ASSERT_EQ(Send(mail, &error, &message), 1) << error;
  EXPECT_EQ(error, "250 2.0.0 Ok: queued");
  std::string stored = StoredMail(rcpt, ".eml");
  EXPECT_EQ(stored, message);
  // The lone "." line comes back as ". " because Compose already wrote it that way, since stored
  // equals message. ".profile" and "..two dots" arrive unchanged, so the dot added on the wire and
  // the one removed by the server cancel out.
  EXPECT_NE(stored.find("\r\n. \r\n.profile keeps its dot\r\n..two dots\r\n"), std::string::npos) << stored;
  std::string envelope = StoredMail(rcpt, ".json");
  EXPECT_NE(envelope.find("\"mail_from\": \"compose@korvex.test\""), std::string::npos) << envelope;
  // The EHLO argument is a fixed name, the same one the scripted dialogues of smtp_test expect,
  // not a part of the sender's address.
  EXPECT_NE(envelope.find("\"ehlo\": \"korvex.com\""), std::string::npos) << envelope;
  // No AuthUser or AuthPassword is set, so the client must not start AUTH at all and the server
  // records null.
  EXPECT_NE(envelope.find("\"auth\": null"), std::string::npos) << "no credentials, no AUTH";
}

// Every trace level of the devices on, on the owner's thread and on the
// reader thread (whose stack is 32 KiB): the dialogue still goes through.
TEST_F(SendMailWine, AFullyTracedDialogue) {
  const std::string rcpt = "traced@korvex.test";
  EMAIL mail("me@example.com", rcpt.c_str(), "Traced", "text of the mail", ServerAddress("login").c_str());
  mail.AuthUser = "tim";
  mail.AuthPassword = "tanstaaftanstaaf";
  // The capture collects the trace for the test's lifetime, with the levels named in the comment
  // above switched on.
  TRACECAPTURE trace(0x30F);
  std::string error;
  ASSERT_EQ(Send(mail, &error), 1) << error;
  std::string log = trace.Text();
  // Each entry is the start of a trace line from another layer: the connect, the writing of
  // commands, reads through the readahead, the daemon, the ring buffer, SendMail and the drop of
  // the call. The "******" and "26 bytes withheld" lines stand for the password's command, whose
  // 24 characters plus CR LF make the 26.
  for (const char* line :
       {"TCPIPIO::MakeCall after connect(): rc= 0", "TCP::WriteCmd EHLO korvex.com", "TCPIPIO::DevRead will recv, len= 1",
        "TCPIPIO::RECV : ", "TCPIPIO::DevRead from readahead 50", "TCPIPIO::SEND : ", "BASEIO::Daemon numavail",
        "RINGBUFFER::~Read", "EMAIL::SendMail before writing the message", "EMAIL::SendMail reply 221 ",
        "TCPIPIO::~DropCall", "TCP::WriteCmd ******", "TCPIPIO::SEND : 26 bytes withheld"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // The password's line "dGFgk8VlBCX5JW6ceCQkCe==" neither as text nor as
  // the hex of its first bytes.
  EXPECT_EQ(log.find("dGFuc3RhYWZ0YW5zdGFhZg"), std::string::npos);
  // The same check for a hex dump of the password's line.
  EXPECT_EQ(log.find("64 47 46 75 63 33 52 68"), std::string::npos);
  // The user name's line is dumped in hex, so the search above would have found the password's
  // line had it been dumped the same way.
  EXPECT_NE(log.find("64 47 6c 74"), std::string::npos) << "the user name's line is dumped";
}

// Texts with bytes above 127 and a line of 5,000 characters; checkmail.py
// reads them back with Python's email package once the run is over.
TEST_F(SendMailWine, GermanTextsAndALongLineGoOutForAReader) {
  // The language is switched for the German mail and set back to 9 before the second one, so the
  // test ends with it at 9.
  LanguageNumber = 7;
  // The literals are split after escapes because a hex escape takes every hex digit that follows.
  // "R\xfcckmeldung" unsplit would read \xfcc as one escape; "\xe4ndern" needs no split, since n
  // is not a hex digit.
  EMAIL german("J\xfcrgen M\xfcller <juergen@example.com>", "german@korvex.test", "R\xfc" "ckmeldung: Gr\xf6\xdf" "e \xe4ndern",
               "Gr\xfc\xdf" "e aus M\xfcnchen\r\n\xc4\xd6\xdc \xe4\xf6\xfc \xdf, 5 \x80 = ca. 10 DM", ServerAddress("login").c_str());
  std::string error;
  EXPECT_EQ(Send(german, &error), 1) << error;
  LanguageNumber = 9;
  std::string line;
  // The line is 5,000 letters cycling through a to z with no line break. For example, i = 27 gives
  // 'a' + 1 = 'b'.
  for (int i = 0; i < 5000; ++i) line += static_cast<char>('a' + i % 26);
  EMAIL feedback("me@example.com", "longline@korvex.test", "Feedback", line.c_str(), ServerAddress("login").c_str());
  EXPECT_EQ(Send(feedback, &error), 1) << error;
}

TEST_F(SendMailWine, MultiLineRepliesDeliverExactlyOneMessagePerSend) {
  const std::string rcpt = "multiline@korvex.test";
  EMAIL mail("me@example.com", rcpt.c_str(), "Order", "text", ServerAddress("multiline").c_str());
  std::string error;
  ASSERT_EQ(Send(mail, &error), 1) << error;
  EXPECT_EQ(error, "250 2.0.0 Ok: queued");
  // .count is the number of messages stored for the recipient. A 1 here shows that the multi-line
  // replies did not make the client deliver the message twice.
  EXPECT_EQ(StoredMail(rcpt, ".count"), "1");
  // The same EMAIL goes out again. Send composes it anew and opens a new connection.
  ASSERT_EQ(Send(mail, &error), 1) << error;
  EXPECT_EQ(StoredMail(rcpt, ".count"), "2") << "a second send, a second message";
}

TEST_F(SendMailWine, APeerThatHangsUpIsSaidAtOnce) {
  EMAIL mail("me@example.com", "gone@korvex.test", "s", "text", ServerAddress("greetclose").c_str());
  std::string error;
  // The "greetclose" server closes the connection after its greeting, so the error is the device's
  // offline text, not a reply line.
  EXPECT_EQ(Send(mail, &error), 0);
  EXPECT_EQ(error, "Remote disconnected");
}

TEST_F(SendMailWine, ASealedOrderArrivesWithItsAttachment) {
  const std::string rcpt = "sealed@korvex.test";
  EMAIL mail("customer@example.com", rcpt.c_str(), "Order", "3 x Tessel licence\r\nTotal 297.00\r\n",
             ServerAddress("login").c_str());
  // Seal takes a key and the attachment's file name and returns 1 on success. The sealed mail must
  // still arrive exactly as composed.
  ASSERT_EQ(mail.Seal("KorvexOrderKey16", "order.skf"), 1);
  std::string error, message;
  ASSERT_EQ(Send(mail, &error, &message), 1) << error;
  EXPECT_EQ(StoredMail(rcpt, ".eml"), message);
  EXPECT_NE(message.find("Content-Disposition: attachment; filename=\"order.skf\""), std::string::npos);
}

TEST_F(SendMailWine, AuthenticationWithTheRightAndAWrongPassword) {
  // Each case names a server mode and a password. The right password must queue the mail and leave
  // the mechanism used in the envelope, while the wrong one must give the server's 535 line and
  // store nothing.
  struct CASE {
    const char* mode;
    const char* password;
    int result;
    const char* error;
    const char* mechanism;
  } cases[] = {
      {"login", "tanstaaftanstaaf", 1, "250 2.0.0 Ok: queued", "\"auth\": \"LOGIN\""},
      {"login", "wrong", 0, "535 5.7.8 Authentication credentials invalid", nullptr},
      {"cram", "tanstaaftanstaaf", 1, "250 2.0.0 Ok: queued", "\"auth\": \"CRAM-MD5\""},
      {"cram", "wrong", 0, "535 5.7.8 Authentication credentials invalid", nullptr},
  };
  for (const CASE& c : cases) {
    // The recipient is built from the mode and the password, for example "cram-wrong" before the
    // domain, so the stored files of the four cases never mix.
    std::string rcpt = std::string(c.mode) + "-" + c.password + "@korvex.test";
    EMAIL mail("me@example.com", rcpt.c_str(), "Auth", "text", ServerAddress(c.mode).c_str());
    mail.AuthUser = "tim";
    mail.AuthPassword = c.password;
    std::string error;
    EXPECT_EQ(Send(mail, &error), c.result) << c.mode << " " << c.password;
    EXPECT_EQ(error, c.error) << c.mode << " " << c.password;
    if (c.mechanism != nullptr) {
      EXPECT_NE(StoredMail(rcpt, ".json").find(c.mechanism), std::string::npos) << c.mode;
    } else {
      // The test treats an empty result from StoredMail as "no message file for this recipient".
      EXPECT_EQ(StoredMail(rcpt, ".eml"), "") << "nothing delivered";
    }
  }
}

TEST_F(SendMailWine, HeloAfterARejectedEhlo) {
  const std::string rcpt = "helo@korvex.test";
  EMAIL mail("me@example.com", rcpt.c_str(), "Greeting", "text", ServerAddress("noehlo").c_str());
  char error[EMAIL_REPLYSIZE];
  // mail.Send is used here instead of the fixture's Send. It composes and sends in one call, and
  // fills a buffer of EMAIL_REPLYSIZE bytes.
  ASSERT_EQ(mail.Send(error), 1) << error;
  std::string envelope = StoredMail(rcpt, ".json");
  EXPECT_NE(envelope.find("\"helo\": \"korvex.com\""), std::string::npos) << envelope;
  // The "noehlo" server rejects EHLO, so the envelope must show HELO with the same name and no
  // EHLO at all.
  EXPECT_NE(envelope.find("\"ehlo\": null"), std::string::npos) << envelope;
}

TEST_F(SendMailWine, RefusedDataGivesTheServersLine) {
  EMAIL mail("me@example.com", "data@korvex.test", "s", "text", ServerAddress("data4xx").c_str());
  std::string error;
  EXPECT_EQ(Send(mail, &error), 0);
  // A refused DATA gives the server's line as it was sent, not a text of the client's own.
  EXPECT_EQ(error, "451 4.3.0 Mail server busy, try again later");
}

TEST_F(SendMailWine, ASilentServerFailsWithAClearText) {
  EMAIL mail("me@example.com", "silent@korvex.test", "s", "text", ServerAddress("silent").c_str());
  std::string error;
  // A time-out of 500 ms instead of 10,000 lets the silent server fail the send quickly.
  EXPECT_EQ(Send(mail, &error, nullptr, 500), 0);
  // With no reply at all there is no server line to show, so the text is SendMail's own.
  EXPECT_EQ(error, "No reply from the mail server");
}

// Device factory for SetMailDeviceFactory that gives up connecting after 2000 ms, so a host that
// never answers ends the send within the test's patience.
BASEIO* ImpatientDevice() {
  auto* device = new TCPIPIO(nullptr, nullptr, nullptr);
  device->ConnectTimeout = 2000;
  return device;
}

// Device factory whose writes give up after 2000 ms of being blocked.
BASEIO* ImpatientWriter() {
  auto* device = new TCPIPIO(nullptr, nullptr, nullptr);
  device->WriteTimeout = 2000;
  return device;
}

// 32 MiB is more than the socket buffers of both ends hold, so the sends
// block once the server stops reading; the send time-out ends them.
TEST_F(SendMailWine, AServerThatStopsReadingFailsTheSendInsteadOfHoldingIt) {
  SetMailDeviceFactory(ImpatientWriter);
  // Each line is 990 'x' plus "\n", 991 bytes. The loop below stops at the first size of at least
  // 32 << 20 = 33,554,432 bytes: 33,860 lines, 33,555,260 bytes.
  std::string line(990, 'x');
  line += "\n";
  std::string text;
  while (text.size() < (32u << 20)) text += line;
  EMAIL mail("me@example.com", "stall@korvex.test", "Big", text.c_str(), ServerAddress("stall").c_str());
  std::string error;
  EXPECT_EQ(Send(mail, &error), 0);
  // The failed write is reported with SendMail's text, not a server reply, since the server never
  // answers.
  EXPECT_EQ(error, "Sending to the mail server failed");
}

TEST_F(SendMailWine, ConnectionsThatCannotBeMadeGiveTheDeviceText) {
  // Three failures at the connection, each reported with the device's own text: a name in the
  // .invalid domain that cannot resolve, port 0, and a server mode that refuses.
  struct CASE {
    std::string host;
    const char* error;
  } cases[] = {
      {"nosuchhost.invalid", "Host not found"},
      {"127.0.0.1:0", "No TCP/IP socket or service"},
      {ServerAddress("refused"), "No response"},
  };
  for (const CASE& c : cases) {
    EMAIL mail("me", "you@korvex.test", "s", "b", c.host.c_str());
    std::string error;
    EXPECT_EQ(Send(mail, &error), 0) << c.host;
    EXPECT_EQ(error, c.error) << c.host;
  }
  // The "backlog" server neither accepts nor refuses. Only the 2000 ms connect time-out of
  // ImpatientDevice ends the attempt, with the same text as the refusal.
  SetMailDeviceFactory(ImpatientDevice);
  EMAIL mail("me", "you@korvex.test", "s", "b", ServerAddress("backlog").c_str());
  std::string error;
  EXPECT_EQ(Send(mail, &error), 0);
  EXPECT_EQ(error, "No response") << "a host that does not answer";
}

}  // namespace
