// The sample product's order files: they load without a report, every rule
// of their catalogues is one the form knows, and they show the cases the
// demo and the end-to-end tests rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "order/amounts.h"
#include "order/distributors.h"
#include "order/ordermail.h"
#include "order/orderdata.h"
#include "order/rules.h"
#include "tests/foundation/support.h"
#include "tests/order/ordertexts.h"

namespace {

using ordertest::Str;

// Builds the sample's path under the folder named by HALVIX_SOURCE, or under the current folder
// when that variable is unset; for example, "dist/order.cfg" with no variable set gives
// "./samples/dist/order.cfg".
std::string Sample(const char* name) {
  const char* source = std::getenv("HALVIX_SOURCE");
  return std::string(source != nullptr ? source : ".") + "/samples/" + name;
}

// Answers false for every text it is given; it is handed to CheckOrderRules as the callback, with
// nullptr as its context.
bool Never(void*, const STRING&) { return false; }

TEST(OrderSamples, LoadCleanlyAndCoverTheCases) {
  testsupport::ReportCapture reports;
  ASSERT_TRUE(ORDER::LoadOrderData(Sample("dist/order.cfg").c_str(), ".GER"));
  EXPECT_FALSE(ORDER::IsPriceListExpired(OrderData, STRING("2026-12-12")));
  STRING list = ORDER::Lookup(OrderData, "Distributor");
  EXPECT_EQ(ORDER::DistributorEntries(list).Count(), 2);
  // "Korvex" is also the start of the file "korvexch.dis", so the choice must match the whole name
  // rather than the first entry that begins with it.
  EXPECT_EQ(Str(ORDER::FileOfChoice(list, STRING("Korvex"))), "korvex.dis") << "a name that begins another";

  // One row per distributor file: BankDebit means a nonzero "BankEinzug" number, Transfer a
  // non-empty "DistributorBank", WebPage a non-empty "OrderURL"; the third file lies in "order/"
  // rather than "dist/".
  const struct {
    const char* File;
    bool BankDebit;
    bool Transfer;
    bool WebPage;
    bool Certificate;
  } distributors[] = {{"dist/korvex.dis", true, true, true, false},
                      {"dist/korvexch.dis", false, false, false, false},
                      {"order/korvexsecure.dis", true, true, true, true}};
  for (const auto& d : distributors) {
    ASSERT_TRUE(ORDER::LoadDistributorData(Sample(d.File).c_str(), ".GER")) << d.File;
    EXPECT_EQ(ORDER::Number(DistributorData, "BankEinzug") != 0, d.BankDebit) << d.File;
    EXPECT_EQ(ORDER::Text(DistributorData, "DistributorBank").StrLen > 0, d.Transfer) << d.File;
    EXPECT_EQ(ORDER::Text(DistributorData, "OrderURL").StrLen > 0, d.WebPage) << d.File;
    EXPECT_EQ(ORDER::HasDistributorCertificate(DistributorData), d.Certificate) << d.File;
    // Both outputs are nullptr, so this only checks that the address text parses.
    EXPECT_TRUE(ORDER::ParseDistributorEmail(ORDER::Lookup(DistributorData, "DistributorEmail"), nullptr, nullptr));
    EXPECT_EQ(ORDER::Lookup(DistributorData, "Prod0.GER").Buffer, nullptr) << "the German names are folded in";
    // Every rule letter is known: order everything and check.
    STRINGARRAY all = ordertest::List("Amt0=1\nAmt1=1\nAmt2=1\nAmt3=1\nAmt4=1\nAmt5=1\n");
    ORDER::CheckOrderRules(all, DistributorData, ordertest::Texts, STRING("2026-12-12"), Never, nullptr);
  }
  // Reports()[0] is read only when the expectation fails, because gtest evaluates the streamed
  // message only on failure, that is, only when a report exists.
  EXPECT_TRUE(reports.Reports().empty()) << reports.Reports()[0].Condition << " " << reports.Reports()[0].Info;

  // The certificate lies beside its distributor file.
  STRING certificate;
  // The order list names the distributor file by a relative path; the certificate path keeps its
  // folder and base name and swaps ".dis" for ".cer".
  ASSERT_TRUE(ORDER::LoadDistributorData(Sample("order/korvexsecure.dis").c_str(), ".ENG"));
  STRINGARRAY order = ordertest::List("DefaultDistributor=order/korvexsecure.dis\n");
  ASSERT_TRUE(ORDER::DistributorCertificatePath(order, DistributorData, &certificate));
  EXPECT_EQ(Str(certificate), "order/korvexsecure.cer");
  STRING pem;
  // The certificate is read through Sample, because the path found above is relative to the
  // samples folder.
  EXPECT_TRUE(pem.Load(Sample("order/korvexsecure.cer").c_str(), "rb"));
  EXPECT_EQ(pem.Pos("-----BEGIN CERTIFICATE-----"), 0);

  ASSERT_TRUE(ORDER::LoadOrderData(Sample("order/expired.cfg").c_str(), ".ENG"));
  EXPECT_TRUE(ORDER::IsPriceListExpired(OrderData, STRING("2026-12-12")));
  // Clears the shared OrderData and DistributorData so later tests start with nothing loaded.
  OrderData = STRINGARRAY();
  DistributorData = STRINGARRAY();
}

}  // namespace
