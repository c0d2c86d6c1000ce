// Which texts the shell may be asked to open. Addresses from configuration
// files (an advertising page's Url, a distributor's OrderURL, the vendor's
// price page) are handed to the shell's "open" verb, which would just as
// well start a program or open a file: such a text is opened only when it
// is a web or mail address.
#pragma once

namespace OSYS {

// True when text begins with "http://", "https://" or "mailto:" (any case)
// and holds no control character and no double quote (which could end the
// address in the command line of the program that opens it).
// IsOpenableAddress("HTTPS://x.example/a b") is true;
// IsOpenableAddress("C:\\windows\\notepad.exe"), ("file:///C:/x") and
// (" http://x") are false.
bool IsOpenableAddress(const char* text);

}  // namespace OSYS
