// A wizard on the frame for the robot scripts of wizard_robot_test.sh, built
// as the product's wizards are: its steps in demo_steps.def, a page in each
// *_page.cpp (a text page whose empty edit keeps Next disabled, a page of
// two radio choices, a final text page). It prints the hook's code 4 and 5
// calls, the wizard's result and the bound values.
//
//   setup_wizarddemo.exe            the test pages and texts of this program
//   setup_wizarddemo.exe LIBRARY    a language library's frame, test page 9900
//                                   and texts (the screenshots of the frame;
//                                   the libraries of build/tests/languages,
//                                   which add the test page to the shipped ones)
#include <cstdio>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "resources/langstrings.h"
#include "setup/setupdialog.h"
#include "tests/setup/demo/demopages.h"

namespace {

int PrintingHook(int code, int value, HWND, HWND, SETUP::HOOKPAGEFUNCTION, INT_PTR data) {
  std::printf("hook %d step %d data %d\n", code, value, static_cast<int>(data));
  std::fflush(stdout);
  return 1;
}

}  // namespace

constexpr int LibraryTestPage = 9900;

int main(int argc, char** argv) {
  bool library = argc > 1;
  ResourceModule = library ? LoadLibraryA(argv[1]) : GetModuleHandleA(nullptr);
  if (ResourceModule == nullptr) {
    std::printf("no library %s\n", argv[1]);
    return 1;
  }
  // The hook's data of a step is 10 + its number.
  SETUPSTEP own[] = {
#define STEP(step, title, text, layout, pagefunc) {DEMO::step, title, text, layout, nullptr, DEMO::pagefunc, 10 + DEMO::step},
#include "tests/setup/demo/demo_steps.def"
#undef STEP
      {0, 0, 0, 0, nullptr, nullptr, 0},
  };
  SETUPSTEP languages[] = {
      {1, LANGSTR::DestinationTitle, LANGSTR::DestinationText, LibraryTestPage, nullptr, DEMO::NamePage, 11},
      {2, LANGSTR::LicenceTitle, LANGSTR::LicenceText, LibraryTestPage, nullptr, DEMO::RemarkPage, 12},
      {3, LANGSTR::CopyTitle, LANGSTR::CopyText, LibraryTestPage, nullptr, DEMO::RemarkPage, 13},
      {0, 0, 0, 0, nullptr, nullptr, 0},
  };
  SETUPSTEP* steps = library ? languages : own;
  STRING caption = library ? LanguageString(LANGSTR::SetupCaption) : STRING("Test Setup");
  STRING question = library ? LanguageString(LANGSTR::SetupCancelQuestion) : STRING("Continue the test installation?");
  int result;
  {
    SETUPDIALOG frame(caption.Buffer, question.Buffer, -1);
    frame.Hook = PrintingHook;
    result = frame.Run(steps, library ? 3 : DEMO::DEMO_FINAL_STEP);
  }
  std::printf("result %d name=%s choice=%s remark=%s\n", result, DEMO::Name.Buffer, DEMO::Choice.Buffer,
              DEMO::Remark.Buffer);
  return 0;
}
