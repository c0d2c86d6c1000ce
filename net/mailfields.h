// Texts that go into one header or command line of a mail.
#pragma once

#include "foundation/str.h"

// Our mail domain: the name after EHLO and HELO, and the right side of a
// Message-ID.
constexpr char MAIL_DOMAIN[] = "korvex.com";

// The MIME charset of a Windows code page ("windows-1250" for 1250,
// "shift_jis" for 932, ...); "windows-1252" for one without a label here.
const char* MailCharsetOf(unsigned codePage);
// The charset of a mail's texts: that of the system's ANSI code page, in
// which the program reads its language strings and the user types.
const char* MailCharset();
// The system's ANSI code page (GetACP; 1252 in the host build).
unsigned SystemAnsiCodePage();
// Makes MailCharset use codePage instead (0: the system's again); returns
// the code page set before. For tests.
unsigned SetMailCodePage(unsigned codePage);

// value with every CR and LF replaced by a blank, so that it cannot start a
// header or a command of its own.
STRING OnOneLine(const STRING& value);
// The sender as the mail shows it: without blanks at both ends, and
// "anonymous" when nothing is left.
STRING SenderOrAnonymous(const STRING& sender);
