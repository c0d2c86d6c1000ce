// The order state that the pages share, process-wide for the run of the
// order form.
#pragma once

#include "foundation/str.h"

// Set at start when the price list's Expire date lies before today.
extern bool PriceListExpired;
// The amounts of the products page ("%6.2lf"), for the later pages and the
// document.
extern STRING SubtotalText;
extern STRING ShippingText;
extern STRING TotalText;
// The order document as the document page composed it last.
extern STRING OrderText;
// Set when the document was printed or saved, or mailed with success.
extern bool OrderIssued;
