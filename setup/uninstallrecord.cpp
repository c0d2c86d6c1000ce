#include "setup/uninstallrecord.h"

#include <cstdint>
#include <cstring>

namespace {

// A value of cfg, or the empty text when it is missing.
STRING Text(STRINGARRAY& cfg, const char* key) {
  STRING value = cfg.Value(key);
  return value.Buffer != nullptr ? value : STRING("");
}

void Put(UNINSTALLRECORD& record, const char* name, const STRING& value) {
  record.Values[record.Count] = RECORDVALUE{name, value, false, 0};
  ++record.Count;
}

void PutNumber(UNINSTALLRECORD& record, const char* name, std::uint32_t number) {
  record.Values[record.Count] = RECORDVALUE{name, STRING(""), true, number};
  ++record.Count;
}

// KiB, rounded up, at most what a DWORD holds.
std::uint32_t KiB(std::uint64_t bytes) {
  std::uint64_t kib = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
  return kib > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(kib);
}

// "2026-12-11" as "20261211".
STRING CompactDate(const STRING& date) {
  STRING compact = date.Buffer != nullptr ? date : STRING("");
  compact.Replace("-", "");
  return compact;
}

}  // namespace

UNINSTALLRECORD MakeUninstallRecord(STRINGARRAY& cfg, const STRING& installDir, const STRING& installedFiles,
                                   const INSTALLFACTS& facts) {
  UNINSTALLRECORD record{};
  STRING appName = Text(cfg, "AppName");
  STRING version = Text(cfg, "AppVersion");
  STRING displayName = cfg.Value("StartmenuName");
  if (displayName.Buffer == nullptr) displayName = appName;

  Put(record, "DisplayName", displayName);
  Put(record, "DisplayVersion", version);
  Put(record, "DisplayIcon", installDir || "\\" || cfg.Value("UninstallIcon"));
  Put(record, "Publisher", UNINSTALL_PUBLISHER);
  Put(record, "URLInfoAbout", UNINSTALL_URLINFOABOUT);
  Put(record, "AppName", appName);
  Put(record, "Version", version);
  STRING uninstall = "\"" || installDir || "\\Setup.exe\" -remove \"" || Text(cfg, "IniKey") || "\"";
  Put(record, "UninstallString", uninstall);
  Put(record, "UninstallFiles", installedFiles);
  Put(record, "UninstallPath", installDir);
  Put(record, "UninstallProtect", Text(cfg, "ProtectedFiles"));
  const STRING& email = cfg.Value("UninstallEmail");
  if (email.Buffer != nullptr && std::strchr(email.Buffer, ';') != nullptr) Put(record, "UninstallEmail", email);
  Put(record, "QuietUninstallString", uninstall || " /SILENT");
  Put(record, "InstallLocation", installDir);
  Put(record, "InstallDate", CompactDate(facts.Date));
  PutNumber(record, "EstimatedSize", KiB(facts.InstalledBytes));
  PutNumber(record, "NoModify", 1);
  PutNumber(record, "NoRepair", 1);
  return record;
}
