// order.cfg and the distributor files: defaults, language variants, the
// price list's expiry, the distributor choice, the mail details, and the
// final save that keeps the card off the disk and survives a crash.
#include <gtest/gtest.h>

#include <string>

#include "order/distributors.h"
#include "order/orderdata.h"
#include "osys/file.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "tests/foundation/support.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::Str;

// Test fixture over a scratch folder. Every test here works on the global OrderData and
// DistributorData that the loaders fill.
class OrderFiles : public testsupport::ScratchTest {
 protected:
  // Turns off injected file failures and the call watcher and empties both global lists, so no
  // test sees another test's state or faults.
  void TearDown() override {
    OSYS::File::FailNthCall(0, 0);
    OSYS::File::WatchCalls(nullptr);
    OrderData = STRINGARRAY();
    DistributorData = STRINGARRAY();
  }
  // Writes content to name inside the scratch folder and returns the full path for the loaders.
  std::string Write(const char* name, const std::string& content) {
    std::string path = In(name);
    testsupport::WriteFile(path, content);
    return path;
  }
};

TEST_F(OrderFiles, LoadingFillsTheMissingKeysAndAppliesTheLanguage) {
  // The file gives an empty IdIcon, a help file without a context, one quantity and a welcome text
  // in three languages.
  std::string path = Write("order.cfg",
                           "AppName=Tool\r\nIdIcon=\r\nAmt1=2\r\nUserName=Ann\r\nWelcomeMsg=Hello\r\n"
                           "WelcomeMsg.GER=Hallo\r\nWelcomeMsg.FRE=Salut\r\nAppHelp=tool.hlp\r\n");
  testsupport::ReportCapture reports;
  // Loading with ".GER" folds each ".GER" variant onto its plain key. The expectations show
  // missing keys filled with defaults, the ".FRE" variant absent from the list, and AppHelp and
  // IdIcon replaced.
  ASSERT_TRUE(ORDER::LoadOrderData(path.c_str(), ".GER"));
  // A successful load raises no report.
  EXPECT_TRUE(reports.Reports().empty());
  const struct {
    const char* Key;
    const char* Value;
  } expected[] = {
      {"AppName", "Tool"}, {"Amt0", "0"}, {"Amt1", "2"}, {"Amt5", "0"}, {"UserName", "Ann"}, {"UserCity", ""},
      {"UserPayMethod", "0"}, {"UserPayCreditcard", "0000-0000-0000-0000"}, {"UserPayExp", "00/00"},
      {"UserPayBank", "000 000 00 - xxxxxxxxxxx"}, {"UserPayAccount", ""}, {"IdIcon", "3"},
      {"AppHelp", "*|0"}, {"WelcomeMsg", "Hallo"}, {"WelcomeMsg.FRE", "<null>"},
  };
  for (const auto& e : expected) EXPECT_EQ(Str(ORDER::Lookup(OrderData, e.Key)), e.Value) << e.Key;
  EXPECT_EQ(ORDER::HelpContext(OrderData), 0);
}

TEST_F(OrderFiles, AMissingFileIsReportedAndTheFormRunsOnDefaults) {
  testsupport::ReportCapture reports;
  // A missing order file returns false with one report, yet the list is still filled with defaults
  // such as Amt3=0.
  EXPECT_FALSE(ORDER::LoadOrderData(In("none.cfg").c_str(), ".ENG"));
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"rc"});
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "Amt3")), "0");
  reports.Clear();
  // A missing distributor file is reported with its path as the info, and its row keys then read
  // "*" (Price2 here).
  EXPECT_FALSE(ORDER::LoadDistributorData(In("gone.dis").c_str(), ".ENG"));
  ASSERT_EQ(reports.Conditions(), std::vector<std::string>{"ok"});
  EXPECT_EQ(reports.Reports()[0].Info, In("gone.dis"));
  EXPECT_EQ(Str(ORDER::Lookup(DistributorData, "Price2")), "*");
}

TEST_F(OrderFiles, DistributorFilesGetStarsForMissingRowsAndTheirLanguage) {
  // Rows 1 to 5 are absent from the file while Rule0 is present, and Currency takes its ".GER"
  // variant.
  std::string path = Write("d.dis", "Prod0=Tool\r\nPrice0=49.00|5\r\nRule0=I1\r\nCurrency=EUR\r\nCurrency.GER=Euro\r\n");
  ASSERT_TRUE(ORDER::LoadDistributorData(path.c_str(), ".GER"));
  EXPECT_EQ(Str(ORDER::Lookup(DistributorData, "Currency")), "Euro");
  EXPECT_EQ(Str(ORDER::Lookup(DistributorData, "Rule0")), "I1");
  // An absent product, price, article or rule key of a row gets "*", the mark of a row without a
  // product.
  for (const char* key : {"Prod1", "Price5", "ArtNo0", "Rule3"}) EXPECT_EQ(Str(ORDER::Lookup(DistributorData, key)), "*") << key;
}

// The price list expires only once the date passed as text is past Expire: the same day and later
// days are valid. A file without Expire never expires.
TEST(PriceList, ExpiresTheDayAfterExpire) {
  const struct {
    const char* File;
    bool Expired;
    bool Fault;
  } cases[] = {
      {"Expire=2026-12-12\n", false, false},  // today
      {"Expire=2026-12-11\n", true, false},   // yesterday
      {"Expire=2027-01-01\n", false, false},
      {"Expire=2028-02-29\n", false, false},  // a leap day
      {"AppName=Tool\n", false, false},       // missing: never
      // Not a date: said, and the price list counts as expired.
      {"Expire=\n", true, true},
      {"Expire=2027-1-1\n", true, true},
      {"Expire=31.12.2027\n", true, true},
      {"Expire=2027-13-01\n", true, true},
      {"Expire=2027-02-29\n", true, true},
      {"Expire=2027-04-31\n", true, true},
      {"Expire=2027-00-10\n", true, true},
      {"Expire=never\n", true, true},
      {"Expire=2027-12-31 \n", true, true},
      {"Expire=9999-99-99\n", true, true},
  };
  // A malformed Expire counts as expired, and ExpireFault names the file, key and value with a
  // trailing "?". A valid or missing Expire gives an empty fault.
  for (const auto& c : cases) {
    STRINGARRAY order = ordertest::List(c.File);
    EXPECT_EQ(ORDER::IsPriceListExpired(order, STRING("2026-12-12")), c.Expired) << c.File;
    std::string fault = Str(ORDER::ExpireFault(order, "order.cfg", ordertest::Texts));
    if (c.Fault) {
      // substr(7) drops "Expire=" and pop_back drops the "\n", leaving the value exactly as the
      // file held it, trailing space included.
      std::string value = std::string(c.File).substr(7);
      value.pop_back();
      EXPECT_EQ(fault, "order.cfg:Expire=" + value + "?") << c.File;
    } else {
      EXPECT_EQ(fault, "") << c.File;
    }
  }
}

// The key Expire was only read: it must not come back empty from the save,
// or every later run would find the price list expired.
TEST_F(OrderFiles, AnOrderCfgWithoutExpireStaysValidAfterTheSave) {
  std::string path = Write("order.cfg", "AppName=Tool\r\n");
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  EXPECT_FALSE(ORDER::IsPriceListExpired(OrderData, STRING("2026-12-12")));
  ASSERT_TRUE(ORDER::SaveOrderData(OrderData, path.c_str()));
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  // After the round trip the key is still absent, rather than present and empty.
  EXPECT_FALSE(OrderData.Contains("Expire"));
  EXPECT_FALSE(ORDER::IsPriceListExpired(OrderData, STRING("2026-12-12")));
}

TEST_F(OrderFiles, TheSaveDropsEveryCardKeyAlsoDuplicatesAndKeepsTheRest) {
  // Card number and expiry appear twice, the second time in another letter case, and the save must
  // drop both spellings.
  std::string path = Write("order.cfg",
                           "UserName=Ann\r\nUserPayCreditcard=4111-1111-1111-1111\r\nuserpaycreditcard=4222\r\n"
                           "UserPayExp=12/29\r\nUSERPAYEXP=11/28\r\nAmt0=3\r\n");
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  ASSERT_TRUE(ORDER::SaveOrderData(OrderData, path.c_str()));
  std::string saved = testsupport::ReadFile(path);
  EXPECT_EQ(saved.find("4111"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("4222"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("/2"), std::string::npos) << saved;
  // The account stays: the first "UserPay" in the saved text is the UserPayAccount key.
  EXPECT_EQ(saved.find("UserPay"), saved.find("UserPayAccount=")) << saved;
  EXPECT_NE(saved.find("UserName=Ann\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Amt0=3\r\n"), std::string::npos) << saved;
  // A successful save leaves no ".new" file beside the target.
  EXPECT_FALSE(OSYS::File::Exists((path + ".new").c_str()));
}

// The language variants of the file survive a run in another language: the
// form works on the folded list, the file keeps every variant and the plain
// values they stood in for.
TEST_F(OrderFiles, TheSaveKeepsTheLanguageVariantsOfTheFile) {
  std::string path = Write("order.cfg",
                           "WelcomeMsg=Hello\r\nWelcomeMsg.GER=Hallo\r\nWelcomeMsg.FRE=Salut\r\n"
                           "AppName.GER=Werkzeug\r\nUserCity=Town\r\nUserCity.GER=Stadt\r\n");
  // With ".GER" the folded list holds the German values, yet the file must keep every variant and
  // gain no plain AppName.
  ORDER::LoadOrderData(path.c_str(), ".GER");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "WelcomeMsg")), "Hallo");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "AppName")), "Werkzeug");
  ASSERT_TRUE(ORDER::SaveOrderData(OrderData, path.c_str()));
  std::string saved = testsupport::ReadFile(path);
  for (const char* line : {"WelcomeMsg=Hello\r\n", "WelcomeMsg.GER=Hallo\r\n", "WelcomeMsg.FRE=Salut\r\n",
                           "AppName.GER=Werkzeug\r\n", "UserCity=Town\r\n", "UserCity.GER=Stadt\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
  EXPECT_EQ(saved.find("AppName="), std::string::npos) << "the file had no plain AppName" << saved;
  // Reloading in ".ENG" shows the plain value again, so the save did not overwrite it with the
  // ".GER" one.
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "WelcomeMsg")), "Hello") << "the next run in English";
}

// What a customer typed over a value of their language's variant is what
// the next run in that language shows, also when only its case changed; the
// plain value and the other languages' variants stay.
TEST_F(OrderFiles, TheCustomersEditsOfAVariantSurviveTheSave) {
  std::string path = Write("order.cfg",
                           "UserCountry=Germany\r\nUserCountry.GER=Deutschland\r\nUserCountry.FRE=Allemagne\r\n"
                           "UserCity=Town\r\nUserCity.GER=Stadt\r\nUserName.GER=Anna\r\n"
                           "UserPayCreditcard.GER=4111-1111-1111-1111\r\nUserPayExp.FRE=12/29\r\n");
  ORDER::LoadOrderData(path.c_str(), ".GER");
  ASSERT_EQ(Str(ORDER::Lookup(OrderData, "UserCountry")), "Deutschland");
  // Edits go to the plain keys of the folded list, and the save writes them into the ".GER"
  // variants those values came from.
  OrderData.Value("UserCountry") = "\xD6sterreich";
  OrderData.Value("UserCity") = "STADT";  // a change of case only
  OrderData.Value("UserName") = "Anna";   // unchanged
  ASSERT_TRUE(ORDER::SaveOrderData(OrderData, path.c_str()));

  // The next ".GER" run shows the edits, a ".FRE" run its own variant, and an ".ENG" run the
  // untouched plain values.
  ORDER::LoadOrderData(path.c_str(), ".GER");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserCountry")), "\xD6sterreich");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserCity")), "STADT");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserName")), "Anna");
  ORDER::LoadOrderData(path.c_str(), ".FRE");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserCountry")), "Allemagne");
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserCountry")), "Germany");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "UserCity")), "Town");

  // Card keys are dropped in their language variants too, here a ".GER" card number and a ".FRE"
  // expiry.
  std::string saved = testsupport::ReadFile(path);
  EXPECT_EQ(saved.find("4111"), std::string::npos) << "no card number in any language" << saved;
  EXPECT_EQ(saved.find("12/29"), std::string::npos) << saved;
}

TEST_F(OrderFiles, QuantitiesOfTheFileAreClampedAtLoad) {
  // Out-of-range quantities are clamped to 0 to 999 while loading, before any save.
  std::string path = Write("order.cfg", "Amt0=65537\r\nAmt1=-3\r\nAmt2=12\r\n");
  ORDER::LoadOrderData(path.c_str(), ".ENG");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "Amt0")), "999");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "Amt1")), "0");
  EXPECT_EQ(Str(ORDER::Lookup(OrderData, "Amt2")), "12");
}

// A crash at any point of the save: the nth call of the file layer (open,
// write, the replacing move) fails, as a crash there would stop it. The
// file is always the old one whole or the new one whole, and a failed save
// leaves no stray new file beside it.
TEST_F(OrderFiles, AFailureAtAnyStepOfTheSaveLeavesTheOldFileOrTheNewOneWhole) {
  const std::string old = "AppName=Tool\r\nUserName=Ann\r\n";
  std::string path = Write("order.cfg", old);
  // The fresh list differs from the old file, so each run shows which whole content the file holds
  // afterwards.
  STRINGARRAY fresh = ordertest::List("AppName=Tool\nUserName=Bob\nUserCity=Town\n");
  // The saved form lists the keys in sorted order with CR LF endings, UserCity before UserName.
  const std::string expectedNew = "AppName=Tool\r\nUserCity=Town\r\nUserName=Bob\r\n";
  int failures = 0;
  // Each pass restores the old file and makes the nth file-layer call fail with a disk-full error.
  // It then switches the failure off before reading the file back.
  for (int n = 1; n <= 8; ++n) {
    testsupport::WriteFile(path, old);
    OSYS::File::FailNthCall(n, OSYS::ErrorDiskFull);
    bool saved = ORDER::SaveReplacing(fresh, path.c_str());
    OSYS::File::FailNthCall(0, 0);
    std::string now = testsupport::ReadFile(path);
    EXPECT_EQ(now, saved ? expectedNew : old) << "call " << n;
    EXPECT_FALSE(OSYS::File::Exists((path + ".new").c_str())) << n;
    if (!saved) ++failures;
  }
  // Exactly three runs fail, one for each failing call the message names. In the others the save
  // completes with the new content.
  EXPECT_EQ(failures, 3) << "open, write, move: each can fail once";
}

// A crash just before the move: the new file lies complete beside the old
// one, which is still whole.
TEST_F(OrderFiles, JustBeforeTheMoveBothFilesAreWhole) {
  // These are static so the capture-less lambda below can reach them and still be passed to
  // WatchCalls.
  static std::string Path, Seen;
  Path = Write("order.cfg", "AppName=Old\r\n");
  Seen.clear();
  // When the replacing MoveFileExA is called, the watcher reads the target and the move's source,
  // the finished new file, before the move takes place.
  OSYS::File::WatchCalls([](const char* call, const char* from) {
    if (std::string(call) == "MoveFileExA")
      Seen = testsupport::ReadFile(Path) + "|" + testsupport::ReadFile(from);
  });
  ASSERT_TRUE(ORDER::SaveReplacing(ordertest::List("AppName=New\n"), Path.c_str()));
  OSYS::File::WatchCalls(nullptr);
  EXPECT_EQ(Seen, "AppName=Old\r\n|AppName=New\r\n");
  EXPECT_EQ(testsupport::ReadFile(Path), "AppName=New\r\n");
}

TEST(Distributors, TheChoiceNamesItsFileByTheExactDisplayName) {
  // Entries are split at '|', each one "file;display name". The last entry is empty, one has no
  // name and one has no file.
  const STRING list("korvex.dis;Korvex Schweiz|kd.dis;Korvex|other.dis|;Nameless|");
  const struct {
    const char* Name;
    const char* File;
  } cases[] = {
      {"Korvex", "kd.dis"},  // not the first entry that begins with it
      {"korvex schweiz", "korvex.dis"},
      {"", "korvex.dis"},    // nothing chosen: the first entry
      {"Gone", "korvex.dis"},
      {"Nameless", ""},
  };
  // The display name must match exactly, though without regard to case. An empty or unknown name
  // falls back to the first entry's file, and the entry without a file gives an empty one.
  for (const auto& c : cases) EXPECT_EQ(Str(ORDER::FileOfChoice(list, STRING(c.Name))), c.File) << c.Name;
  EXPECT_EQ(ORDER::DistributorEntries(list).Count(), 4) << "the empty entry is skipped";
  // File names also match without regard to case. A file listed without a name gives an empty
  // display name, and an empty list gives no file.
  EXPECT_EQ(Str(ORDER::DisplayNameOfFile(list, STRING("KD.DIS"))), "Korvex");
  EXPECT_EQ(Str(ORDER::DisplayNameOfFile(list, STRING("other.dis"))), "");
  EXPECT_EQ(Str(ORDER::FileOfChoice(STRING(""), STRING("Korvex"))), "");
}

// A usable value is "address|server" with both parts present, spaces trimmed and an '@' in the
// address. The parts are handed back even when the value is not usable.
TEST(Distributors, AMailNeedsAnAddressAndAServer) {
  const struct {
    const char* Value;
    bool Usable;
    const char* Address;
    const char* Server;
  } cases[] = {
      {"orders@korvex.example|mail.korvex.example", true, "orders@korvex.example", "mail.korvex.example"},
      {" orders@korvex.example | 127.0.0.1 ", true, "orders@korvex.example", "127.0.0.1"},
      {"orders@korvex.example", false, "orders@korvex.example", ""},
      {"orders@korvex.example|", false, "orders@korvex.example", ""},
      {"|mail.korvex.example", false, "", "mail.korvex.example"},
      {"orders|mail.korvex.example", false, "orders", "mail.korvex.example"},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    STRING address, server;
    EXPECT_EQ(ORDER::ParseDistributorEmail(STRING(c.Value), &address, &server), c.Usable) << c.Value;
    EXPECT_EQ(Str(address), c.Address) << c.Value;
    EXPECT_EQ(Str(server), c.Server) << c.Value;
  }
  // An empty value with null outputs returns false.
  EXPECT_FALSE(ORDER::ParseDistributorEmail(STRING(), nullptr, nullptr));
}

TEST(OrderTexts, HelpAndWelcome) {
  // AppHelp holds the help file and the context number split at '|'. FirstLine ends the welcome
  // text at its escaped line break.
  STRINGARRAY order = ordertest::List("AppHelp=tool.hlp|120\nWelcomeMsg=Hi there\\r\\nsecond\n");
  EXPECT_EQ(Str(ORDER::HelpFile(order)), "tool.hlp");
  EXPECT_EQ(ORDER::HelpContext(order), 120);
  EXPECT_EQ(Str(ORDER::FirstLine(ORDER::Lookup(order, "WelcomeMsg"))), "Hi there");
  EXPECT_EQ(Str(ORDER::FirstLine(STRING())), "");
}

}  // namespace
