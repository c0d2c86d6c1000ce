#!/usr/bin/python3
"""Checks the outputs of a whole order against the document the document
page showed (its dump in OUT/document.txt):

    checkorder.py OUT MAIL STRINGS_RC

- OUT/saved-order.txt is the document byte for byte;
- OUT/printed.ps, read back with ps2ascii, holds every non-blank line of it;
- the mail's text is the sealed envelope, its attachment order.skf the same
  envelope, and the envelope opened with OpenSSL's Blowfish (CBC, zero
  chaining value) under the key of string 3178 is the document followed by
  1 to 8 bytes 0x40.
Exits 1 and says what differs.
"""

import ctypes
import ctypes.util
import email
import email.policy
import re
import subprocess
import sys


def fail(message):
    print("checkorder:", message)
    sys.exit(1)


def shown_document(dump):
    text = open(dump, "rb").read().decode("cp1252")
    m = re.search(r'^\s*Edit id=200 "((?:[^"\\]|\\.)*)"', text, re.M)
    if not m:
        fail("no document in " + dump)
    escapes = {"r": "\r", "n": "\n", "t": "\t", "\\": "\\", '"': '"'}
    out = re.sub(r'\\(x[0-9A-Fa-f]{2}|.)',
                 lambda e: chr(int(e.group(1)[1:], 16)) if e.group(1)[0] == "x" else escapes[e.group(1)], m.group(1))
    return out.encode("cp1252")


def seal_key(strings_rc):
    for line in open(strings_rc, "rb").read().decode("cp1252").splitlines():
        m = re.match(r'\s*3178,\s*"(.*)"\s*$', line)
        if m:
            return m.group(1).encode("cp1252")
    fail("no string 3178")


def blowfish_decrypt(key, data):
    crypto = ctypes.CDLL(ctypes.util.find_library("crypto"))
    schedule = ctypes.create_string_buffer(4168)  # BF_KEY
    crypto.BF_set_key(schedule, len(key), key)
    out = ctypes.create_string_buffer(len(data))
    iv = ctypes.create_string_buffer(8)
    crypto.BF_cbc_encrypt(data, out, ctypes.c_long(len(data)), schedule, iv, 0)  # BF_DECRYPT
    return out.raw


def envelope_bytes(envelope):
    lines = envelope.replace(b"\r\n", b"\n").split(b"\n")
    begin = lines.index(b"KORVEX ENCRYPTED EMAIL -- BEGIN")
    end = lines.index(b"KORVEX ENCRYPTED EMAIL -- END")
    return bytes.fromhex(b"".join(lines[begin + 1:end]).decode())


def main():
    out, mail, strings_rc = sys.argv[1:4]
    document = shown_document(out + "/document.txt")
    saved = open(out + "/saved-order.txt", "rb").read()
    if saved != document:
        fail("the saved file differs from the document shown")

    printed = subprocess.run(["ps2ascii", out + "/printed.ps"], capture_output=True).stdout.decode("latin-1")
    # Letters beyond ASCII are compared by their absence: the text layer of
    # the PostScript does not name them alike.
    def ascii_words(text):
        return " ".join("".join(c for c in text if " " <= c < "\x7f" or c.isspace()).split())
    flat = ascii_words(printed)
    for line in document.decode("cp1252").split("\r\n"):
        words = ascii_words(line.replace("\f", " "))
        if words and words not in flat:
            fail("not printed: " + words)

    message = email.message_from_bytes(open(mail, "rb").read(), policy=email.policy.default)
    parts = list(message.walk())
    body = [p for p in parts if p.get_content_type() == "text/plain"][0].get_payload(decode=True)
    attached = [p for p in parts if p.get_filename() == "order.skf"]
    if not attached:
        fail("no attachment order.skf")
    if attached[0].get_payload(decode=True).strip() != body.strip():
        fail("order.skf is not the mail's text")
    plain = blowfish_decrypt(seal_key(strings_rc), envelope_bytes(body))
    fill = len(plain) - len(document)
    if not (1 <= fill <= 8) or plain[:len(document)] != document or plain[len(document):] != b"@" * fill:
        fail("the opened envelope is not the document with its fill bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
