// Step 6, the customer's address, bound to the order data.
#include <windows.h>

#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"

namespace ORDER {

// Binds each control to its order-data key with a length limit, 80 for the e-mail and 60 for the
// others, then runs the frame and returns its result; the order of the rows fixes the order of
// AddField's calls, not the tab order.
int AddressPage(SETUPDIALOG* frame, DATADIALOG* page) {
  const struct {
    int Id;
    const char* Key;
    int MaxLength;
  } fields[] = {
      {IDC_ADDRESS_NAME, "UserName", 60},   {IDC_ADDRESS_LINE1, "UserAddress1", 60},
      {IDC_ADDRESS_LINE2, "UserAddress2", 60}, {IDC_ADDRESS_CITY, "UserCity", 60},
      {IDC_ADDRESS_COUNTRY, "UserCountry", 60}, {IDC_ADDRESS_PHONE, "UserPhone", 60},
      {IDC_ADDRESS_FAX, "UserFax", 60},     {IDC_ADDRESS_EMAIL, "UserEmail", 80},
  };
  for (const auto& f : fields) BindText(page, f.Id, f.Key, f.MaxLength);
  return frame->Run();
}

}  // namespace ORDER
