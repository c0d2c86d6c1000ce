// Step 1, the welcome page: the product title and welcome message in the
// header, the warning of setup.cfg, and the kind of installation, which
// follows from the version the uninstall record names (InstallMode).
#include <windows.h>

#include "foundation/globals.h"
#include "osys/boxes.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/installwork.h"
#include "setup/install/versions.h"
#include "setup/setupcfg.h"
#include "setup/uninstallrecord_open.h"

namespace SETUP {

namespace {

void ShowHeaderIcon(HWND frame, const STRING& idIcon) {
  // The icon id is kept as decimal text and loaded as an integer resource of this module. No id,
  // or no such icon, leaves the header icon as it was.
  if (idIcon.Buffer == nullptr || idIcon.StrLen == 0) return;
  HICON icon = LoadIconA(static_cast<HINSTANCE>(ProgramInstance), MAKEINTRESOURCEA(StrAtoi(idIcon.Buffer)));
  if (icon != nullptr) SendDlgItemMessageA(frame, IDC_SETUP_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

// Only the first line of the welcome message is shown.
STRING FirstLine(const STRING& message) {
  // Carriage returns become line feeds, so both "a\r\nb" and "a\rb" end at "a". A null message
  // gives an empty line.
  STRING text = message.Buffer != nullptr ? message : STRING("");
  text.Replace("\r", "\n");
  int end = text.Pos("\n");
  return end >= 0 ? text.Left(end) : text;
}

}  // namespace

INSTALLKINDS DecideInstallMode() {
  STRING version = SetupCfg.Value("AppVersion");
  STRING installedPath = ReadRecordValue("UninstallPath");
  STRING installedVersion = ReadRecordValue("DisplayVersion");

  // Compared as versions: 1.10 is above 1.9, 2.00 is 2.0.
  bool sameAllowed = true, updateAllowed = true;
  // Installed means the uninstall record names an UninstallPath. DisplayVersion alone decides
  // nothing.
  bool installed = installedPath.Buffer != nullptr;
  if (installed) {
    // If the installed version is older, update is preselected ("2") and the same-version option
    // is disabled. If they are equal, same is preselected ("1") and update is disabled. If the
    // installed version is newer, InstallMode is left untouched and both stay enabled.
    int order = CompareVersions(installedVersion.Buffer, version.Buffer);
    if (order < 0) {
      InstallMode = STRING("2");
      sameAllowed = false;
    } else if (order == 0) {
      InstallMode = STRING("1");
      updateAllowed = false;
    }
  }
  return INSTALLKINDS{installed, sameAllowed, updateAllowed};
}

void ShowWelcomeWarning(void* owner) {
  STRING warning = SetupCfg.Value("WelcomeWarning");
  if (warning.Buffer != nullptr && warning.StrLen > 0)
    OSYS::InfoBox(owner, SETUPCFG::CfgValue("AppName").Buffer, warning.Buffer);
}

int WelcomePage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND frameWindow = frame->Hwnd();
  STRING message = SetupCfg.Value("WelcomeMsg");
  ShowHeaderIcon(frameWindow, SetupCfg.Value("IdIcon"));
  INSTALLKINDS kinds = DecideInstallMode();
  ShowWelcomeWarning(page->Hwnd());

  STRING title = WINDOW(GetDlgItem(frameWindow, IDC_SETUP_TITLE)).Text() || ProductTitle;
  SetDlgItemTextA(frameWindow, IDC_SETUP_TITLE, title.Buffer);
  SetDlgItemTextA(frameWindow, IDC_SETUP_TEXT, FirstLine(message).Buffer);

  // The values 0, 1 and 2 line up with the "1" and "2" that DecideInstallMode writes into
  // InstallMode.
  page->AddField(new RADIOFIELD(IDC_WELCOME_NEW, &InstallMode, 0));
  page->AddField(new RADIOFIELD(IDC_WELCOME_SAME, &InstallMode, 1));
  page->AddField(new RADIOFIELD(IDC_WELCOME_UPDATE, &InstallMode, 2));
  // Without an uninstall record, only the new-install option stays enabled.
  EnableWindow(GetDlgItem(page->Hwnd(), IDC_WELCOME_SAME), kinds.Installed && kinds.SameAllowed);
  EnableWindow(GetDlgItem(page->Hwnd(), IDC_WELCOME_UPDATE), kinds.Installed && kinds.UpdateAllowed);
  // Next is enabled at once because a new install is always possible.
  frame->EnableButton(IDC_SETUP_NEXT, true);
  return frame->Run();
}

}  // namespace SETUP
