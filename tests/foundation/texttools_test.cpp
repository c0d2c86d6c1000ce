// The "|"-lists and the one-pass placeholders shared by setup.cfg and the
// order form.
#include <gtest/gtest.h>

#include <string>

#include "foundation/texttools.h"

namespace {

std::string Text(const STRING& s) { return s.Buffer != nullptr ? s.Buffer : "<null>"; }

TEST(ListEntries, SkipsEmptyEntriesAndKeepsFieldsWhole) {
  DYNARRAY entries = ListEntries(STRING("|a.dll||docs\\b.txt;Your notes?|"));
  ASSERT_EQ(entries.Count(), 2);
  EXPECT_EQ(Text(*entries.ItemAt(0)), "a.dll");
  EXPECT_EQ(Text(*entries.ItemAt(1)), "docs\\b.txt;Your notes?");
  EXPECT_EQ(ListEntries(STRING()).Count(), 0);
  EXPECT_EQ(ListEntries(STRING("||")).Count(), 0);
}

TEST(ReplacePlaceholders, OnePassLongestMatchFirst) {
  const PLACEHOLDER p[] = {{"$PROG", "Viewer"}, {"$PROGRAM", "Tool"}, {"$NONE", nullptr}};
  const struct {
    const char* Text;
    const char* Result;
  } cases[] = {
      {"$PROGRAM and $PROG", "Tool and Viewer"},  // the longer name wins at a position
      {"$program", "$program"},                   // case-sensitive
      {"[$NONE]", "[]"},                          // a null value is the empty text
      {"$PRO", "$PRO"},                           // a partial name at the end stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(ReplacePlaceholders(STRING(c.Text), p, 3)), c.Result) << c.Text;
  // What is put in is not searched again.
  const PLACEHOLDER self[] = {{"$A", "$B"}, {"$B", "x"}};
  EXPECT_EQ(Text(ReplacePlaceholders(STRING("$A$B"), self, 2)), "$Bx");
  EXPECT_EQ(ReplacePlaceholders(STRING(), p, 3).Buffer, nullptr);
}

}  // namespace
