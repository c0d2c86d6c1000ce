// Step 2, the licence agreement: the text of the library's language
// (LIZENZ.TXT, LICENSEFR.TXT or LICENSE.TXT, else a built-in one), a print
// button, and Next enabled only while the agreement box is ticked. Passed
// over (-1) when the same version is installed again.
#include <windows.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "resources/langstrings.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/licence_texts.h"
#include "setup/setupcfg.h"
#include "ui/printer.h"

namespace SETUP {

namespace {

constexpr int LANGUAGECODE_GERMAN = 49;
constexpr int LANGUAGECODE_FRENCH = 12;

// The agreement bound to the print button; lives while its page does.
STRING Agreement;

STRING LoadAgreement() {
  int code = StrAtoi(LanguageString(LANGSTR::LanguageCode).Buffer);
  const char* file = code == LANGUAGECODE_GERMAN ? "LIZENZ.TXT" : code == LANGUAGECODE_FRENCH ? "LICENSEFR.TXT" : "LICENSE.TXT";
  STRING text;
  if (!text.Load(file, "r")) {
    LogPrintf("SETUP::LicencePage %s not found: the built-in agreement\n", file);
    text = STRING(code == LANGUAGECODE_GERMAN ? BuiltInAgreementGerman : BuiltInAgreementEnglish);
  }
  text = SETUPCFG::WithProductTitle(text);
  text.Replace("\r\n", "\n");
  text.Replace("\n", "\r\n");
  return text;
}

// Prints the agreement on a printer the user chooses.
STRING PrintAgreement(INT_PTR, HWND page, STRING text) {
  PRINTER printer;
  if (printer.PrintDialog(page, nullptr, nullptr, -1, nullptr, false)) {
    printer.SetFont("Courier New", 12, false, false);
    printer.SetMargins(25, 25, 15, 20);
    printer.StartDoc("ORDER", false);
    printer.NewPage();
    printer.Print(text.Buffer, text.StrLen);
    printer.EndDoc();
  }
  return text;
}

// The frame while the page is shown, for the page's message hook.
SETUPDIALOG* Frame = nullptr;

// Next follows the agreement box on every command of the page.
LRESULT FollowAgreementBox(HWND page, UINT message, WPARAM, LPARAM) {
  if (message == WM_COMMAND && Frame != nullptr)
    Frame->EnableButton(IDC_SETUP_NEXT, IsDlgButtonChecked(page, IDC_LICENCE_ACCEPT) == BST_CHECKED);
  return 0;
}

}  // namespace

int LicencePage(SETUPDIALOG* frame, DATADIALOG* page) {
  if (StrAtoi(InstallMode.Buffer) == 1) return -1;
  Agreement = LoadAgreement();
  page->AddField(new ACTIONFIELD(IDC_LICENCE_PRINT, &Agreement, PrintAgreement, 0));
  HWND text = GetDlgItem(page->Hwnd(), IDC_LICENCE_TEXT);
  SetWindowTextA(text, Agreement.Buffer);
  SendMessageA(text, EM_SETSEL, 0, 1);
  Frame = frame;
  page->MsgHook = FollowAgreementBox;

  HWND next = frame->Button(IDC_SETUP_NEXT);
  SendMessageA(next, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  frame->EnableButton(IDC_SETUP_NEXT, false);
  InvalidateRect(next, nullptr, TRUE);
  int result = frame->Run();
  Frame = nullptr;
  return result;
}

}  // namespace SETUP
