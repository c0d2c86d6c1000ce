// Clocks, error texts, date and time texts, the platform family and the
// random source.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "osys/osys.h"
#include "tests/foundation/support.h"

namespace {

TEST(Osys, MillisecondsCountFromTheLastReset) {
  // Milliseconds(0) reads the time since the last reset, and Milliseconds(1) resets it and returns
  // 0.
  OSYS::Milliseconds(0);
  EXPECT_EQ(OSYS::Milliseconds(1), 0u);
  OSYS::Sleep(50);
  std::uint32_t elapsed = OSYS::Milliseconds(0);
  // After a 50 ms sleep, at least 40 is required, which leaves room for timer granularity; the
  // 5000 ceiling allows for a slow machine.
  EXPECT_GE(elapsed, 40u);
  EXPECT_LT(elapsed, 5000u);
  EXPECT_EQ(OSYS::Milliseconds(1), 0u);
  // Right after a reset, the reading must be back under 40.
  EXPECT_LT(OSYS::Milliseconds(0), 40u);
}

TEST(Osys, ErrorTexts) {
  STRING missing = OSYS::ErrorText(static_cast<int>(OSYS::ErrorFileNotFound));
  ASSERT_NE(missing.Buffer, nullptr);
  EXPECT_GT(missing.StrLen, 5);
  EXPECT_NE(std::string(missing.Buffer), "<no error>");
  char last = missing.Buffer[missing.StrLen - 1];
  EXPECT_TRUE(last != '\n' && last != '\r') << "no trailing line break";
  // An unknown error number such as 99999 gives the "<no error>" placeholder.
  EXPECT_EQ(std::string(OSYS::ErrorText(99999).Buffer), "<no error>");
  OSYS::SetLastError(OSYS::ErrorFileNotFound);
  EXPECT_TRUE(OSYS::ErrorText(OSYS::ERRORTEXT_LAST) == missing);
}

TEST(Osys, DateAndTimeTexts) {
  EXPECT_TRUE(std::regex_match(OSYS::DateISO().Buffer, std::regex(R"(\d{4}-\d{2}-\d{2})")));
  EXPECT_TRUE(std::regex_match(OSYS::Time().Buffer, std::regex(R"(\d{2}:\d{2}:\d{2})")));
  STRING date = OSYS::Date();
  ASSERT_NE(date.Buffer, nullptr);
  OSYS::LOCALTIME now = OSYS::LocalTime();
  // The format of Date() is not fixed; only the current year must appear in it.
  EXPECT_NE(std::string(date.Buffer).find(std::to_string(now.Year)), std::string::npos) << date.Buffer;
  int seconds = OSYS::Seconds();
  // Seconds() is checked only against a fixed lower bound.
  EXPECT_GT(seconds, 1700000000);
}

TEST(Osys, VersionAndEnvironment) {
  EXPECT_EQ(OSYS::GetVersion(), 1) << "an NT system after 5.x";
  testsupport::SetEnv("HALVIX_TEST_VALUE", "value 1");
  // GetEnvironment returns the value in upper case: "value 1" comes back as "VALUE 1".
  EXPECT_TRUE(OSYS::GetEnvironment("HALVIX_TEST_VALUE") == "VALUE 1");
  testsupport::SetEnv("HALVIX_TEST_VALUE", nullptr);
  // A variable that is unset gives a null Buffer, not an empty text.
  EXPECT_EQ(OSYS::GetEnvironment("HALVIX_TEST_VALUE").Buffer, nullptr);
}

// Two draws of 32 bytes agree, or are all zero, once in 2^256 runs: either
// means the source handed back something other than its bytes.
TEST(Osys, RandomBytesDifferEveryTime) {
  unsigned char first[32] = {};
  unsigned char second[32] = {};
  ASSERT_TRUE(OSYS::RandomBytes(first, sizeof first));
  ASSERT_TRUE(OSYS::RandomBytes(second, sizeof second));
  EXPECT_NE(std::memcmp(first, second, sizeof first), 0);
  unsigned char zero[32] = {};
  EXPECT_NE(std::memcmp(first, zero, sizeof first), 0);
  // A request for zero bytes succeeds.
  EXPECT_TRUE(OSYS::RandomBytes(first, 0));
}

}  // namespace
