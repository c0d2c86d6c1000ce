#include "setup/holders/restartpending.h"

#include <cstdint>
#include <vector>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/registry.h"
#include "osys/registryvalues.h"
#include "setup/holders/holders.h"
#include "setup/holders/pendingrenames.h"
#include "setup/journal/journal.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

constexpr int Machine = static_cast<int>(REGISTRY::LocalMachine);
constexpr const char* RunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr std::uint32_t DwordType = 4;     // REG_DWORD
constexpr std::uint32_t MultiTextType = 7;  // REG_MULTI_SZ

bool Journaled(JOURNAL* journal, const char* key, const char* name) {
  return journal == nullptr || journal->BeforeValue(Machine, key, name);
}

bool WriteJournaled(JOURNAL* journal, const char* key, const char* name, std::uint32_t type, const STRING& data) {
  return Journaled(journal, key, name) && OSYS::Registry::WriteValue(Machine, key, name, type, data);
}

// A value an earlier run left is journaled and deleted; one that is not
// there is left so (deleting it would make its key).
bool DeleteJournaled(JOURNAL* journal, const char* key, const char* name) {
  std::uint32_t type = 0;
  STRING data;
  if (!OSYS::Registry::ReadValue(Machine, key, name, &type, &data)) return true;
  return Journaled(journal, key, name) && OSYS::Registry::RemoveValue(Machine, key, name);
}

// One RunOnce value per product; a "\" in the key stays out of the name.
STRING RunOnceNameOf(const STRING& productKey) {
  STRING name = STRING("KorvexRestartPending.") || productKey;
  for (int i = 0; i < name.StrLen; ++i)
    if (name.Buffer[i] == '\\') name.Buffer[i] = '_';
  return name;
}

// The system's reg.exe, by the system folder's full path (never a program
// a search or a user could choose), deleting the record's value; a null
// string when the key cannot stand quoted in a command line.
STRING ClearingCommand(const STRING& productKey) {
  STRING system = OSYS::SystemFolder();
  bool quotable = productKey.StrLen > 0 && productKey.Buffer[productKey.StrLen - 1] != '\\';
  for (int i = 0; quotable && i < productKey.StrLen; ++i) quotable = productKey.Buffer[i] != '"';
  if (system.Buffer == nullptr || !quotable) return STRING();
  return STRING("\"") || system || "\\reg.exe\" delete \"HKLM\\" || UNINSTALL_KEY_PREFIX || productKey || "\" /v " ||
         RestartPendingValueName || " /f";
}

STRING DwordOne() {
  const char one[4] = {1, 0, 0, 0};
  STRING data;
  data.Make(4, one);
  return data;
}

// A registry text value's bytes: the text and its null.
STRING TextValue(const STRING& text) {
  STRING data = text;
  data.Append("", 1);
  return data;
}

}  // namespace

bool MarkRestartPending(const STRING& productKey, JOURNAL* journal) {
  if (productKey.Buffer == nullptr || productKey.StrLen == 0) return true;
  STRING record = REGISTRY::KeyPath(productKey.Buffer, UNINSTALL_KEY_PREFIX);
  // An earlier run's restart no longer pends for this product: its changes
  // were taken back before this copy (TakeBackPendingRestart).
  if (FilesAtRestart == 0) return ForgetRestartPending(productKey, journal);
  STRING command = ClearingCommand(productKey);
  if (command.Buffer == nullptr) {
    // A value nothing would ever delete would say "restart" for good.
    LogPrintf("SETUP::RestartPending %s: no command can clear its record's value; not marked\n", productKey.Buffer);
    return true;
  }
  // The command before the value: the value never stays without it.
  bool marked = WriteJournaled(journal, RunOnceKey, RunOnceNameOf(productKey).Buffer, JournalStringType, TextValue(command)) &&
                WriteJournaled(journal, record.Buffer, RestartPendingValueName, DwordType, DwordOne());
  LogPrintf("SETUP::RestartPending %s %s\n", productKey.Buffer, marked ? "marked in the record until the next start"
                                                                        : "could not be marked");
  return marked;
}

bool ForgetRestartPending(const STRING& productKey, JOURNAL* journal) {
  if (productKey.Buffer == nullptr || productKey.StrLen == 0) return true;
  STRING record = REGISTRY::KeyPath(productKey.Buffer, UNINSTALL_KEY_PREFIX);
  return DeleteJournaled(journal, record.Buffer, RestartPendingValueName) &&
         DeleteJournaled(journal, RunOnceKey, RunOnceNameOf(productKey).Buffer);
}

bool TakeBackPendingRestart(const STRING& folder, JOURNAL* journal, STRING* failed) {
  std::uint32_t type = 0;
  STRING bytes;
  if (!OSYS::Registry::ReadValue(Machine, PendingRenamesKey, PendingRenamesValue, &type, &bytes)) return true;
  std::vector<PENDINGRENAME> pairs;
  if (type != MultiTextType || !ParsePendingRenames(bytes, &pairs)) {
    LogPrintf("SETUP::TakeBackPendingRestart the system's list is not one of pairs: left as it is\n");
    return true;
  }
  std::vector<PENDINGRENAME> kept;
  std::vector<STRING> staged;
  for (const PENDINGRENAME& pair : pairs) {
    if (!IsOurPendingChangeIn(pair, folder)) {
      kept.push_back(pair);
      continue;
    }
    LogPrintf("SETUP::TakeBackPendingRestart %s taken back\n", pair.From.Buffer);
    if (pair.To.StrLen > 0) staged.push_back(PendingRenamePath(pair.From));
  }
  if (kept.size() == pairs.size()) return true;
  bool listed = kept.empty() ? Journaled(journal, PendingRenamesKey, PendingRenamesValue) &&
                                   OSYS::Registry::RemoveValue(Machine, PendingRenamesKey, PendingRenamesValue)
                             : WriteJournaled(journal, PendingRenamesKey, PendingRenamesValue, MultiTextType,
                                              PendingRenamesBytes(kept));
  if (!listed) {
    LogPrintf("SETUP::TakeBackPendingRestart the system's list could not be changed\n");
    *failed = STRING(PendingRenamesValue);
    return false;
  }
  // The staged files: into the journal's backups, or deleted without one.
  for (const STRING& file : staged) {
    if (!OSYS::File::Exists(file.Buffer)) continue;
    bool gone = journal != nullptr ? journal->BeforeFile(file.Buffer) : OSYS::File::RemoveFile(file.Buffer);
    if (!gone || OSYS::File::Exists(file.Buffer)) {
      LogPrintf("SETUP::TakeBackPendingRestart %s could not be deleted\n", file.Buffer);
      *failed = file;
      return false;
    }
  }
  return true;
}

}  // namespace SETUP
