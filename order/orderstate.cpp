/*
 * Defines the shared order state, which starts empty, not issued and not expired.
 */
#include "order/orderstate.h"

bool PriceListExpired = false;
STRING SubtotalText;
STRING ShippingText;
STRING TotalText;
STRING OrderText;
bool OrderIssued = false;
