// The keys setup reads from setup.cfg and from the advertising file, with
// the form of their values: the one table setupbuild checks against. A test
// compares it with the keys the program's own code reads, so that the two
// cannot drift apart.
#pragma once

#include <string>

namespace SETUPBUILD {

enum class VALUEKIND {
  kText,           // any text
  kLine,           // text of which setup shows the first line only
  kNumber,         // decimal digits, read as atol reads them
  kVersion,        // levels separated by "." ("2.1", "10.0.3b")
  kInstallPath,    // relative to Program Files, or "*" and a full path
  kGroupName,      // a folder (or folders) under the Start menu's Programs
  kAdvertFile,     // a file of the distribution folder, a key=value file
  kMemberList,     // "|"-entries whose first field names an archive member (ProtectedFiles, AskOverwrite)
  kShippedList,    // "|"-entries naming files of the distribution folder (CopyToDest)
  kInstalledList,  // "|"-entries naming installed files (DeleteAfterExtract)
  kInstalledFile,  // one installed file (UninstallIcon)
  kShortcuts,      // StartmenuOpts entries: name;target;arguments;icon
  kMailAndServer,  // address;server (UninstallEmail)
  kSetupIcon,      // the number of one of setup.exe's icons (IdIcon)
  kUrl,            // http:// or https:// address
};

enum class NEED {
  kOptional,
  kWanted,    // missing: a warning, setup works on without it
  kRequired,  // missing: an error
};

struct KNOWNKEY {
  const char* Name;
  VALUEKIND Kind;
  NEED Need;
  const char* WhenMissing;  // what setup does without it, for the finding
};

struct KEYTABLE {
  const KNOWNKEY* Keys;
  int Count;
};

extern const KEYTABLE kSetupCfgKeys;
extern const KEYTABLE kAdvertKeys;

// The known key of that name, case ignored; null when there is none.
const KNOWNKEY* FindKey(const KEYTABLE& table, const std::string& name);

// The known key nearest to name (by edits, case ignored) when it is near
// enough to be the one meant; null otherwise.
const KNOWNKEY* NearestKey(const KEYTABLE& table, const std::string& name);

// The suffixes of the language-suffixed keys, in kLanguageNames' order.
extern const char* const kLanguageSuffixes[4];

}  // namespace SETUPBUILD
