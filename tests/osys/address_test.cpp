// Which configuration texts the shell may open: web and mail addresses only.
#include <gtest/gtest.h>

#include "osys/address.h"

namespace {

// Only the http, https and mailto schemes pass, in any letter case; a scheme must be followed by
// "//" where the web cases expect it ("http:notepad.exe" and "https:/x" fail), and leading spaces,
// quotes, control characters, empty text and null all fail.
TEST(IsOpenableAddress, OpensWebAndMailAddressesOnly) {
  struct CASE {
    const char* Text;
    bool Openable;
  };
  const CASE cases[] = {
      {"http://www.korvex.example/", true},
      {"HTTPS://www.korvex.example/common/order.htm#pricing", true},
      {"mailto:orders@korvex.example?subject=Order of 3", true},
      {"MailTo:orders@korvex.example", true},
      {"C:\\windows\\system32\\notepad.exe", false},
      {"notepad.exe", false},
      {"file:///C:/windows/system32/notepad.exe", false},
      {"file:C:\\x.exe", false},
      {"\\\\server\\share\\tool.exe", false},
      {"ftp://files.korvex.example/", false},
      {"javascript:alert(1)", false},
      {"http:notepad.exe", false},
      {"https:/x", false},
      {" http://www.korvex.example/", false},
      {"http://x.example/\" C:\\evil.exe", false},
      {"http://x.example/\r\nmore", false},
      {"http://x.example/\tx", false},
      {"", false},
      {nullptr, false},
  };
  for (const CASE& c : cases) {
    // A null text is printed as "(null)", because streaming a null char pointer is undefined.
    EXPECT_EQ(OSYS::IsOpenableAddress(c.Text), c.Openable) << (c.Text != nullptr ? c.Text : "(null)");
  }
}

}  // namespace
