/*
 * Defines the uninstaller's shared values with their starting contents, plus two helpers that read
 * the record: one tells whether UninstallPath is non-blank, the other picks the name to show.
 */
#include "setup/uninstall/uninstallstate.h"

STRING ProductKey("");
STRING UninstallPath("");
STRING AppName("");
STRING RemoveAll("0");
STRING FeedbackSent("0");

namespace SETUP {

DYNARRAY HeldFiles;
bool RemovalCarriedOut = false;
REMOVALOUTCOME RemovalOutcome;

bool RecordSaysInstalled(const STRING& uninstallPath) {
  if (uninstallPath.Buffer == nullptr) return false;
  // Only spaces and tabs count as blank: "  \t" means not installed, while " C:\x" means
  // installed.
  for (int i = 0; i < uninstallPath.StrLen; ++i)
    if (uninstallPath.Buffer[i] != ' ' && uninstallPath.Buffer[i] != '\t') return true;
  return false;
}

STRING ProductNameOf(const STRING& appName, const STRING& productKey) {
  return appName.Buffer != nullptr && appName.StrLen > 0 ? appName : productKey;
}

}  // namespace SETUP
