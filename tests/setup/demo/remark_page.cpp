// The remark page: a free text.
#include "tests/setup/demo/demopages.h"

namespace DEMO {

STRING Remark("");

int RemarkPage(SETUPDIALOG* frame, DATADIALOG* page) {
  page->AddField(new TEXTFIELD(IDC_PAGE_EDIT, &Remark, 40));
  return frame->Run();
}

}  // namespace DEMO
