// Step 2, the options page: remove the program's files only, or everything
// (RemoveAll). Leaving the page with "everything" asks once more (2999);
// then, unless a mail was sent already, the feedback mail is offered
// (3004, 3001) with an empty text.
#include <windows.h>

#include "foundation/language.h"
#include "foundation/str.h"
#include "osys/boxes.h"
#include "resources/langstrings.h"
#include "setup/uninstall/feedbacksend.h"
#include "setup/uninstall/uninstall_ids.h"
#include "setup/uninstall/uninstallpages.h"
#include "setup/uninstall/uninstallstate.h"

namespace SETUP {

namespace {

STRING WithProgramName(const STRING& text) {
  STRING replaced = text;
  replaced.Replace("$PROGRAM", AppName.Buffer);
  return replaced;
}

bool Asks(SETUPDIALOG* frame, int question) {
  return OSYS::YesNoBox(frame->Hwnd(), LanguageString(LANGSTR::UninstallCaption).Buffer,
                        WithProgramName(LanguageString(question)).Buffer);
}

bool LeavesThePage(int result) { return result == IDC_SETUP_BACK || result == IDC_SETUP_NEXT; }

}  // namespace

int OptionsPage(SETUPDIALOG* frame, DATADIALOG* page) {
  RemoveAll = "0";
  STRING text = LanguageString(LANGSTR::OptionsExplanation1) || LanguageString(LANGSTR::OptionsExplanation2);
  SetDlgItemTextA(page->Hwnd(), IDC_OPTIONS_TEXT, WithProgramName(text).Buffer);
  page->AddField(new RADIOFIELD(IDC_OPTIONS_PROGRAM, &RemoveAll, 0));
  page->AddField(new RADIOFIELD(IDC_OPTIONS_EVERYTHING, &RemoveAll, 1));
  int result = frame->Run();
  // Everything is confirmed whichever way the user leaves, Back included.
  while (LeavesThePage(result) && StrAtoi(RemoveAll.Buffer) != 0 && !Asks(frame, LANGSTR::RemoveAllConfirm))
    result = frame->Run();
  if (!LeavesThePage(result) || StrAtoi(RemoveAll.Buffer) == 0 || StrAtoi(FeedbackSent.Buffer) != 0) return result;
  if (Asks(frame, LANGSTR::FeedbackMailOffer) && Asks(frame, LANGSTR::FeedbackMailConfirm))
    FeedbackMailHandler(0, page->Hwnd(), STRING(""));
  return result;
}

}  // namespace SETUP
