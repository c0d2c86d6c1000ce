// Step 2, the choice of the distributor, passed over when there is only one:
// the display names in a list; the choice names the distributor file.
#include <windows.h>

#include "foundation/language.h"
#include "order/distributors.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "resources/langstrings.h"
#include "ui/control.h"
#include "ui/datafield.h"

namespace ORDER {

namespace {

STRING Suffix() { return LanguageString(LANGSTR::KeySuffix); }

}  // namespace

int DistributorChoicePage(SETUPDIALOG* frame, DATADIALOG* page) {
  STRING list = Lookup(OrderData, "Distributor");
  DYNARRAY entries = DistributorEntries(list);
  if (entries.Count() < 2) {
    // Passed over in the direction of travel, so that Back from the next
    // page reaches the welcome page rather than bouncing forward again.
    ConfirmDistributor(STRING(""), Suffix().Buffer);
    return PagePassOver;
  }
  LISTCONTROL box(page->Hwnd(), IDC_DISTRIBUTOR_LIST);
  for (int i = 0; i < entries.Count(); ++i) box.Insert(DistributorName(*entries.ItemAt(i)).Buffer, -1);
  static STRING chosen;
  chosen = DisplayNameOfFile(list, Lookup(OrderData, "DefaultDistributor"));
  page->AddField(new LISTFIELD(IDC_DISTRIBUTOR_LIST, &chosen));
  int result = frame->Run();
  if (result == PageCancel) return PageCancel;
  ConfirmDistributor(chosen, Suffix().Buffer);
  return result;
}

}  // namespace ORDER
