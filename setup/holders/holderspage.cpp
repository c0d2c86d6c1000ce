/*
 * RunHoldersPage looks for holders anew on each call, fills the page, binds its radio buttons to
 * the shared Choice string and runs the frame; on Next it carries the choice out. Closing and
 * looking again return SHOW_AGAIN with ShownAgain set, which the next call reads and clears, so
 * that finding nothing then answers Next.
 */
#include "setup/holders/holderspage.h"

#include <windows.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "resources/langstrings.h"
#include "setup/frame_ids.h"
#include "setup/holders/holders.h"
#include "setup/holders/holders_ids.h"
#include "ui/datafield.h"

namespace SETUP {

namespace {

enum HOLDERSCHOICE { CHOICE_CLOSE = 0, CHOICE_RETRY = 1, CHOICE_RESTART = 2 };

// The page's radio buttons are bound to it.
STRING Choice;

// Any result but Back, Next, Cancel and -1 shows the step again. A page
// shown again that finds nothing moves on with Next itself: passing over
// (-1) would repeat the last result, which showed it again.
constexpr int SHOW_AGAIN = 2;
bool ShownAgain = false;

void CloseThem(HWND owner, const HOLDERS& holders, const char* caption) {
  // The wait cursor covers CloseHolders, which may wait up to CloseWaitMs.
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  std::vector<OSYS::RUNNINGPROGRAM> staying = CloseHolders(holders);
  SetCursor(previous);
  for (const OSYS::RUNNINGPROGRAM& program : staying) {
    STRING question = LanguageString(LANGSTR::HolderStays);
    question.Replace("$FILE", ProgramLabel(program).Buffer);
    // Each program that stayed gets its own box; only Yes ends it, so after No the page shown
    // again lists it.
    if (OSYS::YesNoBox(owner, caption, question.Buffer)) {
      LogPrintf("SETUP::HoldersPage the user ends %s\n", ProgramLabel(program).Buffer);
      OSYS::EndProgram(program.Id, CloseWaitMs);
    }
  }
}

}  // namespace

void SayAnotherSetupRuns(const STRING& product, const STRING& caption) {
  STRING text = LanguageString(LANGSTR::AnotherSetupRuns);
  text.Replace("$PROGRAM", product.Buffer);
  LogPrintf("SETUP another setup of %s is running\n", product.Buffer);
  OSYS::InfoBox(nullptr, caption.Buffer, text.Buffer);
}

STRING WithRestartNotice(const STRING& text, int id, const STRING& product) {
  // Nothing waits for the next start, so the text comes back unchanged.
  if (FilesAtRestart == 0) return text;
  STRING notice = LanguageString(id);
  notice.Replace("$PROGRAM", product.Buffer);
  // Example: "Done." becomes "Done.", an empty line and the notice; an empty text gives the notice
  // alone.
  return text.StrLen > 0 ? text || "\r\n\r\n" || notice : notice;
}

int RunHoldersPage(SETUPDIALOG* frame, DATADIALOG* page, const HOLDERSQUERY& query, const STRING& product,
                   const char* caption) {
  HOLDERS holders = FindHolders(query.Folder, query.Files, query.Ignored, query.IgnoredFiles);
  const bool again = ShownAgain;
  ShownAgain = false;
  if (!holders.Any()) {
    // Nothing holds files now, so a next-start choice from an earlier showing no longer applies.
    LeaveLockedToRestart = false;
    return again ? IDC_SETUP_NEXT : -1;
  }
  HWND p = page->Hwnd();
  STRING text = LanguageString(LANGSTR::HoldersExplanation);
  text.Replace("$PROGRAM", product.Buffer);
  SetDlgItemTextA(p, IDC_HOLDERS_TEXT, text.Buffer);
  SetDlgItemTextA(p, IDC_HOLDERS_LIST, HoldersListText(holders, query.Folder).Buffer);
  // Files no program of the user's holds cannot be closed for him.
  bool closable = !holders.Programs.empty();
  // Choice holds the button index as text; with only locked files, closing is disabled and the
  // next-start choice, "2", is preselected.
  Choice = closable ? "0" : "2";
  page->AddField(new RADIOFIELD(IDC_HOLDERS_CLOSE, &Choice, CHOICE_CLOSE));
  page->AddField(new RADIOFIELD(IDC_HOLDERS_RETRY, &Choice, CHOICE_RETRY));
  page->AddField(new RADIOFIELD(IDC_HOLDERS_RESTART, &Choice, CHOICE_RESTART));
  EnableWindow(GetDlgItem(p, IDC_HOLDERS_CLOSE), closable ? TRUE : FALSE);

  int result = frame->Run();
  if (result != IDC_SETUP_NEXT) return result;
  switch (StrAtoi(Choice.Buffer)) {
    case CHOICE_RESTART:
      LeaveLockedToRestart = true;
      LogPrintf("SETUP::HoldersPage what stays locked waits for the next start\n");
      return result;
    case CHOICE_CLOSE:
      CloseThem(frame->Hwnd(), holders, caption);
      ShownAgain = true;
      return SHOW_AGAIN;
    // Looking again, or any unknown Choice, shows the page again without closing anything.
    default:
      ShownAgain = true;
      return SHOW_AGAIN;
  }
}

}  // namespace SETUP
