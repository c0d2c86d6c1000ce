/*
 * Checks one value of setup.cfg or the advertising file by its VALUEKIND and reports each finding
 * through VALUEAT's Error or Warning. CheckValue picks a checker for the kind. List values are
 * split on "|" by ListEntries, and entries on ";" by Fields. Named files are compared by NameKey
 * against PRODUCT's sets: Members, Copied, Shipped and Folders. While product.MembersKnown is
 * false, member and installed-file checks pass everything. A name that matches nothing gets a "did
 * you mean" hint from NearestName, which ranks candidates by EditDistance and keeps the nearest
 * only when NearEnough accepts it.
 */
#include "tools/setupbuild/cfgvalues.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "tools/setupbuild/names.h"
#include "tools/setupbuild/options.h"
#include "unzip/windowsnames.h"

namespace SETUPBUILD {

namespace {

// The ";"-fields of an entry, empty ones included.
std::vector<std::string> Fields(const std::string& entry) {
  // Empty fields are kept, so "a;;b" gives "a", "", "b", and "" gives one empty field; fields[0]
  // therefore always exists, which the shortcut and member checks rely on.
  std::vector<std::string> fields;
  size_t begin = 0;
  for (;;) {
    size_t semicolon = entry.find(';', begin);
    // When no ';' is left, npos makes substr take the rest of the entry.
    fields.push_back(entry.substr(begin, semicolon == std::string::npos ? std::string::npos : semicolon - begin));
    if (semicolon == std::string::npos) return fields;
    begin = semicolon + 1;
  }
}

// False when nothing stands at or after from, so "" fails, "-" fails with from 1, and an icon
// "app.exe:" fails its index check.
bool AllDigits(const std::string& text, size_t from = 0) {
  if (text.size() <= from) return false;
  for (size_t i = from; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && SameName(text.substr(0, start.size()), start);
}

bool IsWebAddress(const std::string& text) {
  return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://");
}

// The hint is empty when no name is near enough, so the message is then left as it is.
std::string DidYouMean(const std::string& name, const std::set<std::string>& names) {
  std::string near = NearestName(name, names);
  return near.empty() ? "" : " (did you mean '" + near + "'?)";
}

// A path below some folder: not rooted, no drive, no "..", every level a
// name Windows writes as it is (the rules of member names). False after
// the finding.
bool CheckRelativePath(const std::string& path, const std::string& what, const VALUEAT& at) {
  // Any finding here makes the function return false; callers use that to skip their own further
  // checks and so report the value once.
  if (path.empty()) {
    at.Error("empty " + what);
    return false;
  }
  // Rooted ("\Tools", "/Tools") or with a drive letter ("C:Tools"); only the second character is
  // tested for ':'.
  if (path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':')) {
    // The message names the folder the path should lie below, chosen by what: the Start menu's
    // programs for a program group, the destination folder for everything else.
    at.Error(what + " '" + path + "' is not relative: it must lie below " +
             (what == "program group" ? "the Start menu's programs" : "the destination folder"));
    return false;
  }
  // The remaining rules of a name are left to UNZIP::MemberNameFault, and its text for the fault
  // is reported as it stands.
  UNZIP::NAMEFAULT fault = UNZIP::MemberNameFault(path.c_str(), path.size());
  if (fault != UNZIP::NAMEFAULT::kNone) {
    at.Error(what + " '" + path + "': " + UNZIP::NameFaultText(fault));
    return false;
  }
  return true;
}

// A file installed into the destination: a member, or a file CopyToDest
// copies there.
bool IsInstalled(const std::string& path, const PRODUCT& product) {
  const std::string key = NameKey(path);
  // Without the member list nothing can be compared, so every path counts as installed and no
  // finding is raised.
  if (!product.MembersKnown) return true;
  // Both sets are looked up by NameKey, so "Bin\App.EXE" matches the member "bin/app.exe".
  return product.Members.count(key) != 0 || product.Copied.count(key) != 0;
}

std::set<std::string> InstalledNames(const PRODUCT& product) {
  // Members and CopyToDest files together, the candidates for the "did you mean" hint.
  std::set<std::string> names = product.Members;
  names.insert(product.Copied.begin(), product.Copied.end());
  return names;
}

void CheckInstalledFile(const std::string& path, const std::string& what, const PRODUCT& product, const VALUEAT& at) {
  // A path that fails CheckRelativePath already has its finding, so the not-installed error is not
  // added to it.
  if (!CheckRelativePath(path, what, at) || IsInstalled(path, product)) return;
  at.Error(what + " '" + path + "' names no member of setup.fil or custom.fil and no CopyToDest file" +
           DidYouMean(NameKey(path), InstalledNames(product)));
}

void CheckNumber(const std::string& value, const VALUEAT& at) {
  // A leading '-' is accepted: "-5" passes. "12abc" fails, and the message shows what atol makes
  // of it (12). "" fails, shown as 0.
  if (!AllDigits(value, !value.empty() && value[0] == '-' ? 1 : 0))
    at.Error("'" + value + "' is not a number (setup reads it as its leading digits, here " +
             std::to_string(std::atol(value.c_str())) + ")");
}

// IdIcon: empty for none, or the number of an icon of setup.exe.
void CheckSetupIcon(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  if (value.empty()) return;
  // Values that are not all digits go to CheckNumber for its message; a '-' followed by digits
  // passes there and gets no finding.
  if (!AllDigits(value)) {
    CheckNumber(value, at);
    return;
  }
  // The value is all digits here, so strtoul reads the whole of it.
  const unsigned long id = std::strtoul(value.c_str(), nullptr, 10);
  // Without the list of setup.exe's icons any number is accepted.
  if (!product.SetupIconsKnown || std::find(product.SetupIcons.begin(), product.SetupIcons.end(), id) != product.SetupIcons.end())
    return;
  std::string ids;
  // Icons {1, 101} are listed as "1, 101"; an empty list is shown as "none".
  for (unsigned icon : product.SetupIcons) ids += (ids.empty() ? "" : ", ") + std::to_string(icon);
  at.Error("setup.exe has no icon " + value + " (its icons: " + (ids.empty() ? "none" : ids) + ")");
}

// Each "."-level must be non-empty, begin with a digit and hold no white space. "2.1.3b" passes.
// "2..1", ".2" and "2." fail, because after a trailing dot the last level is empty.
void CheckVersion(const std::string& value, const VALUEAT& at) {
  bool good = !value.empty();
  size_t begin = 0;
  // The condition begin <= size lets a level after a final dot be read; once the last level has
  // been taken, begin is past the end and the loop ends.
  while (good && begin <= value.size()) {
    size_t dot = value.find('.', begin);
    if (dot == std::string::npos) dot = value.size();
    std::string level = value.substr(begin, dot - begin);
    good = !level.empty() && std::isdigit(static_cast<unsigned char>(level[0])) &&
           level.find_first_of(" \t\r\n") == std::string::npos;
    begin = dot + 1;
  }
  if (!good) at.Error("'" + value + "' is not a version: numbers separated by '.', like '2.1' or '2.1.3b'");
}

void CheckInstallPath(const std::string& value, const VALUEAT& at) {
  // An empty value is an error rather than a default.
  if (value.empty()) {
    at.Error("empty: the product would be installed into Program Files itself");
    return;
  }
  // Without '*' the value is relative to Program Files.
  if (value[0] != '*') {
    // A leading backslash only draws a warning: it is stripped before the relative check, so
    // "\Tools" is judged as "Tools".
    if (value[0] == '\\') at.Warning("begins with a backslash: it is appended to Program Files, which ends in one");
    CheckRelativePath(value[0] == '\\' ? value.substr(1) : value, "folder", at);
    return;
  }
  const std::string full = value.substr(1);
  // With '*' the path must begin with a letter, ':' and '\', as in "*C:\Tools\Product". The part
  // after "C:\" is then checked as a relative path, and "*C:\" alone passes.
  bool drive = full.size() >= 3 && std::isalpha(static_cast<unsigned char>(full[0])) && full[1] == ':' && full[2] == '\\';
  if (!drive) {
    at.Error("'" + full + "' after '*' is not a full path like 'C:\\Tools\\Product'");
    return;
  }
  if (full.size() > 3) CheckRelativePath(full.substr(3), "folder", at);
}

void CheckAdvertFileName(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  // Otherwise an empty result from FindFile is taken as the file being absent.
  if (value.empty()) return;  // no advertising page
  if (product.Source->FindFile(value).empty())
    at.Error("'" + value + "' is not in the source folder; setup would pass over the advertising page");
}

void CheckMemberList(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  for (const std::string& entry : ListEntries(value)) {
    // Only the first ";"-field names the member: "bin/a.exe;x" is looked up as "bin/a.exe".
    const std::string member = NameKey(Fields(entry)[0]);
    if (!product.MembersKnown || product.Members.count(member) != 0) continue;
    // A folder gets its own message, because setup compares whole member names and would match no
    // file through it.
    if (product.Folders.count(member) != 0) {
      at.Error("'" + Fields(entry)[0] + "' is a folder; setup compares whole member names, so name the files in it");
      continue;
    }
    // The hint here draws on archive members only, not on CopyToDest files.
    at.Error("'" + Fields(entry)[0] + "' names no member of setup.fil or custom.fil" + DidYouMean(member, product.Members));
  }
}

// The language whose library is named name ("setupgerman.dll"), or "".
std::string LibraryLanguage(const std::string& name) {
  // Tries "setup" + each of kLanguageNames + ".dll", case ignored, and returns the first language
  // that matches.
  for (const char* language : kLanguageNames)
    if (SameName(name, std::string("setup") + language + ".dll")) return language;
  return "";
}

void CheckShippedList(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  for (const std::string& entry : ListEntries(value)) {
    // Shipped is looked up by NameKey, so case and slash direction do not matter.
    if (product.Shipped.count(NameKey(entry)) != 0) continue;
    // A missing language library is explained by --languages instead of a "did you mean" hint.
    const std::string language = LibraryLanguage(entry);
    at.Error("'" + entry + "' is not a file of the distribution folder" +
             (language.empty() ? DidYouMean(NameKey(entry), product.Shipped) : " (" + language + " is not among --languages)"));
  }
}

void CheckInstalledList(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  // Each non-empty entry must be a relative path that is installed.
  for (const std::string& entry : ListEntries(value)) CheckInstalledFile(entry, "file", product, at);
}

// name;target;arguments;icon, the target a web address or an installed file
// or folder, "*" before the main program and "#" before a desktop icon.
void CheckShortcut(const std::string& entry, const PRODUCT& product, const VALUEAT& at) {
  std::vector<std::string> fields = Fields(entry);
  // Four fields at most; fewer are allowed, and only the name and target are required.
  if (fields.size() > 4) {
    at.Error("shortcut '" + entry + "' has " + std::to_string(fields.size()) + " fields; at most four: name;target;arguments;icon");
    return;
  }
  const std::string& name = fields[0];
  // The name may not hold any character Windows forbids in a file name.
  if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
    at.Error("shortcut name '" + name + "' is not a file name");
    return;
  }
  std::string target = fields.size() > 1 ? fields[1] : "";
  // Only one leading marker is removed: in "*#app.exe" the '#' stays part of the target.
  if (!target.empty() && (target[0] == '*' || target[0] == '#')) target.erase(0, 1);
  if (target.empty()) {
    at.Error("shortcut '" + name + "' has no target");
    return;
  }
  // Web addresses are not checked against files.
  if (!IsWebAddress(target)) {
    if (!CheckRelativePath(target, "target", at)) return;
    // A folder known from the archives is accepted as a target as well as a file.
    if (!IsInstalled(target, product) && product.Folders.count(NameKey(target)) == 0) {
      at.Error("target '" + target + "' of shortcut '" + name + "' names no member or file" +
               DidYouMean(NameKey(target), InstalledNames(product)));
      return;
    }
  }
  // The arguments field is never examined; the icon field is optional.
  if (fields.size() < 4 || fields[3].empty()) return;
  const std::string& icon = fields[3];
  // The icon may end in ":index": "app.exe:2" checks the file "app.exe" with index 2, and without
  // a colon substr(0, npos) takes the whole field.
  size_t colon = icon.find(':');
  if (colon != std::string::npos && !AllDigits(icon, colon + 1)) {
    at.Error("icon '" + icon + "' of shortcut '" + name + "': the index after ':' is not a number");
    return;
  }
  CheckInstalledFile(icon.substr(0, colon), "icon file", product, at);
}

void CheckShortcuts(const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  int mainPrograms = 0;
  for (const std::string& entry : ListEntries(value)) {
    std::vector<std::string> fields = Fields(entry);
    // Counted on the raw target, before CheckShortcut strips the '*'.
    if (fields.size() > 1 && !fields[1].empty() && fields[1][0] == '*') ++mainPrograms;
    // Every entry is still checked whatever the count, so the warning comes after all of their
    // findings.
    CheckShortcut(entry, product, at);
  }
  if (mainPrograms > 1) at.Warning("more than one target marked '*' as the main program; the desktop icon goes to the last");
}

void CheckMailAndServer(const std::string& value, const VALUEAT& at) {
  std::vector<std::string> fields = Fields(value);
  // An empty value also ends up here, as one field, and gets only the warning.
  if (fields.size() < 2) {
    at.Warning("no ';' between address and mail server: setup records no feedback address");
    return;
  }
  // Fields after the second are ignored.
  if (fields[0].find('@') == std::string::npos) at.Error("'" + fields[0] + "' is not a mail address");
  if (fields[1].empty()) at.Error("no mail server after ';'");
}

}  // namespace

// Empty entries are dropped: "a||b|" gives "a" and "b", and "" gives none.
std::vector<std::string> ListEntries(const std::string& list) {
  std::vector<std::string> entries;
  size_t begin = 0;
  // The condition begin <= size lets the last entry, which has no '|' after it, be taken.
  while (begin <= list.size()) {
    size_t bar = list.find('|', begin);
    if (bar == std::string::npos) bar = list.size();
    if (bar > begin) entries.push_back(list.substr(begin, bar - begin));
    begin = bar + 1;
  }
  return entries;
}

std::string NearestName(const std::string& name, const std::set<std::string>& names) {
  std::string best;
  size_t bestDistance = 0;
  // The set is sorted, so on equal distances the first candidate in that order is kept.
  for (const std::string& candidate : names) {
    // Distances are measured on NameKey forms, so case and slash direction cost nothing.
    size_t d = EditDistance(name, candidate);
    if (best.empty() || d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  // NearEnough measures against name's own length: 8 letters allow 2 edits, 20 letters allow 5.
  return !best.empty() && NearEnough(name, bestDistance) ? best : "";
}

void CheckValue(VALUEKIND kind, const std::string& value, const PRODUCT& product, const VALUEAT& at) {
  switch (kind) {
    // Free text, kGroupName and kInstalledFile are allowed to be empty, and so is kUrl; all other
    // kinds check empty values too.
    case VALUEKIND::kText: return;
    case VALUEKIND::kLine:
      if (value.find('\n') != std::string::npos) at.Warning("setup shows the first line only");
      return;
    case VALUEKIND::kNumber: return CheckNumber(value, at);
    case VALUEKIND::kVersion: return CheckVersion(value, at);
    case VALUEKIND::kInstallPath: return CheckInstallPath(value, at);
    case VALUEKIND::kGroupName:
      if (!value.empty()) CheckRelativePath(value, "program group", at);
      return;
    case VALUEKIND::kAdvertFile: return CheckAdvertFileName(value, product, at);
    case VALUEKIND::kMemberList: return CheckMemberList(value, product, at);
    case VALUEKIND::kShippedList: return CheckShippedList(value, product, at);
    case VALUEKIND::kInstalledList: return CheckInstalledList(value, product, at);
    case VALUEKIND::kInstalledFile:
      if (!value.empty()) CheckInstalledFile(value, "file", product, at);
      return;
    case VALUEKIND::kShortcuts: return CheckShortcuts(value, product, at);
    case VALUEKIND::kMailAndServer: return CheckMailAndServer(value, at);
    case VALUEKIND::kSetupIcon: return CheckSetupIcon(value, product, at);
    case VALUEKIND::kUrl:
      if (!value.empty() && !IsWebAddress(value)) at.Error("'" + value + "' is not a web address (http:// or https://)");
      return;
  }
}

}  // namespace SETUPBUILD
