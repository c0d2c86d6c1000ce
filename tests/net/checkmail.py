#!/usr/bin/python3
"""Reads mails that net_wine_test.exe sent, as a mail reader would (Python's
email package), and compares their texts with what was typed.

    checkmail.py MAILDIR

Exits 1 and says what differs when a text did not arrive as typed.
"""

import email
import email.policy
import os
import sys


def read(maildir, recipient):
    with open(os.path.join(maildir, recipient + ".eml"), "rb") as f:
        return email.message_from_bytes(f.read(), policy=email.policy.default)


def text_of(message):
    # The text as a reader shows it: line breaks as "\n", the empty line
    # the message ends with left out.
    return message.get_content().replace("\r\n", "\n").rstrip("\n")


def long_line():
    # As in sendmail_wine_test.cpp: 5,000 letters "abc...zab..." without a break.
    return "".join(chr(ord("a") + i % 26) for i in range(5000))


def main():
    maildir = sys.argv[1]
    failures = []

    def expect(what, found, wanted):
        if found != wanted:
            failures.append("{}: found {!r}, expected {!r}".format(what, found, wanted))

    german = read(maildir, "german@korvex.test")
    expect("German subject", str(german["subject"]), "Rückmeldung: Größe ändern")
    expect("German sender", german["from"].addresses[0].display_name, "Jürgen Müller")
    expect("German text", text_of(german), "Grüße aus München\nÄÖÜ äöü ß, 5 € = ca. 10 DM")
    expect("German charset", german.get_content_charset(), "windows-1252")

    feedback = read(maildir, "longline@korvex.test")
    expect("5,000-character line", text_of(feedback), long_line())

    if failures:
        print("\n".join(failures))
        return 1
    print("ok: the German mail and the 5,000-character line read as typed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
