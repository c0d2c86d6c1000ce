// Texts that go into one header or command line of a mail.
#pragma once

#include "foundation/str.h"

// Our mail domain: the name after EHLO and HELO, and the right side of a
// Message-ID.
constexpr char MAIL_DOMAIN[] = "korvex.com";

// The charset of the language library's code page: "windows-1250" for
// Hungarian, "windows-1252" for the others.
const char* MailCharset();

// value with every CR and LF replaced by a blank, so that it cannot start a
// header or a command of its own.
STRING OnOneLine(const STRING& value);
// The sender as the mail shows it: without blanks at both ends, and
// "anonymous" when nothing is left.
STRING SenderOrAnonymous(const STRING& sender);
