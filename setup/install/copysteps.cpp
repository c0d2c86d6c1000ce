#include "setup/install/copysteps.h"

#include "foundation/dynarray.h"
#include "foundation/log.h"
#include "foundation/texttools.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "setup/holders/restartpending.h"
#include "setup/install/installstate.h"
#include "setup/journal/installjournal.h"
#include "setup/setupcfg.h"
#include "setup/uninstallrecord.h"
#include "setup/uninstallrecord_open.h"

namespace SETUP {

namespace {

STRING LastErrorText() { return OSYS::ErrorText(OSYS::ERRORTEXT_LAST); }

// The bytes of the listed files as they lie in InstallDir (a kept file
// counts with its own size; folders and files that are not there count 0).
std::uint64_t InstalledBytes(const STRING& list) {
  std::uint64_t total = 0;
  DYNARRAY entries = ListEntries(list);
  for (int i = 0; i < entries.Count(); ++i) {
    STRING entry = *entries.ItemAt(i);
    if (entry.Buffer[entry.StrLen - 1] == '/') continue;
    entry.Replace("/", "\\");
    // Asked by name, not by a directory search: one call per file, where
    // a search opens and closes the folder each time.
    OSYS::File::STATUS status;
    if (OSYS::File::Status((InstallDir || "\\" || entry).Buffer, &status) &&
        (status.Attributes & OSYS::File::AttrDirectory) == 0)
      total += static_cast<std::uint64_t>(status.Size);
  }
  return total;
}

}  // namespace

void CopyFilesToDest(INSTALLEDFILES& files) {
  DYNARRAY entries = ListEntries(SetupCfg.Value("CopyToDest"));
  for (int i = 0; i < entries.Count(); ++i) {
    const STRING& entry = *entries.ItemAt(i);
    STRING target = InstallDir || "\\" || entry;
    if (!JournalFile(target.Buffer))
      LogPrintf("SETUP::CopyWorker CopyToDest %s: not journaled, not copied: %s\n", entry.Buffer, LastErrorText().Buffer);
    else if (!OSYS::File::CopyFileTo(entry.Buffer, target.Buffer, false))
      LogPrintf("SETUP::CopyWorker CopyToDest %s: %s\n", entry.Buffer, LastErrorText().Buffer);
    files.AddCopied(entry.Buffer);
  }
}

bool WriteUninstallRecord(const INSTALLEDFILES& files) {
  // An empty IniKey is none: its values would land in the Uninstall key
  // itself, and every later install would take the product for installed.
  const STRING& key = SetupCfg.Value("IniKey");
  if (key.Buffer == nullptr || key.StrLen == 0) return true;
  INSTALLFACTS facts{InstalledBytes(files.Text()), OSYS::DateISO()};
  UNINSTALLRECORD values = MakeUninstallRecord(SetupCfg, InstallDir, files.Text(), facts);
  // Every value the record may change is journaled before the key is even
  // opened (opening makes it), UninstallEmail too, which may be deleted.
  const STRING path = REGISTRY::KeyPath(key.Buffer, UNINSTALL_KEY_PREFIX);
  bool journaled = JournalValue(REGISTRY::LocalMachine, path.Buffer, "UninstallEmail");
  for (int i = 0; i < values.Count && journaled; ++i)
    journaled = JournalValue(REGISTRY::LocalMachine, path.Buffer, values.Values[i].Name);
  if (!journaled) {
    LogPrintf("SETUP::CopyWorker uninstall record: not journaled: %s\n", LastErrorText().Buffer);
    return false;
  }
  UNINSTALLRECORDKEY record;
  bool complete = true;
  bool writesEmail = false;
  for (int i = 0; i < values.Count; ++i) {
    const RECORDVALUE& value = values.Values[i];
    writesEmail = writesEmail || StrICmp(value.Name, "UninstallEmail") == 0;
    if (value.IsNumber ? record.WriteNumber(value.Name, value.Number) : record.Write(value.Name, value.Value.Buffer))
      continue;
    LogPrintf("SETUP::CopyWorker uninstall record: %s not written\n", value.Name);
    complete = false;
  }
  // An earlier install's address must not receive this one's feedback.
  if (!writesEmail) record.DeleteValue("UninstallEmail");
  record.Close();
  // Files left to the next start: the record says so until then.
  return MarkRestartPending(key, InstallJournal()) && complete;
}

void DeleteAfterExtract() {
  DYNARRAY entries = ListEntries(SetupCfg.Value("DeleteAfterExtract"));
  for (int i = 0; i < entries.Count(); ++i) {
    STRING file = InstallDir || "\\" || *entries.ItemAt(i);
    // With a run's journal open the file is moved aside into its backups
    // (taken back by a rollback, deleted by the commit); nothing is left
    // to delete then.
    if (!JournalFile(file.Buffer)) {
      LogPrintf("SETUP::InstallDriver DeleteAfterExtract %s kept: not journaled\n", file.Buffer);
      continue;
    }
    if (OSYS::File::RemoveFile(file.Buffer)) continue;
    STRING why = LastErrorText();
    if (OSYS::File::Exists(file.Buffer))
      LogPrintf("SETUP::InstallDriver DeleteAfterExtract %s: %s\n", file.Buffer, why.Buffer);
  }
}

}  // namespace SETUP
