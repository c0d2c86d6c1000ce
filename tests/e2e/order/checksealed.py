#!/usr/bin/python3
"""Checks an order mail sealed to the distributor's certificate:

    checksealed.py DOCUMENT_DUMP MAIL PRIVATE_KEY SCRATCH

- the message itself is S/MIME: application/pkcs7-mime, enveloped-data,
  Base64, with no other part (no Blowfish envelope, no order.skf);
- neither the document nor the card number is in the mail in clear;
- `openssl cms -decrypt -text` with the private key gives the document that
  the document page showed (DOCUMENT_DUMP), byte for byte, and the
  enveloped message uses AES-256 in CBC mode.
Exits 1 and says what differs.
"""

import email
import email.policy
import subprocess
import sys

from checkorder import fail, shown_document


def main():
    dump, mail, key, scratch = sys.argv[1:5]
    document = shown_document(dump)
    raw = open(mail, "rb").read()
    message = email.message_from_bytes(raw, policy=email.policy.default)
    if message.get_content_type() != "application/pkcs7-mime":
        fail("the mail is " + message.get_content_type() + ", not application/pkcs7-mime")
    if message.get_param("smime-type") != "enveloped-data":
        fail("smime-type is " + str(message.get_param("smime-type")))
    if message.is_multipart() or b"KORVEX ENCRYPTED EMAIL" in raw or b"order.skf" in raw:
        fail("the mail carries more than the enveloped message")
    for secret in (b"4111-1111-1111-1111", b"Springfield", b"Main Street"):
        if secret in raw:
            fail("in clear in the mail: " + secret.decode())

    opened = subprocess.run(["openssl", "cms", "-decrypt", "-text", "-inkey", key, "-in", mail],
                            capture_output=True)
    if opened.returncode != 0:
        fail("openssl cms -decrypt: " + opened.stderr.decode(errors="replace"))
    if opened.stdout != document:
        open(scratch + "/opened.txt", "wb").write(opened.stdout)
        fail("the opened message differs from the document shown (see opened.txt)")
    if b"4111-1111-1111-1111" not in document:
        fail("the document lacks the card number the test typed")

    structure = subprocess.run(["openssl", "cms", "-cmsout", "-print", "-in", mail], capture_output=True, text=True)
    if "aes-256-cbc" not in structure.stdout:
        fail("the content is not encrypted with AES-256 in CBC mode")
    return 0


if __name__ == "__main__":
    sys.exit(main())
