/*
 * Holds the order and distributor key lists for the whole wizard, loads them with language
 * variants resolved and defaults filled, reads typed values from them and writes order.cfg back.
 * Loading records in OrderVariants what LocaliseKeys is about to change, so RememberVariants must
 * run first, and SaveOrderData relies on that record to restore the file's dotted keys and plain
 * values. Saving goes through a sibling ".new" file that replaces the original only after a
 * complete write, and the card number and expiry are dropped in every spelling first.
 */
#include "order/orderdata.h"

#include <cstring>

#include "foundation/log.h"
#include "foundation/textfile.h"
#include "order/amounts.h"
#include "osys/file.h"
#include "osys/file.h"
#include "resources/langstrings.h"
#include "foundation/localise.h"
#include "foundation/texttools.h"

// The lists shared by all pages; each load replaces its list entirely.
STRINGARRAY OrderData;
STRINGARRAY DistributorData;

namespace {

// What LocaliseKeys took out of the loaded order.cfg: its dotted keys with
// their values, and for each plain key a variant of this run's language
// replaced, the file's own plain value and the variant's key as written.
struct LANGUAGEVARIANTS {
  STRINGARRAY Dotted;
  STRINGARRAY PlainValues;
  STRINGARRAY VariantKeys;
};
// Filled anew by each LoadOrderData and read only by SaveOrderData.
LANGUAGEVARIANTS OrderVariants;

void RememberVariants(const STRINGARRAY& loaded, const char* suffix) {
  OrderVariants = LANGUAGEVARIANTS();
  // With a null or empty suffix, dotted keys are recorded but no variants are.
  const int n = suffix != nullptr ? static_cast<int>(std::strlen(suffix)) : 0;
  for (int i = 0; i < loaded.Keys.Count(); ++i) {
    const STRING& key = *loaded.Keys.ItemAt(i);
    if (key.Buffer == nullptr || std::strchr(key.Buffer, '.') == nullptr) continue;
    OrderVariants.Dotted.Value(key.Buffer) = *loaded.Values.ItemAt(i);
    // The suffix is matched without regard to case at the key's end. Example: with a suffix
    // ".GER", the key "UserName.GER" records plain key "UserName", the value it has before
    // localising (null when absent), and "UserName.GER" as written.
    if (n > 0 && key.StrLen >= n && StrICmp(key.Buffer + key.StrLen - n, suffix) == 0) {
      STRING plain = key.Left(key.StrLen - n);
      OrderVariants.PlainValues.Value(plain.Buffer) = ORDER::Lookup(loaded, plain.Buffer);
      OrderVariants.VariantKeys.Value(plain.Buffer) = key;
    }
  }
}

// The card's keys, also in any language variant ("UserPayCreditcard.GER").
bool IsCardKey(const STRING& key) {
  STRING name = key.Token(0, ".", TOKEN_NONULL);
  return name == "UserPayCreditcard" || name == "UserPayExp";
}

void RemoveCardKeys(STRINGARRAY& list) {
  for (int i = list.Keys.Count() - 1; i >= 0; --i) {
    STRING key = *list.Keys.ItemAt(i);
    if (IsCardKey(key)) ORDER::RemoveEveryKey(list, key.Buffer);
  }
}

// Only ASCII digits count; callers check the length before calling.
bool IsDigits(const char* text, int count) {
  for (int i = 0; i < count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

namespace ORDER {

namespace {

struct DEFAULTVALUE {
  const char* Key;
  const char* Value;
};

constexpr DEFAULTVALUE OrderDefaults[] = {
    {"Amt0", "0"}, {"Amt1", "0"}, {"Amt2", "0"}, {"Amt3", "0"}, {"Amt4", "0"}, {"Amt5", "0"},
    {"UserName", ""}, {"UserAddress1", ""}, {"UserAddress2", ""}, {"UserCity", ""},
    {"UserCountry", ""}, {"UserPhone", ""}, {"UserFax", ""}, {"UserEmail", ""},
    {"UserLicense", ""}, {"UserComment", ""}, {"UserPayMethod", "0"},
    {"UserPayCreditcard", "0000-0000-0000-0000"}, {"UserPayExp", "00/00"},
    {"UserPayAccount", ""}, {"UserPayBank", "000 000 00 - xxxxxxxxxxx"},
};

// Catalogue keys of rows 0 to 5 that read "*" (no product, no price, no
// article number, no rule) when the distributor's file leaves them out.
constexpr const char* CatalogueKeys[] = {"Prod", "Price", "ArtNo", "Rule"};

void FillWhenMissing(STRINGARRAY& list, const char* key, const char* value) {
  STRING& v = list.Value(key);
  // Only a null value is replaced, so a key the file gives an empty value keeps it.
  if (v.Buffer == nullptr) v = STRING(value);
}

}  // namespace

STRING Lookup(const STRINGARRAY& list, const char* key) {
  int i = list.IndexOf(key);
  // A missing key gives a null string, which Text and the callers' null checks tell apart from an
  // empty value.
  return i >= 0 ? *list.Values.ItemAt(i) : STRING();
}

STRING Text(const STRINGARRAY& list, const char* key) {
  STRING value = Lookup(list, key);
  return value.Buffer != nullptr ? value : STRING("");
}

int Number(const STRINGARRAY& list, const char* key) { return StrAtoi(Lookup(list, key).Buffer); }

void FillOrderDefaults(STRINGARRAY& order) {
  for (const DEFAULTVALUE& d : OrderDefaults) FillWhenMissing(order, d.Key, d.Value);
  STRING& icon = order.Value("IdIcon");
  // Unlike the table's keys, IdIcon also gets its default when it is present but empty.
  if (icon.Buffer == nullptr || icon.StrLen == 0) icon = STRING("3");
  STRING& help = order.Value("AppHelp");
  // AppHelp needs a second "|" field; a value such as "order.hlp" without a context is replaced
  // whole by "*|0", context 0, so help stays off.
  if (help.Token(1, "|").Buffer == nullptr) help = STRING("*|0");
}

bool LoadOrderData(const char* fileName, const char* suffix) {
  OrderData = STRINGARRAY();
  bool loaded = OrderData.Load(fileName);
  ReportAssertion(loaded ? 1 : 0, "rc", __FILE__, __LINE__, fileName, 0);
  // The order of these steps matters: variants are recorded before LocaliseKeys changes the keys,
  // the defaults apply to the localised list, and ClampQuantities runs after the Amt defaults
  // exist.
  RememberVariants(OrderData, suffix);
  LocaliseKeys(OrderData, suffix);
  FillOrderDefaults(OrderData);
  ClampQuantities(OrderData);
  return loaded;
}

void FillDistributorDefaults(STRINGARRAY& distributor) {
  for (const char* prefix : CatalogueKeys) {
    for (int n = 0; n < 6; ++n) {
      STRING key;
      key.Format("%s%d", prefix, n);
      FillWhenMissing(distributor, key.Buffer, "*");
    }
  }
}

bool LoadDistributorData(const char* fileName, const char* suffix) {
  DistributorData = STRINGARRAY();
  // A null or empty name skips Load but still gets the defaults, so the pages see "*" rows.
  bool loaded = fileName != nullptr && *fileName != 0 && DistributorData.Load(fileName);
  ReportAssertion(loaded ? 1 : 0, "ok", __FILE__, __LINE__, fileName, 0);
  LocaliseKeys(DistributorData, suffix);
  FillDistributorDefaults(DistributorData);
  return loaded;
}

bool IsExpireDate(const STRING& text) {
  const char* t = text.Buffer;
  // Only the exact form of four digits, dash, two digits, dash, two digits passes.
  if (t == nullptr || text.StrLen != 10 || t[4] != '-' || t[7] != '-') return false;
  if (!IsDigits(t, 4) || !IsDigits(t + 5, 2) || !IsDigits(t + 8, 2)) return false;
  const int year = StrAtoi(t), month = StrAtoi(t + 5), day = StrAtoi(t + 8);
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: a year divisible by 100 is leap only when it is also divisible by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= MonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsPriceListExpired(const STRINGARRAY& order, const STRING& today) {
  STRING expire = Lookup(order, "Expire");
  if (expire.Buffer == nullptr) return false;
  // A present but malformed Expire counts as expired, so a bad value cannot keep a price list
  // open; ExpireFault reports the same case.
  if (!IsExpireDate(expire)) return true;
  // Two dates in this fixed form with zero padding compare correctly as text, character by
  // character.
  return StrICmp(expire.Buffer, today.Buffer) < 0;
}

STRING ExpireFault(const STRINGARRAY& order, const char* fileName, TEXTSOURCE texts) {
  STRING expire = Lookup(order, "Expire");
  // Only a malformed value yields a message; an absent or well-formed Expire gives none.
  if (expire.Buffer == nullptr || IsExpireDate(expire)) return STRING("");
  const PLACEHOLDER p[] = {{"$FILE", fileName}, {"$KEY", "Expire"}, {"$VALUE", expire.Buffer}};
  return ReplacePlaceholders(texts(LANGSTR::ExpireMalformed), p, 3);
}

STRING HelpFile(const STRINGARRAY& order) { return Lookup(order, "AppHelp").Token(0, "|", TOKEN_NONULL); }

int HelpContext(const STRINGARRAY& order) { return StrAtoi(Lookup(order, "AppHelp").Token(1, "|").Buffer); }

STRING FirstLine(const STRING& text) {
  if (text.Buffer == nullptr) return STRING("");
  // Cuts at the first CR or LF; a text without either is returned whole.
  return text.Left(static_cast<int>(std::strcspn(text.Buffer, "\r\n")));
}

void RemoveEveryKey(STRINGARRAY& list, const char* key) {
  // Remove is repeated until it finds nothing, so every duplicate of the key goes.
  while (list.Remove(key)) {
  }
}

bool SaveReplacing(const STRINGARRAY& list, const char* fileName) {
  if (fileName == nullptr || *fileName == 0) return false;
  STRING fresh = STRING(fileName) || ".new";
  STRING text = list.ToText();
  OSYS::File::Handle file =
      OSYS::File::Open(fresh.Buffer, OSYS::File::Access::Write, OSYS::File::Share::None, OSYS::File::WriteThrough);
  if (file == nullptr) {
    LogPrintf("SaveReplacing(%s): cannot write %s\n", fileName, fresh.Buffer);
    return false;
  }
  bool written = WriteStream(file, text.Buffer != nullptr ? text.Buffer : "", text.StrLen, true);
  bool closed = OSYS::File::Close(file);
  // The old file is replaced only when the write, the close and the move all succeed; otherwise it
  // stays as it was.
  if (written && closed && OSYS::File::MoveReplacing(fresh.Buffer, fileName)) return true;
  // The error is kept before RemoveFile, which may change it, and then restored so that the caller
  // sees the first cause.
  unsigned error = OSYS::GetLastError();
  OSYS::File::RemoveFile(fresh.Buffer);
  OSYS::SetLastError(error);
  LogPrintf("SaveReplacing(%s) failed, the old file stays (error %u)\n", fileName, error);
  return false;
}

bool SaveOrderData(STRINGARRAY& order, const char* fileName) {
  // The card number and expiry leave the caller's list itself, not only the saved copy.
  RemoveEveryKey(order, "UserPayCreditcard");
  RemoveEveryKey(order, "UserPayExp");
  STRINGARRAY saved = order;
  const STRINGARRAY& dotted = OrderVariants.Dotted;
  // The dotted keys are written back with the values they had when loaded, whatever the run did to
  // them.
  for (int i = 0; i < dotted.Keys.Count(); ++i) saved.Value(dotted.Keys.ItemAt(i)->Buffer) = *dotted.Values.ItemAt(i);
  // A key this run's language variant stood in for: the plain value stays
  // the file's own, and the variant holds what the form holds now, so that
  // the next run in this language shows what the customer typed.
  const STRINGARRAY& plain = OrderVariants.PlainValues;
  for (int i = 0; i < plain.Keys.Count(); ++i) {
    const char* key = plain.Keys.ItemAt(i)->Buffer;
    STRING now = Lookup(order, key);
    STRING variantKey = Lookup(OrderVariants.VariantKeys, key);
    const STRING& original = *plain.Values.ItemAt(i);
    // A null recorded value means the file had no plain key, so none is written.
    if (original.Buffer != nullptr)
      saved.Value(key) = original;
    else
      saved.Remove(key);
    // The variant key keeps the spelling it had in the file.
    if (now.Buffer != nullptr) saved.Value(variantKey.Buffer) = now;
  }
  // Run again on the merged copy, because the restored dotted keys may include card variants.
  RemoveCardKeys(saved);
  return SaveReplacing(saved, fileName);
}

}  // namespace ORDER
