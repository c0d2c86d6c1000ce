// The removal carried out on the system.
#include "setup/uninstall/removal.h"

#include "foundation/log.h"
#include "osys/filesystem.h"
#include "osys/osys.h"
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
    return OSYS::RemoveInside(within, path, false, followWithin) || !OSYS::FileExists(path);
  }
  void RemoveFolder(const char* path, const char* within, bool followWithin) override {
    OSYS::RemoveInside(within, path, true, followWithin);
  }
  bool DeleteTree(const char* path) override {
    OSYS::DeleteTree(path, "*.*", true);
    return !OSYS::FileExists(path);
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

// The door for the files the first pass held: the system may keep an
// executable a moment after its process ended (a virus scanner reading the
// closed file, say), so a file that stays is tried again for a while.
class PATIENTDOOR : public SYSTEMDOOR {
 public:
  PATIENTDOOR() : SYSTEMDOOR(nullptr, nullptr) {}
  bool RemoveFile(const char* path, const char* within, bool followWithin) override {
    for (int attempt = 1; attempt < HeldFileAttempts; ++attempt) {
      if (SYSTEMDOOR::RemoveFile(path, within, followWithin)) return true;
      OSYS::Sleep(HeldFilePauseMs);
    }
    return SYSTEMDOOR::RemoveFile(path, within, followWithin);
  }

 private:
  static constexpr int HeldFileAttempts = 20;
  static constexpr std::uint32_t HeldFilePauseMs = 100;
};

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
  facts.StartmenuIsFolder = facts.UninstallStartmenu.Buffer != nullptr && OSYS::IsDirectory(facts.UninstallStartmenu.Buffer);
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

int RemoveWhatWasHeld(const REMOVALOUTCOME& outcome) {
  if (outcome.Deferred.empty()) return 0;
  PATIENTDOOR door;
  int left = CarryOutRemoval(outcome.Deferred, door).FilesLeft;
  LogPrintf("SETUP::RemoveProduct after the first pass: %d left\n", left);
  return left;
}

}  // namespace SETUP
