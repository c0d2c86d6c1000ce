// The name page: an edit whose emptiness keeps Next disabled.
#include "tests/setup/demo/demopages.h"

namespace DEMO {

STRING Name("");

int NamePage(SETUPDIALOG* frame, DATADIALOG* page) {
  page->AddField(new TEXTFIELD(IDC_PAGE_EDIT, &Name, 40));
  page->AddRule(frame->hWnd, IDC_SETUP_NEXT, page->hWnd, IDC_PAGE_EDIT, RULE_UNSET, "");
  return frame->Run();
}

}  // namespace DEMO
