/*
 * Checks setup.cfg key by key and then across keys. CheckConfiguration reads the file and gathers
 * every CopyToDest entry into a copy of the product, so value checks can see what will be
 * installed. It then runs CheckFile, which resolves each key and its optional language suffix
 * against a key table, checks its value and reports missing required keys. The map CheckFile
 * returns, from each known key to its plain and localised entries, feeds the cross checks on the
 * advertising file, licence texts, uninstaller copy and desktop icon.
 */
#include "tools/setupbuild/cfgcheck.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "tools/setupbuild/cfgfile.h"
#include "tools/setupbuild/cfgkeys.h"
#include "tools/setupbuild/cfgvalues.h"
#include "tools/setupbuild/names.h"
#include "tools/setupbuild/options.h"

namespace SETUPBUILD {

namespace {

// The licence text setup shows in each language.
const char* const kLicenceFiles[4] = {"LICENSE.TXT", "LIZENZ.TXT", "LICENSEFR.TXT", "LICENSE.TXT"};

// Position of name in kLanguageNames, used as the same index as kLanguageSuffixes and
// kLicenceFiles; -1 when unknown.
int LanguageIndex(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kLanguageNames[i]) return i;
  return -1;
}

bool Ships(const PRODUCT& product, int language) {
  for (const std::string& name : product.Languages)
    if (LanguageIndex(name) == language) return true;
  return false;
}

// The language whose suffix ends key, -1 when none does.
int SuffixLanguage(const std::string& key) {
  // The key must be longer than the suffix, so '.GER' alone is no localised key; 'AppName.GER'
  // gives 1, and BaseKey then cuts it to 'AppName'.
  for (int i = 0; i < 4; ++i) {
    std::string suffix = kLanguageSuffixes[i];
    if (key.size() > suffix.size() && SameName(key.substr(key.size() - suffix.size()), suffix)) return i;
  }
  return -1;
}

// key without its language suffix.
std::string BaseKey(const std::string& key) {
  int language = SuffixLanguage(key);
  return language < 0 ? key : key.substr(0, key.size() - std::strlen(kLanguageSuffixes[language]));
}

std::string Trimmed(const std::string& text) {
  // Strips blanks and tabs only; a text of nothing but these gives ''.
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// True when text holds UTF-8 sequences and no byte outside them: text
// saved as UTF-8, which setup reads as ANSI (Windows-1252).
bool HoldsUtf8(const std::string& text) {
  bool any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) continue;
    // The lead byte gives the number of continuation bytes. Any other byte of 0x80 or more, as
    // single-byte Windows-1252 letters are, ends the check as not UTF-8, and so does a sequence
    // cut off by the end of the text. For the bytes C3 A9, more is 1 and A9 passes the 10xxxxxx
    // test.
    size_t more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
    if (more == 0 || i + more >= text.size()) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += more;
    any = true;
  }
  // Plain ASCII has no sequence and gives false, so only non-ASCII text saved as UTF-8 is
  // reported.
  return any;
}

void UnknownKey(const KEYTABLE& table, const std::string& base, const VALUEAT& at) {
  const std::string trimmed = Trimmed(base);
  std::string hint;
  // Blanks around a key are kept by the parser, so ' AppName' is unknown. When the trimmed form is
  // a known key, the hint names it; otherwise it names the nearest key by edit distance, if
  // NearestKey finds one close enough.
  if (trimmed != base && FindKey(table, trimmed) != nullptr) {
    hint = " (nothing around '=' is trimmed: did you mean '" + std::string(FindKey(table, trimmed)->Name) + "'?)";
  } else if (const KNOWNKEY* near = NearestKey(table, base)) {
    hint = std::string(" (did you mean '") + near->Name + "'?)";
  }
  at.Diagnostics->Error(at.File, at.Line, at.Key, "unknown key '" + base + "'" + hint);
}

// The values a file gives its known keys: the plain value's entry, and the
// languages with a value of their own.
struct GIVEN {
  const CFGENTRY* Plain = nullptr;
  std::vector<const CFGENTRY*> Localised;
  // Set per localised entry: true only when that entry's value is non-empty.
  bool LanguageHasOwn[4] = {false, false, false, false};
};

// The known key an entry sets, after the findings about its name; null when
// setup never reads it.
const KNOWNKEY* KeyOfEntry(const CFGENTRY& e, const KEYTABLE& table, const PRODUCT& product, const VALUEAT& at,
                           int* language) {
  *language = -1;
  std::string base = e.Key;
  // Any dot makes the key localised, so it must end in one of the four suffixes or the entry is
  // never read. For 'App.Name' the error quotes '.Name', the text from the last dot.
  if (e.Key.find('.') != std::string::npos) {
    *language = SuffixLanguage(e.Key);
    if (*language < 0) {
      at.Error("never read: '" + e.Key.substr(e.Key.rfind('.')) + "' is no language suffix (.ENG, .GER, .FRE, .HUN)");
      return nullptr;
    }
    base = BaseKey(e.Key);
  }
  const KNOWNKEY* known = FindKey(table, base);
  if (known == nullptr) {
    UnknownKey(table, base, at);
    return nullptr;
  }
  // An unshipped language is only a warning, and the key is still returned, so its value is still
  // checked.
  if (*language >= 0 && !Ships(product, *language))
    at.Warning(std::string("never read: no ") + kLanguageNames[*language] + " library is shipped");
  return known;
}

// The keys of a file, their values, and what its required keys lack.
std::map<const KNOWNKEY*, GIVEN> CheckFile(const CFGFILE& file, const KEYTABLE& table, const PRODUCT& product,
                                           DIAGNOSTICS* diagnostics) {
  std::map<const KNOWNKEY*, GIVEN> given;
  std::map<std::string, int> firstLine;
  for (const CFGENTRY& e : file.Entries) {
    const VALUEAT at{diagnostics, file.Shown, e.Line, e.Key};
    // Repeats are found by NameKey of the whole key, suffix included, so 'AppName' and
    // 'AppName.GER' are separate. A repeat is warned and not checked further, as setup reads only
    // the first.
    auto [first, isNew] = firstLine.emplace(NameKey(e.Key), e.Line);
    if (!isNew) {
      at.Warning("given again; setup reads the first, on line " + std::to_string(first->second));
      continue;
    }
    int language;
    const KNOWNKEY* known = KeyOfEntry(e, table, product, at, &language);
    if (known == nullptr) continue;
    // operator[] creates the entry, so a key given only with empty values still has a GIVEN.
    GIVEN& g = given[known];
    if (language < 0) {
      g.Plain = &e;
    } else {
      g.Localised.push_back(&e);
      g.LanguageHasOwn[language] = !e.Value.empty();
    }
    if (HoldsUtf8(e.Value))
      at.Warning("UTF-8 text, which setup shows as ANSI (Windows-1252): save the file as ANSI, or write such letters as '\\xHH'");
    CheckValue(known->Kind, e.Value, product, at);
  }
  for (int i = 0; i < table.Count; ++i) {
    const KNOWNKEY& key = table.Keys[i];
    if (key.Need == NEED::kOptional) continue;
    const GIVEN& g = given[&key];
    // A required key is met when every shipped language has its own non-empty value, or when the
    // plain value is non-empty. With two shipped languages, a localised value for each suffices
    // without a plain one; an empty language list always needs the plain value.
    bool everyLanguage = !product.Languages.empty();
    for (const std::string& language : product.Languages)
      everyLanguage = everyLanguage && g.LanguageHasOwn[LanguageIndex(language)];
    if (everyLanguage || (g.Plain != nullptr && !g.Plain->Value.empty())) continue;
    int line = g.Plain != nullptr ? g.Plain->Line : 0;
    std::string message = (g.Plain != nullptr ? "empty key '" : "missing key '") + std::string(key.Name) + "': " + key.WhenMissing;
    if (key.Need == NEED::kRequired) diagnostics->Error(file.Shown, line, key.Name, message);
    else diagnostics->Warning(file.Shown, line, key.Name, message);
  }
  return given;
}

// Every value a key has in the file, plain and localised.
std::vector<const CFGENTRY*> ValuesOf(const std::map<const KNOWNKEY*, GIVEN>& given, const char* name) {
  std::vector<const CFGENTRY*> values;
  // The plain entry comes first, then the localised ones in file order; a name not in
  // kSetupCfgKeys, or not given, yields an empty list.
  auto it = given.find(FindKey(kSetupCfgKeys, name));
  if (it == given.end()) return values;
  if (it->second.Plain != nullptr) values.push_back(it->second.Plain);
  values.insert(values.end(), it->second.Localised.begin(), it->second.Localised.end());
  return values;
}

// CopyToDest's entries, before any reference to an installed file is checked.
void CollectCopied(const CFGFILE& cfg, PRODUCT* product) {
  // Every CopyToDest entry counts, localised and repeated ones too, since BaseKey drops the suffix
  // and repeats aren't skipped here.
  for (const CFGENTRY& e : cfg.Entries) {
    if (!SameName(BaseKey(e.Key), "CopyToDest")) continue;
    for (const std::string& entry : ListEntries(e.Value)) product->Copied.insert(NameKey(entry));
  }
}

void CheckAdvertisingFiles(const std::map<const KNOWNKEY*, GIVEN>& given, const PRODUCT& product, DIAGNOSTICS* diagnostics) {
  std::set<std::string> checked;
  for (const CFGENTRY* e : ValuesOf(given, "Advertise")) {
    std::filesystem::path file = product.Source->FindFile(e->Value);
    // Empty values and files not found in the source are skipped here, and a file named by several
    // values (by NameKey) is checked once.
    if (e->Value.empty() || file.empty() || !checked.insert(NameKey(e->Value)).second) continue;
    CFGFILE advert;
    const std::string shown = product.Source->Shown(file.filename().string());
    if (!ReadCfgFile(file, shown, &advert, diagnostics)) {
      diagnostics->Error(shown, 0, "", "cannot be read");
      continue;
    }
    if (advert.Unreadable) continue;
    // The advertising file is checked against its own key table; its map is not needed afterwards.
    CheckFile(advert, kAdvertKeys, product, diagnostics);
  }
}

// Each shipped language's licence text; without it setup shows a built-in one.
void CheckLicenceTexts(const PRODUCT& product, DIAGNOSTICS* diagnostics) {
  // Two languages can share a licence file (the first and last entries both name LICENSE.TXT), so
  // reported keeps it to one warning per file.
  std::set<std::string> reported;
  for (const std::string& language : product.Languages) {
    const char* file = kLicenceFiles[LanguageIndex(language)];
    if (!product.Source->FindFile(file).empty() || !reported.insert(file).second) continue;
    diagnostics->Warning(product.Source->Shown(file), 0, "",
                         "missing: " + language + " users are shown setup's built-in licence agreement");
  }
}

// The registered uninstall command runs setup.exe from the destination with
// its language libraries: CopyToDest must put them there.
void CheckUninstallerCopied(const std::map<const KNOWNKEY*, GIVEN>& given, const PRODUCT& product, DIAGNOSTICS* diagnostics) {
  std::vector<const CFGENTRY*> iniKey = ValuesOf(given, "IniKey");
  // Nothing is checked unless the first IniKey value, plain or else localised, is non-empty.
  if (iniKey.empty() || iniKey[0]->Value.empty()) return;
  std::vector<const CFGENTRY*> copy = ValuesOf(given, "CopyToDest");
  std::vector<std::string> needed{"setup.exe"};
  for (const std::string& language : product.Languages) needed.push_back("setup" + language + ".dll");
  std::string missing;
  for (const std::string& name : needed)
    if (product.Copied.count(name) == 0) missing += (missing.empty() ? "" : ", ") + name;
  if (missing.empty()) return;
  diagnostics->Warning(product.Source->Shown("setup.cfg"), copy.empty() ? 0 : copy[0]->Line, "CopyToDest",
                       "'CopyToDest' does not copy " + missing + ": the registered uninstall command will not run");
}

// The desktop icon is offered for the shortcut whose target is marked "*".
void CheckDesktopIconHasTarget(const std::map<const KNOWNKEY*, GIVEN>& given, const PRODUCT& product, DIAGNOSTICS* diagnostics) {
  std::vector<const CFGENTRY*> desktop = ValuesOf(given, "DesktopIcon");
  // atol gives 0 for '0' and for an empty or non-numeric value, and then nothing is checked.
  if (desktop.empty() || std::atol(desktop[0]->Value.c_str()) == 0) return;
  for (const CFGENTRY* opts : ValuesOf(given, "StartmenuOpts"))
    for (const std::string& entry : ListEntries(opts->Value))
      if (entry.find(";*") != std::string::npos) return;
  diagnostics->Warning(product.Source->Shown("setup.cfg"), desktop[0]->Line, "DesktopIcon",
                       "'DesktopIcon': no StartmenuOpts target is marked '*', so no desktop icon is offered");
}

}  // namespace

void CheckConfiguration(const PRODUCT& product, DIAGNOSTICS* diagnostics) {
  CFGFILE cfg;
  const std::string shown = product.Source->Shown("setup.cfg");
  if (!ReadCfgFile(product.Source->Cfg, shown, &cfg, diagnostics)) {
    diagnostics->Error(shown, 0, "", "cannot be read");
    return;
  }
  // An unreadable file was already reported by ParseCfgText.
  if (cfg.Unreadable) return;
  // product is const, so the CopyToDest names go into a copy, and every later check gets that
  // copy.
  PRODUCT withCopies = product;
  CollectCopied(cfg, &withCopies);
  std::map<const KNOWNKEY*, GIVEN> given = CheckFile(cfg, kSetupCfgKeys, withCopies, diagnostics);
  CheckAdvertisingFiles(given, withCopies, diagnostics);
  CheckLicenceTexts(withCopies, diagnostics);
  CheckUninstallerCopied(given, withCopies, diagnostics);
  CheckDesktopIconHasTarget(given, withCopies, diagnostics);
}

}  // namespace SETUPBUILD
