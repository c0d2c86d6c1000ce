// The removal carried out on the system.
#include "setup/uninstall/removal.h"

#include <utility>

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathcheck.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/registry.h"
#include "osys/tree.h"
#include "setup/hooks.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

namespace {

// Every operation through OSYS and REGISTRY; the hooks through their
// process-wide pointers, tested for null first.
class SYSTEMDOOR : public REMOVALDOOR {
 public:
  SYSTEMDOOR(HWND frame, HWND progress) : Frame(frame), Progress(progress) {}
  void SetupHook(int code, const char* path) override {
    if (fpSetupHook != nullptr) fpSetupHook(code, path);
  }
  void NotifyEnd() override {
    if (fpNewSetupHook != nullptr) fpNewSetupHook(9, 0, Frame, Progress, nullptr, 0);
  }
  bool RemoveFile(const char* path, const char* within, bool followWithin) override {
    return OSYS::RemoveInside(within, path, false, followWithin) || !OSYS::File::Exists(path);
  }
  void RemoveFolder(const char* path, const char* within, bool followWithin) override {
    OSYS::RemoveInside(within, path, true, followWithin);
  }
  bool DeleteTree(const char* path) override {
    OSYS::DeleteTree(path, "*.*", true);
    return !OSYS::File::Exists(path);
  }
  void DeleteKey(std::intptr_t root, const char* parent, const char* name) override {
    REGISTRY key(nullptr, parent, root);
    key.DeleteTree(name);
  }
  void ClearAutostart(const char* name) override { OSYS::SetAutostart(name, nullptr); }

 private:
  HWND Frame;
  HWND Progress;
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
  SYSTEMDOOR door(frame, progress);
  REMOVALOUTCOME outcome = CarryOutRemoval(MakeRemovalPlan(ReadRemovalFacts(productKey, uninstallPath, removeAll)), door, held);
  LogPrintf("SETUP::RemoveProduct %d left, %d put off\n", outcome.FilesLeft, static_cast<int>(outcome.Deferred.size()));
  return outcome;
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
