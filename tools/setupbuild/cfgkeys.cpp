/*
 * Holds the tables of keys setup reads from setup.cfg and from the advertising file, each with its
 * value kind, how much it is needed and what its absence costs, plus the four language suffixes.
 * FindKey and NearestKey search a table linearly: the first by SameName, the second by smallest
 * edit distance, for hints about unknown keys.
 */
#include "tools/setupbuild/cfgkeys.h"

#include <iterator>

#include "tools/setupbuild/names.h"

namespace SETUPBUILD {

namespace {

// Three keys are kRequired and IniKey is kWanted; only these carry a WhenMissing text, which
// CheckFile appends to its finding.
const KNOWNKEY SetupCfgKeys[] = {
    {"AppName", VALUEKIND::kText, NEED::kRequired, "the product has no name in the wizard and the uninstall record"},
    {"AppVersion", VALUEKIND::kVersion, NEED::kRequired, "the product's title reads '<NULL>' and no update can be told from a reinstall"},
    {"IniKey", VALUEKIND::kText, NEED::kWanted, "no uninstall record is written: the product cannot be removed"},
    {"InstallPath", VALUEKIND::kInstallPath, NEED::kRequired, "the product is installed into Program Files itself"},
    {"WelcomeMsg", VALUEKIND::kLine, NEED::kOptional, ""},
    {"WelcomeWarning", VALUEKIND::kText, NEED::kOptional, ""},
    {"IdIcon", VALUEKIND::kSetupIcon, NEED::kOptional, ""},
    {"Advertise", VALUEKIND::kAdvertFile, NEED::kOptional, ""},
    {"AskOverwrite", VALUEKIND::kMemberList, NEED::kOptional, ""},
    {"ProtectedFiles", VALUEKIND::kMemberList, NEED::kOptional, ""},
    {"CopyToDest", VALUEKIND::kShippedList, NEED::kOptional, ""},
    {"UninstallIcon", VALUEKIND::kInstalledFile, NEED::kOptional, ""},
    {"UninstallEmail", VALUEKIND::kMailAndServer, NEED::kOptional, ""},
    {"NoCopyComplete", VALUEKIND::kNumber, NEED::kOptional, ""},
    {"StartmenuName", VALUEKIND::kGroupName, NEED::kOptional, ""},
    {"StartmenuOpts", VALUEKIND::kShortcuts, NEED::kOptional, ""},
    {"DesktopIcon", VALUEKIND::kNumber, NEED::kOptional, ""},
    {"StartmenuUninstall", VALUEKIND::kNumber, NEED::kOptional, ""},
    {"FinishMsg", VALUEKIND::kText, NEED::kOptional, ""},
    {"DeleteAfterExtract", VALUEKIND::kInstalledList, NEED::kOptional, ""},
    {"NoFinalPopup", VALUEKIND::kNumber, NEED::kOptional, ""},
};

const KNOWNKEY AdvertKeys[] = {
    {"Url", VALUEKIND::kUrl, NEED::kOptional, ""},
    {"Teaser1", VALUEKIND::kText, NEED::kOptional, ""},
    {"Teaser2", VALUEKIND::kText, NEED::kOptional, ""},
    {"Product", VALUEKIND::kText, NEED::kOptional, ""},
    {"Description", VALUEKIND::kText, NEED::kOptional, ""},
};

}  // namespace

// std::size keeps Count in step with the array.
const KEYTABLE kSetupCfgKeys{SetupCfgKeys, static_cast<int>(std::size(SetupCfgKeys))};
const KEYTABLE kAdvertKeys{AdvertKeys, static_cast<int>(std::size(AdvertKeys))};

// The index of a suffix is the language index cfgcheck.cpp uses for LanguageHasOwn and its other
// language arrays.
const char* const kLanguageSuffixes[4] = {".ENG", ".GER", ".FRE", ".HUN"};

const KNOWNKEY* FindKey(const KEYTABLE& table, const std::string& name) {
  for (int i = 0; i < table.Count; ++i)
    if (SameName(table.Keys[i].Name, name)) return &table.Keys[i];
  return nullptr;
}

// Ties keep the earlier key, since only a strictly smaller distance replaces best. NearEnough
// decides whether the best is close enough to suggest, and an empty table gives null.
const KNOWNKEY* NearestKey(const KEYTABLE& table, const std::string& name) {
  const KNOWNKEY* best = nullptr;
  size_t bestDistance = 0;
  for (int i = 0; i < table.Count; ++i) {
    size_t d = EditDistance(name, table.Keys[i].Name);
    if (best == nullptr || d < bestDistance) {
      best = &table.Keys[i];
      bestDistance = d;
    }
  }
  return best != nullptr && NearEnough(name, bestDistance) ? best : nullptr;
}

}  // namespace SETUPBUILD
