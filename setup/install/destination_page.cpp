// Step 3, the destination folder: typed (at most 64 characters) or chosen
// with the folder browser; fixed when a version is installed already. The
// folder is kept without a trailing "\", so a drive root "C:\" becomes "C:".
// A folder under which the product's longest file name would not fit a
// path is refused with a message, and the page stays.
#include <windows.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "resources/langstrings.h"
#include "setup/install/destinationcheck.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/installwork.h"
#include "setup/setupcfg.h"
#include "ui/handlers.h"
#include "unzip/unzipper.h"

namespace SETUP {

namespace {

constexpr int DESTINATION_MAXLENGTH = 64;
STRING BrowseTitle;

}  // namespace

namespace {

// Within the longest path the engine writes (past MAX_PATH: the file layer
// takes long paths in the system's long form).
bool ProductFitsUnder(const STRING& folder) {
  std::size_t longest = UnzipLongestName("setup.fil");
  std::size_t custom = UnzipLongestName("custom.fil");
  if (custom > longest) longest = custom;
  std::size_t length = static_cast<std::size_t>(folder.StrLen);
  if (length > 0 && folder.Buffer[length - 1] == '\\') --length;
  if (longest == 0 || length + 1 + longest <= static_cast<std::size_t>(kUnzipPathMax)) return true;
  LogPrintf("SETUP::DestinationPage %s: %u + %u characters do not fit a path\n", folder.Buffer,
            static_cast<unsigned>(length), static_cast<unsigned>(longest));
  STRING text = SETUPCFG::WithProgramAndFile(LanguageString(LANGSTR::DestinationTooLong), folder.Buffer);
  OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
  return false;
}

}  // namespace

bool DestinationAccepted(const STRING& folder) {
  if (!IsFullLocalPath(folder)) {
    LogPrintf("SETUP::DestinationPage %s: not a full local path\n", NullGuard(folder.Buffer, nullptr));
    STRING text = SETUPCFG::WithProgramAndFile(LanguageString(LANGSTR::DestinationNotLocal), NullGuard(folder.Buffer, nullptr));
    OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
    return false;
  }
  return ProductFitsUnder(folder);
}

void SettleInstallDir() {
  if (InstallDir.StrLen > 0 && InstallDir.Buffer[InstallDir.StrLen - 1] == '\\') InstallDir.CutRight(1);
}

int DestinationPage(SETUPDIALOG* frame, DATADIALOG* page) {
  BrowseTitle = LanguageString(LANGSTR::DestinationTitle) || "|*";
  page->AddField(new TEXTFIELD(IDC_DESTINATION_FOLDER, &InstallDir, DESTINATION_MAXLENGTH));
  page->AddField(new ACTIONFIELD(IDC_DESTINATION_BROWSE, &BrowseTitle, BrowseFolderHandler, IDC_DESTINATION_FOLDER));
  if (StrAtoi(InstallMode.Buffer) > 0) {
    EnableWindow(GetDlgItem(page->Hwnd(), IDC_DESTINATION_FOLDER), FALSE);
    EnableWindow(GetDlgItem(page->Hwnd(), IDC_DESTINATION_BROWSE), FALSE);
  }
  int result = frame->Run();
  while (result == IDC_SETUP_NEXT && !DestinationAccepted(InstallDir)) result = frame->Run();
  SettleInstallDir();
  return result;
}

}  // namespace SETUP
