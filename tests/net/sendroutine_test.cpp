// The send dialog's routine over a view of the tests, with a scripted server.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/globals.h"
#include "net/email.h"
#include "net/sendroutine.h"
#include "tests/net/scriptdevice.h"

namespace {

// A view that records each call the routine makes. Control texts and enabled states go into maps,
// and message boxes go into Boxes in order, prefixed with their kind. An id never set reads as ""
// or false, because operator[] inserts a default entry.
class FAKEVIEW : public SENDVIEW {
 public:
  STRING ControlText(int id) override { return STRING(Texts[id].c_str()); }
  void SetControlText(int id, const char* text) override { Texts[id] = text; }
  void EnableControl(int id, bool enable) override { Enabled[id] = enable; }
  void ConnectionPrompt(const char* caption, const char* text) override {
    Boxes.push_back(std::string("prompt ") + caption + ": " + text);
  }
  void InformationBox(const char* text) override {
    Boxes.push_back(std::string("info ") + text);
    // Takes a snapshot of the dialog at the moment the box appears. The tests compare it with the
    // final Dialog() to prove that the view was already final.
    DialogAtBox = Dialog();
  }
  void ErrorBox(const char* text) override {
    Boxes.push_back(std::string("error ") + text);
    DialogAtBox = Dialog();
  }

  // The status, then Send and the closing button, as the user sees them.
  std::string Dialog() {
    // For example, "Your mail has been sent. Thank you! | Send off | Done on".
    auto state = [this](int id) { return std::string(Enabled[id] ? " on" : " off"); };
    return Texts[SENDDLG_STATUS] + " | Send" + state(SENDDLG_SEND) + " | " + Texts[SENDDLG_CLOSE] + state(SENDDLG_CLOSE);
  }

  std::map<int, std::string> Texts;
  std::map<int, bool> Enabled;
  std::vector<std::string> Boxes;
  // The dialog behind the last box: final already, so that whoever closes
  // the box finds it so.
  std::string DialogAtBox;
};

// One reply for each step of the dialogue: greeting, EHLO, MAIL, RCPT, 354 for DATA, the reply to
// the message and the reply to QUIT.
const std::vector<std::string> Accepting = {"220 hi\r\n", "250 ok\r\n",   "250 ok\r\n", "250 ok\r\n",
                                            "354 go\r\n", "250 sent\r\n", "221 bye\r\n"};

class SendRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    // SENDDLG_STATUS is left unset, so Dialog() reads an empty status until the routine writes
    // one.
    View.Texts = {{SENDDLG_RECEIVER, "shop@example.com"},
                  {SENDDLG_SENDER, "me@example.com"},
                  {SENDDLG_SUBJECT, "Feedback"},
                  {SENDDLG_BODY, "Nice program."},
                  {SENDDLG_CLOSE, "Cancel"}};
    Script.Replies = Accepting;
    // From here on SendMail talks to a scripted device on Script, and nothing goes to the network.
    SCRIPTDEVICE::Install(&Script);
  }
  void TearDown() override {
    SCRIPTDEVICE::Install(nullptr);
    // GermanTexts changes the language, so it is set back to 9 for the following tests.
    LanguageNumber = 9;
  }

  // The mail starts with the same texts as the view. RunSendRoutine takes the view's edited texts
  // into it, which ASuccessfulSend... checks.
  EMAIL Mail{"me@example.com", "shop@example.com", "Feedback", "Nice program.", "mail.example.com"};
  FAKEVIEW View;
  SMTPSCRIPT Script;
};

TEST_F(SendRoutine, ABodyOfThreeCharactersSendsNothing) {
  // A body of only three characters is refused before any call is placed. Send ends disabled and
  // the closing button reads "Done".
  View.Texts[SENDDLG_BODY] = "abc";
  RunSendRoutine(&Mail, &View);
  EXPECT_TRUE(Script.Destination.empty()) << "no connection";
  EXPECT_TRUE(View.Boxes.empty());
  EXPECT_FALSE(View.Enabled[SENDDLG_SEND]);
  EXPECT_TRUE(View.Enabled[SENDDLG_CLOSE]);
  EXPECT_EQ(View.Texts[SENDDLG_CLOSE], "Done");
  EXPECT_EQ(Mail.Sent, 0);
}

TEST_F(SendRoutine, ASuccessfulSendTakesTheEditedTextsAndStaysDisabled) {
  View.Texts[SENDDLG_SUBJECT] = "Changed subject";
  View.Texts[SENDDLG_SENDER] = "other@example.com";
  RunSendRoutine(&Mail, &View);
  EXPECT_EQ(Mail.Sent, 1);
  EXPECT_NE(Script.Received().find("\r\nSubject: Changed subject\r\n"), std::string::npos) << Script.Received();
  // Position 0 shows that the edited sender opens the composed message as its From line.
  EXPECT_EQ(Script.Received().find("From: other@example.com\r\n"), 0u);
  EXPECT_EQ(View.Boxes, (std::vector<std::string>{
                            "prompt Internet Connection: Please press OK when an Internet connection is available",
                            "info Your mail has been sent. Thank you!"}));
  EXPECT_EQ(View.Dialog(), "Your mail has been sent. Thank you! | Send off | Done on");
  // The dialog behind the information box already equals the final one, so the state was set
  // before the box was shown.
  EXPECT_EQ(View.DialogAtBox, View.Dialog());
}

TEST_F(SendRoutine, AClearedSenderBecomesAnonymous) {
  // A sender of only spaces counts as cleared and is replaced by "anonymous", both in the mail and
  // in its From line.
  View.Texts[SENDDLG_SENDER] = "   ";
  RunSendRoutine(&Mail, &View);
  EXPECT_EQ(Mail.Sent, 1);
  EXPECT_STREQ(Mail.Sender.Buffer, "anonymous");
  EXPECT_EQ(Script.Received().find("From: anonymous\r\n"), 0u) << Script.Received();
}

TEST_F(SendRoutine, AFailedSendShowsTheErrorAndLetsTheUserTryAgain) {
  // The refused call reaches the routine as the device's "Host not found", which appears in the
  // status line and in the error box.
  Script.RefuseCall = true;
  RunSendRoutine(&Mail, &View);
  EXPECT_EQ(Mail.Sent, 0);
  EXPECT_EQ(View.Texts[SENDDLG_STATUS], "Error: Host not found");
  ASSERT_EQ(View.Boxes.size(), 2u);
  EXPECT_EQ(View.Boxes[1],
            "error An error occurred (Host not found)!  Please try the send button again or use fax/mail or your own "
            "email program to send the text.");
  EXPECT_EQ(View.Dialog(), "Error: Host not found | Send on | Done on");
  EXPECT_EQ(View.DialogAtBox, View.Dialog());

  // A fresh script replaces the one that recorded the refusal. Send was left enabled, so a second
  // run stands for the user's second press.
  Script = SMTPSCRIPT();
  Script.Replies = Accepting;
  RunSendRoutine(&Mail, &View);
  EXPECT_EQ(Mail.Sent, 1) << "the second press goes through";
}

TEST_F(SendRoutine, GermanTexts) {
  // Language 7 selects the German texts, including the label of the closing button before any
  // send.
  LanguageNumber = 7;
  EXPECT_STREQ(SendCloseLabel(), "Abbruch");
  Script.RefuseCall = true;
  RunSendRoutine(&Mail, &View);
  ASSERT_EQ(View.Boxes.size(), 2u);
  EXPECT_EQ(View.Boxes[0],
            "prompt Internet Verbindung: Bitte klicken Sie auf OK, wenn Sie eine Internetverbindung hergestellt haben.");
  EXPECT_EQ(View.Boxes[1],
            "error Es ist ein Fehler aufgetreten (Host not found). Bitte versuchen Sie es noch einmal oder schicken Sie "
            "den Text per Post, Fax oder mit Ihrem eigenen eMail Programm.");
  EXPECT_EQ(View.Texts[SENDDLG_STATUS], "Fehler: Host not found");
  EXPECT_EQ(View.Texts[SENDDLG_CLOSE], "Fertig");
  EXPECT_STREQ(SendText(SENDTEXT_SENDING).Buffer, "Sende eMail ...");
  EXPECT_STREQ(SendText(SENDTEXT_SENT).Buffer, "Die eMail wurde verschickt. Vielen Dank!");
  // Language 12 has no texts of its own here and gets the English ones.
  LanguageNumber = 12;
  EXPECT_STREQ(SendCloseLabel(), "Cancel") << "French runs use the English set";
  EXPECT_STREQ(SendText(SENDTEXT_SENDING).Buffer, "Sending mail ...");
}

}  // namespace
