/*
 * Splits the Distributor list into entries and maps an entry's file to its display name and back,
 * for the choice page and its default. Also reads and checks the distributor's mail value.
 */
#include "order/distributors.h"

#include "foundation/texttools.h"

namespace ORDER {

namespace {

STRING Trimmed(const STRING& text) {
  STRING t = text.Buffer != nullptr ? text : STRING("");
  t.Strip('B', " \t");
  return t;
}

}  // namespace

DYNARRAY DistributorEntries(const STRING& list) { return ListEntries(list); }

STRING DistributorFile(const STRING& entry) { return entry.Token(0, ";", TOKEN_NONULL); }

STRING DistributorName(const STRING& entry) { return entry.Token(1, ";", TOKEN_NONULL); }

STRING DisplayNameOfFile(const STRING& list, const STRING& file) {
  DYNARRAY entries = DistributorEntries(list);
  for (int i = 0; i < entries.Count(); ++i)
    if (file.Buffer != nullptr && DistributorFile(*entries.ItemAt(i)) == file) return DistributorName(*entries.ItemAt(i));
  return STRING("");
}

STRING FileOfChoice(const STRING& list, const STRING& name) {
  DYNARRAY entries = DistributorEntries(list);
  if (entries.Count() == 0) return STRING("");
  if (name.Buffer != nullptr && name.StrLen > 0) {
    for (int i = 0; i < entries.Count(); ++i)
      if (DistributorName(*entries.ItemAt(i)) == name) return DistributorFile(*entries.ItemAt(i));
  }
  // Falling back to the first entry means an unknown or empty choice still names a file whenever
  // the list has one.
  return DistributorFile(*entries.ItemAt(0));
}

bool ParseDistributorEmail(const STRING& value, STRING* address, STRING* server) {
  // Both parts have blanks and tabs stripped before the test, and they are handed back through the
  // pointers even when the result is false.
  STRING a = Trimmed(value.Token(0, "|"));
  STRING s = Trimmed(value.Token(1, "|"));
  if (address != nullptr) *address = a;
  if (server != nullptr) *server = s;
  return a.StrLen > 0 && s.StrLen > 0 && a.Find("@");
}

}  // namespace ORDER
