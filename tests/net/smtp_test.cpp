// The SMTP dialogue of EMAIL::SendMail against a scripted server, and
// TCP::ReadLine and TCP::WriteCmd beneath it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/email.h"
#include "net/tcp.h"
#include "tests/net/scriptdevice.h"
#include "tests/net/tracecapture.h"

namespace {

using COMMANDS = std::vector<std::string>;

class Smtp : public ::testing::Test {
 protected:
  // Puts the default device back, since every Send installs a script device.
  void TearDown() override { SCRIPTDEVICE::Install(nullptr); }

  // Sends mail's message over a device that plays replies; the result and
  // the error text.
  int Send(EMAIL& mail, const std::vector<std::string>& replies, std::string* error, int hangUpAfter = -1) {
    // Each call starts from a new script, so commands, data and flags of an earlier send don't
    // carry over. Install must come before SendMail, which creates its device then.
    Script = SMTPSCRIPT();
    Script.Replies = replies;
    Script.HangUpAfter = hangUpAfter;
    SCRIPTDEVICE::Install(&Script);
    // The composed text is kept so that Script.Received() can be compared with exactly what was
    // meant to go out.
    Message = mail.Compose().Buffer;
    char text[EMAIL_REPLYSIZE];
    // The buffer is filled with 'x' rather than zeros. An empty or short error text can then come
    // only from a terminator that SendMail wrote.
    std::memset(text, 'x', sizeof text);
    int result = mail.SendMail(STRING(Message.c_str()), text, sizeof text, 3000);
    *error = text;
    // The device's destructor sets Deleted, so this checks that every path through SendMail,
    // failing ones included, destroys its device.
    EXPECT_TRUE(Script.Deleted) << "SendMail ends its device";
    return result;
  }

  SMTPSCRIPT Script;
  std::string Message;
};

const std::string Greeting = "220 mail.example.com ESMTP\r\n";
// A two-line EHLO reply without AUTH, so no authentication is attempted after it.
const std::string EhloPlain = "250-mail.example.com\r\n250 HELP\r\n";

TEST_F(Smtp, AcceptedMailFollowsTheDialogueAndArrivesAsComposed) {
  // A body with bare LF line ends, a lone "." and a line starting with a dot. Compose turns the
  // lone "." into ". ", which DataLines then carries as ".. ".
  EMAIL mail("me@example.com", "shop@example.com", "Order", "line 1\n.\n.hidden\nlast", "mail.example.com");
  std::string error;
  int result = Send(mail, {"220-mail.example.com ESMTP\r\n220 welcome\r\n", EhloPlain, "250 sender ok\r\n",
                           "250 rcpt ok\r\n", "354 go ahead\r\n", "250 2.0.0 queued as 42\r\n", "221 bye\r\n"},
                    &error);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(error, "250 2.0.0 queued as 42") << "the reply to the end of the data";
  // The destination is the host with ":smtp" added.
  EXPECT_EQ(Script.Destination, "mail.example.com:smtp");
  EXPECT_EQ(Script.Commands, (COMMANDS{"EHLO korvex.com", "MAIL FROM:<shop@example.com>", "RCPT TO:<shop@example.com>",
                                       "DATA", "QUIT"}));
  EXPECT_TRUE(Script.DataEnded);
  // Received() removes one leading dot per line. Equality with Message therefore shows that every
  // dotted line got exactly one extra dot.
  EXPECT_EQ(Script.Received(), Message);
  EXPECT_NE(Script.DataLines.find("\r\n.. \r\n..hidden\r\n"), std::string::npos)
      << "lines that begin with a dot are sent with a second one: " << Script.DataLines;
}

TEST_F(Smtp, ThePortOfTheHostComesBeforeTheService) {
  EMAIL mail("me", "you@example.com", "s", "b", "127.0.0.1:2525");
  std::string error;
  // With no replies the send fails, but the call, and with it the destination, is still recorded.
  Send(mail, {}, &error);
  EXPECT_EQ(Script.Destination, "127.0.0.1:2525:smtp");
}

// One scripted dialogue: the replies, whether credentials are set, and the expected result, error
// text and commands.
struct DIALOGUE {
  const char* name;
  std::vector<std::string> replies;
  bool authenticate;
  int result;
  const char* error;
  COMMANDS commands;
  int hangUpAfter = -1;  // the reply after which the server hangs up
};

const std::string Mail = "MAIL FROM:<you@example.com>", Rcpt = "RCPT TO:<you@example.com>";

class SmtpDialogues : public Smtp, public ::testing::WithParamInterface<DIALOGUE> {};

// The fixed mail only gets credentials in cases that mark it so. Everything else comes from the
// case.
TEST_P(SmtpDialogues, Steps) {
  const DIALOGUE& d = GetParam();
  EMAIL mail("me", "you@example.com", "s", "body", "host");
  if (d.authenticate) {
    mail.AuthUser = "tim";
    mail.AuthPassword = "tanstaaftanstaaf";
  }
  std::string error;
  EXPECT_EQ(Send(mail, d.replies, &error, d.hangUpAfter), d.result);
  EXPECT_EQ(error, d.error);
  EXPECT_EQ(Script.Commands, d.commands);
}

// The RFC 2195 example: its challenge, user and password give this answer.
const std::string CramChallenge = "334 PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+\r\n";
const std::string CramAnswer = "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw";

// A greeting of one line longer than the reply buffer; continuation lines
// without end; a reply line cut at the reply buffer whose rest reads like a
// reply of its own.
const std::string LongGreeting = "220 " + std::string(296, 'g') + "\r\n";
// Flood(n) gives n continuation lines and a final "220 done", n + 1 lines in all. Flood(100) is
// still read as a reply, while Flood(101) fails with the text about too many lines.
std::string Flood(int lines) {
  std::string flood;
  for (int i = 0; i < lines; ++i) flood += "220-still greeting\r\n";
  return flood + "220 done\r\n";
}
// The 4 + 251 = 255 characters before "554 not a reply" fill the reply buffer. The rest of that
// line must be read to its end and dropped, not taken as the reply that follows.
const std::string CutContinuation = "250-" + std::string(251, 'x') + "554 not a reply\r\n250 ok\r\n";

// In the table, refusals before DATA end without QUIT, while a refusal of the message itself still
// gets QUIT. hangUpAfter counts the replies from 0, so 5 hangs up after "250 done" and the send
// still counts as made, though QUIT never reaches the script. AUTH offered only on the last line
// of the EHLO reply leads to no AUTH. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Smtp, SmtpDialogues,
    ::testing::Values(
        DIALOGUE{"HeloAfterARejectedEhlo",
                 {Greeting, "502 5.5.2 EHLO not understood\r\n", "250-hello\r\n250 there\r\n", "250 ok\r\n", "250 ok\r\n",
                  "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 false, 1, "250 done",
                 {"EHLO korvex.com", "HELO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"AuthLoginOfferedOnAContinuationLine",
                 {Greeting, "250-mail\r\n250-AUTH LOGIN PLAIN\r\n250 HELP\r\n", "334 VXNlcm5hbWU6\r\n",
                  "334 UGFzc3dvcmQ6\r\n", "235 2.7.0 ok\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n",
                  "221 bye\r\n"},
                 true, 1, "250 done",
                 {"EHLO korvex.com", "AUTH LOGIN", "dGlt", "dGFgk8VlBCX5JW6ceCQkCe==", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"CramMd5PreferredWhenBothAreOffered",
                 {Greeting, "250-mail\r\n250-AUTH LOGIN CRAM-MD5\r\n250 HELP\r\n", CramChallenge, "235 ok\r\n",
                  "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 true, 1, "250 done",
                 {"EHLO korvex.com", "AUTH CRAM-MD5", CramAnswer, Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"WrongPasswordStopsWithoutQuit",
                 {Greeting, "250-mail\r\n250-AUTH LOGIN\r\n250 HELP\r\n", "334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n",
                  "535 5.7.8 Authentication credentials invalid\r\n"},
                 true, 0, "535 5.7.8 Authentication credentials invalid",
                 {"EHLO korvex.com", "AUTH LOGIN", "dGlt", "dGFgk8VlBCX5JW6ceCQkCe=="}},
        DIALOGUE{"CramMd5NeedsExactly334",
                 {Greeting, "250-AUTH CRAM-MD5\r\n250 HELP\r\n", "335 what\r\n"},
                 true, 0, "335 what", {"EHLO korvex.com", "AUTH CRAM-MD5"}},
        DIALOGUE{"AuthOnTheLastLineIsNotExamined",
                 {Greeting, "250 AUTH LOGIN\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 true, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"NoAuthenticationWithoutCredentials",
                 {Greeting, "250-AUTH LOGIN CRAM-MD5\r\n250 HELP\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n",
                  "250 done\r\n", "221 bye\r\n"},
                 false, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"RejectedSenderGivesItsReplyLine",
                 {Greeting, EhloPlain, "550 5.7.1 relaying denied\r\n"},
                 false, 0, "550 5.7.1 relaying denied", {"EHLO korvex.com", Mail}},
        DIALOGUE{"RejectedRecipient",
                 {Greeting, EhloPlain, "250 ok\r\n", "553 no such user\r\n"},
                 false, 0, "553 no such user", {"EHLO korvex.com", Mail, Rcpt}},
        DIALOGUE{"DataAnsweredWith4xx",
                 {Greeting, EhloPlain, "250 ok\r\n", "250 ok\r\n", "451 4.3.0 try again later\r\n"},
                 false, 0, "451 4.3.0 try again later", {"EHLO korvex.com", Mail, Rcpt, "DATA"}},
        DIALOGUE{"AGreetingLongerThanTheReplyBuffer",
                 {LongGreeting, EhloPlain, "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 false, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"TwoLineRepliesThenTheMessageRefused",
                 {Greeting, EhloPlain, "250-sender\r\n250 ok\r\n", "250-recipient\r\n250 ok\r\n", "354 go\r\n",
                  "554 5.7.1 message refused\r\n", "221 bye\r\n"},
                 false, 0, "554 5.7.1 message refused", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"TwoLineRepliesThenTheMessageAccepted",
                 {Greeting, EhloPlain, "250-sender\r\n250 ok\r\n", "250-recipient\r\n250 ok\r\n", "354 go\r\n",
                  "250-queued\r\n250 as 42\r\n", "221-bye\r\n221 bye\r\n"},
                 false, 1, "250 as 42", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"ALineCutAtTheReplyBufferIsReadToItsEnd",
                 {Greeting, EhloPlain, CutContinuation, "250 ok\r\n", "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 false, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"LastLineCodeCounts",
                 {Greeting, EhloPlain, "250-sender ok\r\n550 but no\r\n"},
                 false, 0, "550 but no", {"EHLO korvex.com", Mail}},
        DIALOGUE{"AFloodOfContinuationLinesFailsAtItsBound",
                 {Flood(101)}, false, 0, "The mail server's reply has too many lines", {}},
        DIALOGUE{"OneHundredContinuationLinesAreStillAReply",
                 {Flood(100), EhloPlain, "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n", "221 bye\r\n"},
                 false, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}},
        DIALOGUE{"APeerThatHangsUpAfterTheGreeting",
                 {Greeting}, false, 0, "Remote disconnected", {}, 0},
        DIALOGUE{"APeerThatHangsUpAfterTheMessage",
                 {Greeting, EhloPlain, "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 done\r\n"},
                 false, 1, "250 done", {"EHLO korvex.com", Mail, Rcpt, "DATA"}, 5},
        DIALOGUE{"APeerThatHangsUpAfterARefusal",
                 {Greeting, EhloPlain, "421 4.3.2 shutting down\r\n"},
                 false, 0, "421 4.3.2 shutting down", {"EHLO korvex.com", Mail}, 2},
        DIALOGUE{"RefusedMessageStillEndsWithQuit",
                 {Greeting, EhloPlain, "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "554 5.6.0 rejected\r\n",
                  "221 bye\r\n"},
                 false, 0, "554 5.6.0 rejected", {"EHLO korvex.com", Mail, Rcpt, "DATA", "QUIT"}}),
    [](const ::testing::TestParamInfo<DIALOGUE>& param) { return std::string(param.param.name); });

// The refused call is set up by hand and mail.Send is used, so the fixture's Deleted check does
// not apply here.
TEST_F(Smtp, AConnectionThatCannotBeMadeGivesTheDeviceErrorText) {
  Script = SMTPSCRIPT();
  Script.RefuseCall = true;
  SCRIPTDEVICE::Install(&Script);
  EMAIL mail("me", "you", "s", "b", "nowhere.invalid");
  char error[EMAIL_REPLYSIZE];
  EXPECT_EQ(mail.Send(error), 0);
  EXPECT_STREQ(error, "Host not found");
  EXPECT_TRUE(Script.Commands.empty());
}

TEST_F(Smtp, ASilentServerFailsWithAClearText) {
  EMAIL mail("me", "you", "s", "b", "host");
  std::string error;
  // No greeting ever comes, so SendMail waits its 3000 ms and writes no command.
  EXPECT_EQ(Send(mail, {}, &error), 0);
  EXPECT_EQ(error, "No reply from the mail server");
  EXPECT_TRUE(Script.Commands.empty());
}

// A host that is empty or only spaces fails before any call, so the script never records a
// destination.
TEST_F(Smtp, AnEmptyHostFailsAtOnceWithoutAConnection) {
  for (const char* host : {"", "   "}) {
    Script = SMTPSCRIPT();
    SCRIPTDEVICE::Install(&Script);
    EMAIL mail("me", "you", "s", "b", host);
    char error[EMAIL_REPLYSIZE];
    EXPECT_EQ(mail.Send(error), 0);
    EXPECT_STREQ(error, "No SMTP host given");
    EXPECT_TRUE(Script.Destination.empty()) << "no call was placed for '" << host << "'";
  }
}

TEST_F(Smtp, ThePasswordOfAuthLoginNeverReachesTheTrace) {
  EMAIL mail("me", "you@example.com", "s", "body", "host");
  mail.AuthUser = "tim";
  mail.AuthPassword = "tanstaaftanstaaf";
  TRACECAPTURE trace(0x30F);
  std::string error;
  ASSERT_EQ(Send(mail, {Greeting, "250-mail\r\n250-AUTH LOGIN\r\n250 HELP\r\n", "334 VXNlcm5hbWU6\r\n",
                        "334 UGFzc3dvcmQ6\r\n", "235 ok\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n",
                        "250 done\r\n", "221 bye\r\n"},
                 &error),
            1)
      << error;
  // Commands are EHLO, AUTH LOGIN, the user's line, then the password's line, so index 3 is the
  // password's line.
  ASSERT_EQ(Script.Commands.at(3), "dGFgk8VlBCX5JW6ceCQkCe==") << "the password went out";
  std::string log = trace.Text();
  EXPECT_EQ(log.find("dGFuc3RhYWZ0YW5zdGFhZg"), std::string::npos) << log;
  EXPECT_EQ(log.find("tanstaaf"), std::string::npos) << log;
  // The password's command is traced masked, while the user's line appears as it is.
  EXPECT_NE(log.find("TCP::WriteCmd ******"), std::string::npos) << log;
  EXPECT_NE(log.find("TCP::WriteCmd dGlt"), std::string::npos) << "the user name is no secret";
}

TEST_F(Smtp, TheErrorTextNeverExceedsItsBuffer) {
  EMAIL mail("me", "you", "s", "b", "host");
  Script = SMTPSCRIPT();
  Script.Replies = {Greeting, EhloPlain, "550 " + std::string(400, 'r') + "\r\n"};
  SCRIPTDEVICE::Install(&Script);
  char buffer[12];
  std::memset(buffer, '#', sizeof buffer);
  // A buffer of 12 bytes but a size of 8: 7 characters and the terminator, so bytes 8 to 11 must
  // keep their '#'.
  EXPECT_EQ(mail.SendMail(mail.Compose(), buffer, 8, 3000), 0);
  EXPECT_EQ(std::string(buffer, 8), std::string("550 rrr") + '\0');
  EXPECT_EQ(std::string(buffer + 8, 4), "####");

  // The same script is installed for a new device. Its replies are played again from the start,
  // because the reply index belongs to the device.
  SCRIPTDEVICE::Install(&Script);
  EXPECT_EQ(mail.SendMail(mail.Compose(), buffer, 0, 3000), 0);
  // buffer[0] still holds '5' from the first call, which shows that a size of 0 leaves the buffer
  // untouched.
  EXPECT_EQ(buffer[0], '5') << "a size of 0 writes nothing";
}

TEST(TcpLines, ReadLineDropsLineEndsAndCutsLongReplies) {
  TESTDEVICE device;
  // Feed queues bytes on the device for TCP::ReadLine to read, here without a call placed.
  device.Feed("250 ok\r\n", 8);
  char wide[16];
  ASSERT_TRUE(TCP::ReadLine(&device, wide, sizeof wide, 0));
  EXPECT_STREQ(wide, "250 ok");
  char line[8];
  device.Feed("0123456789\r\n", 12);
  ASSERT_TRUE(TCP::ReadLine(&device, line, sizeof line, 0));
  // A buffer of 8 holds 7 characters and the terminator. The remaining "789" and the line end stay
  // queued for the next read.
  EXPECT_STREQ(line, "0123456") << "size - 1 bytes";
  ASSERT_TRUE(TCP::ReadLine(&device, line, sizeof line, 0));
  EXPECT_STREQ(line, "789") << "the rest stayed queued";
  // With nothing queued the read fails and still leaves an empty text.
  EXPECT_FALSE(TCP::ReadLine(&device, line, sizeof line, 0));
  EXPECT_STREQ(line, "");
}

// PASS is masked in either case, and so is whatever follows "IMAP LOGIN". USER, and a LOGIN
// without the IMAP word before it, are traced in full. The device always receives the command
// unmasked, with CR LF.
TEST(TcpLines, WriteCmdSendsTheCommandButMasksPasswordsInTheTrace) {
  struct CASE {
    const char* command;
    const char* traced;
  } cases[] = {
      {"PASS secret", "TCP::WriteCmd PASS ******"},
      {"pass secret", "TCP::WriteCmd pass ******"},
      {"a1 IMAP LOGIN user pw", "TCP::WriteCmd a1 IMAP LOGIN ******"},
      {"USER tim", "TCP::WriteCmd USER tim"},
      {"LOGIN user pw", "TCP::WriteCmd LOGIN user pw"},
  };
  for (const CASE& c : cases) {
    TESTDEVICE device;
    device.MakeCall("peer");
    TRACECAPTURE trace(0);
    // A null reply buffer with size 0 only writes the command and reads no reply.
    EXPECT_TRUE(TCP::WriteCmd(&device, c.command, nullptr, 0, 5000));
    std::string log = trace.Text();
    EXPECT_EQ(device.Written(), std::string(c.command) + "\r\n");
    EXPECT_NE(log.find(std::string(c.traced) + "\r\n"), std::string::npos) << log;
    if (std::strstr(c.traced, "******") != nullptr) {
      EXPECT_EQ(log.find("secret"), std::string::npos);
    }
  }
}

TEST(TcpLines, WriteCmdReadsTheReplyWhenItHasABuffer) {
  TESTDEVICE device;
  device.MakeCall("peer");
  // Supply makes the reply available once the command has been written.
  device.Supply("221 bye\r\n");
  char reply[32];
  EXPECT_TRUE(TCP::WriteCmd(&device, "QUIT", reply, sizeof reply, 10000));
  EXPECT_STREQ(reply, "221 bye");
  // Nothing more was supplied, so the 10 ms wait for NOOP's reply runs out and the call fails.
  EXPECT_FALSE(TCP::WriteCmd(&device, "NOOP", reply, sizeof reply, 10)) << "no reply came";
}

}  // namespace
