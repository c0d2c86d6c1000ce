// Step 7, the finish page: setup.exe's bitmap 2070, its pure red made the
// colour of the dialog, and the finish text of setup.cfg.
#include <windows.h>

#include "resources/langstrings.h"
#include "setup/finishbitmap.h"
#include "setup/holders/holderspage.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/setupcfg.h"

namespace SETUP {

namespace {

static_assert(IDC_FINISH_PICTURE == FINISHBITMAP::Id, "the bitmap is shown in the control of its number");

STRING TextOf(HWND window, int id) { return WINDOW(GetDlgItem(window, id)).Text(); }

}  // namespace

int FinishPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  FINISHBITMAP picture(GetDlgItem(p, IDC_FINISH_PICTURE));

  HWND frameWindow = frame->Hwnd();
  SetDlgItemTextA(frameWindow, IDC_SETUP_TEXT,
                  SETUPCFG::WithProg(TextOf(frameWindow, IDC_SETUP_TEXT), SETUPCFG::CfgValue("AppName").Buffer).Buffer);
  STRING finish = SetupCfg.Value("FinishMsg");
  finish = WithRestartNotice(finish.Buffer != nullptr ? finish : STRING(""), LANGSTR::RestartNeededInstall,
                             SETUPCFG::CfgValue("AppName"));
  SetDlgItemTextA(p, IDC_FINISH_TEXT, finish.Buffer);
  return frame->Run();
}

}  // namespace SETUP
