#include "order/orderdata.h"

#include <cstring>

#include "foundation/log.h"
#include "foundation/textfile.h"
#include "osys/file.h"
#include "osys/filesystem.h"
#include "setup/localise.h"

STRINGARRAY OrderData;
STRINGARRAY DistributorData;

namespace {

// What LocaliseKeys took out of the loaded order.cfg: its dotted keys with
// their values, and for each plain key a variant replaced, the file's own
// value and the variant's.
struct LANGUAGEVARIANTS {
  STRINGARRAY Dotted;
  STRINGARRAY PlainValues;
  STRINGARRAY VariantValues;
};
LANGUAGEVARIANTS OrderVariants;

void RememberVariants(const STRINGARRAY& loaded, const char* suffix) {
  OrderVariants = LANGUAGEVARIANTS();
  const int n = suffix != nullptr ? static_cast<int>(std::strlen(suffix)) : 0;
  for (int i = 0; i < loaded.Keys.Count(); ++i) {
    const STRING& key = *loaded.Keys.ItemAt(i);
    if (key.Buffer == nullptr || std::strchr(key.Buffer, '.') == nullptr) continue;
    OrderVariants.Dotted.Value(key.Buffer) = *loaded.Values.ItemAt(i);
    if (n > 0 && key.StrLen >= n && StrICmp(key.Buffer + key.StrLen - n, suffix) == 0) {
      STRING plain = key.Left(key.StrLen - n);
      OrderVariants.PlainValues.Value(plain.Buffer) = ORDER::Lookup(loaded, plain.Buffer);
      OrderVariants.VariantValues.Value(plain.Buffer) = *loaded.Values.ItemAt(i);
    }
  }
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
  if (v.Buffer == nullptr) v = STRING(value);
}

}  // namespace

STRING Lookup(const STRINGARRAY& list, const char* key) {
  int i = list.IndexOf(key);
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
  if (icon.Buffer == nullptr || icon.StrLen == 0) icon = STRING("3");
  STRING& help = order.Value("AppHelp");
  if (help.Token(1, "|").Buffer == nullptr) help = STRING("*|0");
}

bool LoadOrderData(const char* fileName, const char* suffix) {
  OrderData = STRINGARRAY();
  bool loaded = OrderData.Load(fileName);
  ReportAssertion(loaded ? 1 : 0, "rc", __FILE__, __LINE__, fileName, 0);
  RememberVariants(OrderData, suffix);
  LocaliseKeys(OrderData, suffix);
  FillOrderDefaults(OrderData);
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
  bool loaded = fileName != nullptr && *fileName != 0 && DistributorData.Load(fileName);
  ReportAssertion(loaded ? 1 : 0, "ok", __FILE__, __LINE__, fileName, 0);
  LocaliseKeys(DistributorData, suffix);
  FillDistributorDefaults(DistributorData);
  return loaded;
}

bool IsPriceListExpired(const STRINGARRAY& order, const STRING& today) {
  STRING expire = Lookup(order, "Expire");
  return expire.Buffer != nullptr && StrICmp(expire.Buffer, today.Buffer) < 0;
}

STRING HelpFile(const STRINGARRAY& order) { return Lookup(order, "AppHelp").Token(0, "|", TOKEN_NONULL); }

int HelpContext(const STRINGARRAY& order) { return StrAtoi(Lookup(order, "AppHelp").Token(1, "|").Buffer); }

STRING FirstLine(const STRING& text) {
  if (text.Buffer == nullptr) return STRING("");
  return text.Left(static_cast<int>(std::strcspn(text.Buffer, "\r\n")));
}

void RemoveEveryKey(STRINGARRAY& list, const char* key) {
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
  if (written && closed && OSYS::FileSystem::MoveReplacing(fresh.Buffer, fileName)) return true;
  unsigned error = OSYS::GetLastError();
  OSYS::FileSystem::RemoveFile(fresh.Buffer);
  OSYS::SetLastError(error);
  LogPrintf("SaveReplacing(%s) failed, the old file stays (error %u)\n", fileName, error);
  return false;
}

bool SaveOrderData(STRINGARRAY& order, const char* fileName) {
  RemoveEveryKey(order, "UserPayCreditcard");
  RemoveEveryKey(order, "UserPayExp");
  STRINGARRAY saved = order;
  const STRINGARRAY& plain = OrderVariants.PlainValues;
  for (int i = 0; i < plain.Keys.Count(); ++i) {
    const char* key = plain.Keys.ItemAt(i)->Buffer;
    if (!(Lookup(saved, key) == Lookup(OrderVariants.VariantValues, key))) continue;  // changed on a page
    const STRING& original = *plain.Values.ItemAt(i);
    if (original.Buffer != nullptr)
      saved.Value(key) = original;
    else
      saved.Remove(key);
  }
  const STRINGARRAY& dotted = OrderVariants.Dotted;
  for (int i = 0; i < dotted.Keys.Count(); ++i) saved.Value(dotted.Keys.ItemAt(i)->Buffer) = *dotted.Values.ItemAt(i);
  return SaveReplacing(saved, fileName);
}

}  // namespace ORDER
