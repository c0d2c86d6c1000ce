// Step 8, the customer's comment over the whole page, rewrapped when the
// page is left.
#include <windows.h>

#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"

namespace ORDER {

int CommentPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  HWND edit = GetDlgItem(p, IDC_COMMENT_TEXT);
  RECT area = WINDOW(p).ClientRect();
  MoveWindow(edit, 0, 0, area.right, area.bottom, TRUE);
  SetWindowLongPtrA(edit, GWL_STYLE, GetWindowLongPtrA(edit, GWL_STYLE) | ES_WANTRETURN);
  STRING& comment = OrderData.Value("UserComment");
  if (comment.Buffer == nullptr) comment = STRING("");
  BindText(page, IDC_COMMENT_TEXT, "UserComment", 2048);
  int result = frame->Run();
  LeaveCommentPage(result);
  return result;
}

}  // namespace ORDER
