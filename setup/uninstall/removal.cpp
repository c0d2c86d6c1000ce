// The removal carried out on the system.
#include "setup/uninstall/removal.h"

#include <utility>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/registry.h"
#include "osys/registryvalues.h"
#include "osys/tree.h"
#include "resources/langstrings.h"
#include "setup/holders/holders.h"
#include "setup/holders/restartpending.h"
#include "setup/hooks.h"
#include "setup/uninstall/removaljournal.h"
#include "setup/uninstall/uninstallstate.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

constexpr unsigned ErrorNotSameDevice = 17;  // a move to another volume
constexpr const char* AutostartKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

bool IsHeldName(const DYNARRAY& held, const char* path);

// A plain, writable file (no folder, no link) that path reaches through within and
// the names below it, with no link on the way (a link at within's own last
// level only with followWithin): what the file system makes of path is
// within's resolved form followed by those names. Such a file may be moved
// aside by its name; anything else is deleted as before, by one handle that
// follows no link.
bool LiesPlainlyIn(const char* path, const char* within, bool followWithin) {
  // A read-only file stays, as the deletion leaves it.
  std::uint32_t attributes = OSYS::File::GetAttributes(path);
  if (attributes == OSYS::File::AttrInvalid ||
      (attributes & (OSYS::File::AttrDirectory | OSYS::AttrReparsePoint | OSYS::File::AttrReadOnly)) != 0)
    return false;
  STRING normalPath = OSYS::NormalPath(path);
  STRING normalWithin = OSYS::NormalPath(within);
  if (!OSYS::IsSameOrInside(normalPath.Buffer, normalWithin.Buffer) || normalPath.StrLen <= normalWithin.StrLen) return false;
  STRING folder = followWithin ? OSYS::FinalPath(within) : OSYS::ResolvedPath(within);
  // Where the name leads, a link at its last level followed: a file that
  // is a link (one Wine reports with plain attributes) leads elsewhere.
  STRING resolved = OSYS::FinalPath(path);
  if (folder.Buffer == nullptr || resolved.Buffer == nullptr) return false;
  const char* rest = normalPath.Buffer + normalWithin.StrLen;
  while (*rest == '\\') ++rest;
  return OSYS::JoinPath(folder.Buffer, rest) == resolved;
}

// Every operation through OSYS and REGISTRY; the hooks through their
// process-wide pointers, tested for null first. With a journal, what goes
// goes through it first: files are moved into its backups, folders, keys
// and values are written into it before they are removed. A change the
// journal cannot take is not made, and marks the removal for rollback; so
// does the user's No when asked about a file in use (in the wizard; an
// unattended removal leaves the file). Once marked, nothing more changes.
class SYSTEMDOOR : public REMOVALDOOR {
 public:
  SYSTEMDOOR(HWND frame, HWND progress, JOURNAL* journal, const DYNARRAY& held, const DYNARRAY& firstPassFiles)
      : Frame(frame), Progress(progress), Journal(journal), Held(held), FirstPassFiles(firstPassFiles),
        FirstPassLives(firstPassFiles.Count() > 0) {}
  void SetupHook(int code, const char* path) override {
    if (fpSetupHook != nullptr) fpSetupHook(code, path);
  }
  void NotifyEnd() override {
    if (fpNewSetupHook != nullptr) fpNewSetupHook(9, 0, Frame, Progress, nullptr, 0);
  }
  // A file that a program holds, when the user chose to leave it, goes at
  // the next start.
  bool RemoveFile(const char* path, const char* within, bool followWithin) override {
    if (RollBackChosen()) return true;
    // Held by a program the user chose to leave running: it goes at the
    // next start, and the program keeps its file until then.
    // The first pass itself is no such program: its files go with the rest.
    if (LeaveLockedToRestart && !IsHeldName(FirstPassFiles, path) && IsHeldByAProgram(STRING(path)))
      return RemoveAtNextStart(STRING(path), Journal);
    if (Journal != nullptr && LiesPlainlyIn(path, within, followWithin)) {
      if (Journal->BeforeFile(path) || OSYS::GetLastError() != ErrorNotSameDevice) {
        if (!OSYS::File::Exists(path)) return true;
        LogPrintf("SETUP::Removal %s not moved aside: %s\n", path, OSYS::ErrorText(OSYS::ERRORTEXT_LAST).Buffer);
        if (Frame != nullptr && !UserLeavesFile(path)) {
          LogPrintf("SETUP::Removal the user chose to undo the removal\n");
          UndoChosen = true;
          return true;
        }
        return false;
      }
      // The journal's backups lie on another volume: deleted, as without one.
      LogPrintf("SETUP::Removal %s lies on another volume than the journal: deleted for good\n", path);
    }
    return OSYS::RemoveInside(within, path, false, followWithin) || !OSYS::File::Exists(path);
  }
  void RemoveFolder(const char* path, const char* within, bool followWithin) override {
    if (RollBackChosen()) return;
    if (Journal != nullptr && IsPlainFolder(path) && !Journal->BeforeRemoveFolder(path)) {
      JournalFailed = true;
      return;
    }
    if (!OSYS::RemoveInside(within, path, true, followWithin) && FirstPassLives && IsPlainFolder(path) && IsEmpty(path))
      // The first pass's current folder: it goes once the first pass has ended.
      Later.push_back(REMOVALACTION{REMOVALSTEP::RemoveFolder, STRING(path), STRING(), STRING(), 0, STRING(within),
                                    followWithin});
  }
  bool DeleteTree(const char* path) override {
    if (RollBackChosen()) return true;
    if (Journal != nullptr) MoveTreeAside(path);
    if (OSYS::File::Exists(path) && !RollBackChosen() && !WaitsForFirstPass(path)) OSYS::DeleteTree(path, "*.*", true);
    return !OSYS::File::Exists(path) || WaitsForFirstPass(path);
  }
  void DeleteKey(std::intptr_t root, const char* parent, const char* name) override {
    if (RollBackChosen()) return;
    STRING key = OSYS::JoinPath(parent, name);
    // Opening the parent would make it: a key that is not there is left so.
    if (!OSYS::Registry::KeyExists(static_cast<int>(root), key.Buffer)) return;
    if (Journal != nullptr && !JournalKeyTree(static_cast<int>(root), key)) {
      JournalFailed = true;
      return;
    }
    REGISTRY opened(nullptr, parent, root);
    opened.DeleteTree(name);
  }
  void ClearAutostart(const char* name) override {
    if (RollBackChosen()) return;
    std::uint32_t type = 0;
    STRING data;
    if (!OSYS::Registry::ReadValue(REGISTRY::CurrentUser, AutostartKey, name, &type, &data)) return;
    if (Journal != nullptr && !Journal->BeforeValue(REGISTRY::CurrentUser, AutostartKey, name)) {
      JournalFailed = true;
      return;
    }
    OSYS::SetAutostart(name, nullptr);
  }

  // Emptied folders that the first pass keeps (its current folder) until
  // it ends.
  REMOVALPLAN Later;
  // A change could not be journaled, and was not made.
  bool JournalFailed = false;
  // The user answered No to a file in use: the removal is to be undone.
  bool UndoChosen = false;
  bool RollBackChosen() const { return JournalFailed || UndoChosen; }

 private:
  // Yes: the file in use stays and the removal goes on; No: undone.
  bool UserLeavesFile(const char* path) {
    STRING title = LanguageString(LANGSTR::UninstallCaption);
    title.Replace("Korvex", AppName.Buffer);
    STRING question = LanguageString(LANGSTR::RemovalFileInUse);
    question.Replace("$FILE", path);
    question.Replace("$PROGRAM", AppName.Buffer);
    return OSYS::YesNoBox(Frame, title.Buffer, question.Buffer);
  }

  static bool IsEmpty(const char* folder) {
    DYNARRAY entries;
    return OSYS::ListFiles(folder, "*", &entries, true) == 0;
  }
  bool WaitsForFirstPass(const char* path) const {
    for (const REMOVALACTION& action : Later)
      if (OSYS::IsSameOrInside(action.Path.Buffer, path) && OSYS::IsSameOrInside(path, action.Path.Buffer)) return true;
    return false;
  }

  static bool IsPlainFolder(const char* path) {
    std::uint32_t attributes = OSYS::File::GetAttributes(path);
    return attributes != OSYS::File::AttrInvalid && (attributes & OSYS::File::AttrDirectory) != 0 &&
           (attributes & OSYS::AttrReparsePoint) == 0;
  }

  // Each file of the tree moved aside and each folder journaled and
  // removed, contents before their folder, the tree's root last; the
  // first pass's files stay for it. Links, and what the listing passes over,
  // are left to the deletion that follows.
  void MoveTreeAside(const char* tree) {
    DYNARRAY entries;
    OSYS::ListFiles(tree, "*", &entries, true);
    for (int i = 0; i < entries.Count() && !RollBackChosen(); ++i) {
      const char* entry = entries.ItemAt(i)->Buffer;
      if (IsHeldName(Held, entry)) continue;
      if (OSYS::File::IsDirectory(entry))
        RemoveFolder(entry, tree, false);
      else
        RemoveFile(entry, tree, false);
    }
    RemoveFolder(tree, tree, false);
  }

  // The key, its values and its subkeys written into the journal, so that
  // a rollback makes them again.
  bool JournalKeyTree(int root, const STRING& key) {
    std::vector<STRING> values, subkeys;
    if (!OSYS::Registry::ListKey(root, key.Buffer, &values, &subkeys)) return false;
    if (!Journal->BeforeRemoveKey(root, key.Buffer)) return false;
    for (const STRING& value : values)
      if (!Journal->BeforeValue(root, key.Buffer, value.Buffer)) return false;
    for (const STRING& subkey : subkeys)
      if (!JournalKeyTree(root, OSYS::JoinPath(key.Buffer, subkey.Buffer))) return false;
    return true;
  }

  HWND Frame;
  HWND Progress;
  JOURNAL* Journal;
  const DYNARRAY& Held;
  const DYNARRAY& FirstPassFiles;
  bool FirstPassLives;
};

constexpr int HeldFileAttempts = 20;
constexpr std::uint32_t HeldFilePauseMs = 100;

bool IsHeldName(const DYNARRAY& held, const char* path) {
  for (int i = 0; i < held.Count(); ++i)
    if (OSYS::IsSameOrInside(held.ItemAt(i)->Buffer, path) && OSYS::IsSameOrInside(path, held.ItemAt(i)->Buffer)) return true;
  return false;
}

// A tree whose deletion was put off holds nothing but the held files.
bool HoldsOnlyHeld(const char* tree, const DYNARRAY& held) {
  DYNARRAY files;
  OSYS::ListFiles(tree, "*", &files, true);
  for (int i = 0; i < files.Count(); ++i)
    if (!IsHeldName(held, files.ItemAt(i)->Buffer)) return false;
  return true;
}

bool AlreadyHeld(const std::vector<OSYS::File::HELDFILE>& holds, const OSYS::File::HELDFILE& hold) {
  for (const OSYS::File::HELDFILE& other : holds)
    if (other.Id() == hold.Id()) return true;
  return false;
}

// Deletes the file or folder at path when it is still the one of identity
// id, through a handle opened for it; true when that is done: deleted,
// gone, or another file now (a newer install's), which stays.
bool DeleteIfStill(const STRING& path, const OSYS::File::FILEID& id) {
  OSYS::File::HELDFILE again;
  if (!again.Open(path.Buffer, true)) return !OSYS::File::Exists(path.Buffer);
  if (!(again.Id() == id)) {
    LogPrintf("SETUP::Removal %s is another file now: kept\n", path.Buffer);
    return true;
  }
  return again.Delete();
}

// The removal cannot begin its journal: said in the log and, unless
// unattended, in a box.
void SayNoJournal(HWND frame) {
  STRING title = LanguageString(LANGSTR::UninstallCaption);
  title.Replace("Korvex", AppName.Buffer);
  STRING text = LanguageString(LANGSTR::RemovalJournalNotMade);
  text.Replace("$PROGRAM", AppName.Buffer);
  LogPrintf("SETUP::RemoveProduct stopped before any change: %s\n", text.Buffer);
  OSYS::ErrorBox(frame, title.Buffer, text.Buffer);
}

}  // namespace

REMOVALFACTS ReadRemovalFacts(const STRING& productKey, const STRING& uninstallPath, bool removeAll) {
  REMOVALFACTS facts;
  facts.ProductKey = productKey;
  facts.UninstallPath = uninstallPath;
  facts.RemoveAll = removeAll;
  {
    REGISTRY record(productKey.Buffer, UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine);
    facts.UninstallFiles = record.ReadString("UninstallFiles");
    facts.UninstallStartmenu = record.ReadString("UninstallStartmenu");
    facts.UninstallStartmenuFiles = record.ReadString("UninstallStartmenuFiles");
    facts.UninstallDesktopFiles = record.ReadString("UninstallDesktopFiles");
    facts.UninstallProtect = record.ReadString("UninstallProtect");
  }
  facts.StartmenuIsFolder = facts.UninstallStartmenu.Buffer != nullptr && OSYS::File::IsDirectory(facts.UninstallStartmenu.Buffer);
  facts.DesktopFolder = OSYS::GetWin32SystemPath(8);
  if (removeAll) {
    REGISTRY settings(productKey.Buffer, "Software\\Korvex\\", REGISTRY::CurrentUser);
    facts.ApplicationDataDir = settings.ReadString("ApplicationDataDir");
  }
  facts.Guarded = SystemGuardedFolders();
  return facts;
}

REMOVALOUTCOME RemoveProduct(HWND frame, HWND progress, const STRING& productKey, const STRING& uninstallPath, bool removeAll,
                             const DYNARRAY& held) {
  if (fpNewSetupHook != nullptr) fpNewSetupHook(8, 0, frame, progress, nullptr, removeAll ? 1 : 0);
  LogPrintf("SETUP::RemoveProduct %s from %s, everything: %d\n", NullGuard(productKey.Buffer, "key"),
            NullGuard(uninstallPath.Buffer, "path"), removeAll ? 1 : 0);
  REMOVALPLAN plan = MakeRemovalPlan(ReadRemovalFacts(productKey, uninstallPath, removeAll));
  REMOVALJOURNAL journal;
  if (!journal.Begin(uninstallPath.Buffer)) {
    // What goes could not be put back after a failure or a crash: nothing
    // goes, and the product stays installed as it is.
    SayNoJournal(frame);
    REMOVALOUTCOME untouched;
    untouched.RolledBack = true;
    return untouched;
  }
  // The first pass's files are moved aside with the rest (a running
  // program can be renamed on its volume): the folder goes with the
  // removal, and their backups once the first pass has ended (the journal's
  // clean-up, FinishRemovalCleanUp).
  const DYNARRAY none;
  SYSTEMDOOR door(frame, progress, journal.Journal(), none, held);
  // What an upgrade left to the next start would land in the folder after
  // the removal: taken back, and the record's mark with it.
  STRING pending;
  if (!TakeBackPendingRestart(uninstallPath, journal.Journal(), &pending) ||
      !ForgetRestartPending(productKey, journal.Journal())) {
    LogPrintf("SETUP::RemoveProduct pending changes of the next start not taken back: %s\n", NullGuard(pending.Buffer, "mark"));
    door.JournalFailed = true;
  }
  REMOVALOUTCOME outcome = CarryOutRemoval(plan, door, none);
  STRING record = STRING(UNINSTALL_KEY_PREFIX) || productKey;
  // Half a removal is not left behind: a change the journal could not
  // take, or a record that stays (the product would look installed with
  // its files gone), undoes all of it.
  if (door.RollBackChosen() || OSYS::Registry::KeyExists(REGISTRY::LocalMachine, record.Buffer)) {
    LogPrintf("SETUP::RemoveProduct %s: rolling back\n",
              door.UndoChosen       ? "the user chose to undo it"
              : door.JournalFailed ? "a change could not be journaled"
                                   : "the record could not be deleted");
    journal.RollBack();
    outcome.RolledBack = true;
    outcome.Deferred.clear();
    return outcome;
  }
  journal.Commit();
  outcome.Deferred = door.Later;
  LogPrintf("SETUP::RemoveProduct %d left, %d put off\n", outcome.FilesLeft, static_cast<int>(outcome.Deferred.size()));
  return outcome;
}

void FinishRemovalCleanUp() {
  int unfinished = RecoverAbandonedJournals();
  if (unfinished > 0) LogPrintf("SETUP::Removal %d journal(s) not finished; the next start tries again\n", unfinished);
}

HELDREMOVAL HoldWhatWasHeld(const REMOVALOUTCOME& outcome, const DYNARRAY& held) {
  HELDREMOVAL holds;
  for (const REMOVALACTION& action : outcome.Deferred) {
    const char* path = action.Path.Buffer;
    OSYS::File::HELDFILE hold;
    if (action.Step == REMOVALSTEP::DeleteFile) {
      if (hold.Open(path, false)) {
        holds.Files.push_back(std::move(hold));
      } else if (OSYS::File::Exists(path)) {
        ++holds.Left;
        LogPrintf("SETUP::Removal could not remove %s: it cannot be held, error %u\n", path, OSYS::GetLastError());
      }
      continue;
    }
    if (!OSYS::File::IsDirectory(path)) continue;
    if (action.Step == REMOVALSTEP::DeleteTree && !HoldsOnlyHeld(path, held)) {
      ++holds.Left;
      LogPrintf("SETUP::Removal could not remove %s: more than the first pass's files stay\n", path);
    }
    if (hold.Open(path, false) && !AlreadyHeld(holds.Folders, hold)) holds.Folders.push_back(std::move(hold));
  }
  LogPrintf("SETUP::Removal %d files and %d folders held until the first pass ends, %d left\n",
            static_cast<int>(holds.Files.size()), static_cast<int>(holds.Folders.size()), holds.Left);
  return holds;
}

int RemoveWhatWasHeld(HELDREMOVAL& holds) {
  int left = 0;
  for (OSYS::File::HELDFILE& file : holds.Files) {
    STRING path = file.Path();
    file.Close();
    bool done = DeleteIfStill(path, file.Id());
    for (int attempt = 1; !done && attempt < HeldFileAttempts; ++attempt) {
      OSYS::Sleep(HeldFilePauseMs);
      done = DeleteIfStill(path, file.Id());
    }
    LogPrintf("SETUP::Removal %s %s\n", done ? "delete file" : "could not remove", path.Buffer);
    if (!done) ++left;
  }
  for (OSYS::File::HELDFILE& folder : holds.Folders) {
    STRING path = folder.Path();
    folder.Close();
    bool done = DeleteIfStill(path, folder.Id());
    LogPrintf("SETUP::Removal remove folder %s: %s\n", path.Buffer, done ? "done" : "it stays, not empty");
  }
  LogPrintf("SETUP::RemoveProduct after the first pass: %d left\n", left);
  return left;
}

}  // namespace SETUP
