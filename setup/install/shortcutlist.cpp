/*
 * Builds the "|"-separated shortcut entries by STRING tokens and concatenation; each function
 * returns a new STRING and leaves its const input untouched, while AppendEntry grows the caller's
 * list in place.
 */
#include "setup/install/shortcutlist.h"

STRING DesktopEntry(const STRING& startmenuOpts) {
  STRING desktop;
  for (int i = 0;; ++i) {
    STRING entry = startmenuOpts.Token(i, "|");
    if (entry.Buffer == nullptr) break;
    STRING target = entry.Token(1, ";", TOKEN_NONULL);
    if (target.StrLen == 0 || target.Buffer[0] != '*') continue;
    // Each marked entry overwrites desktop, e.g. "Tessel;*tessel.exe;/x" gives
    // "Tessel;#tessel.exe;/x".
    desktop = entry.Token(0, ";", TOKEN_NONULL) || ";#" || target.Mid(1) || ";" ||
              entry.Token(2, ";", TOKEN_NONULL);
  }
  return desktop;
}

STRING UninstallEntry(const STRING& nameText, const char* appName, const char* iniKey) {
  STRING name = nameText;
  name.Replace("$PROGRAM", appName != nullptr ? appName : "");
  return name || ";setup.exe;-remove " || (iniKey != nullptr ? iniKey : "") || ";setup.exe:1";
}

void AppendEntry(STRING& list, const STRING& entry) {
  // A null list becomes empty first, so the first entry gets no leading "|".
  if (list.Buffer == nullptr) list = STRING("");
  if (list.StrLen > 0) list.Append("|");
  list.Append(entry);
}

STRING RecordedNames(const STRING& names) {
  STRING stripped = names.Buffer != nullptr ? names : STRING("");
  stripped.Strip('B', "|");
  return stripped;
}
