// The choice page: two radio choices.
#include "tests/setup/demo/demopages.h"

namespace DEMO {

STRING Choice("1");

int ChoicePage(SETUPDIALOG* frame, DATADIALOG* page) {
  page->AddField(new RADIOFIELD(IDC_PAGE_RADIO1, &Choice, 1));
  page->AddField(new RADIOFIELD(IDC_PAGE_RADIO2, &Choice, 2));
  return frame->Run();
}

}  // namespace DEMO
