// What the order form does around its pages, on the process-wide order
// state: the start and end of a run, the distributor's confirmation, leaving
// the products page and the comment page, composing the document. The
// pages set up their controls, run, and hand over to these.
#pragma once

#include "foundation/str.h"
#include "order/rules.h"
#include "order/ordertexts.h"

namespace ORDER {

// Button results of a page (the wizard frame's ids).
constexpr int PageBack = 10780;
constexpr int PageNext = 10781;
constexpr int PageCancel = 0;
// Passes this step over in the direction of the last move.
constexpr int PagePassOver = -1;
// Any other result shows the same page again.
constexpr int PageAgain = 103;

// Loads the order data from fileName with the language suffix and fixes
// PriceListExpired against today; the order is not issued yet. False when
// fileName could not be read (already reported).
bool BeginOrder(const char* fileName, const char* suffix, const STRING& today);

// The final save, whether the wizard was completed or cancelled: without
// card number and expiry, replacing the file in one step.
bool EndOrder(const char* fileName);

// The distributor choice confirmed with the display name chosen (empty for
// none): DefaultDistributor := the file it stands for, whose data is
// loaded. A payment method this distributor does not offer falls back to
// the first it offers.
void ConfirmDistributor(const STRING& chosenName, const char* suffix);

// After the products page ended with result: for Back or Next the rules
// are checked (ask shows each message); when the user wants to correct the
// order the result is PageAgain. Otherwise the amounts are computed into
// SubtotalText, ShippingText and TotalText and result is returned.
int LeaveProductsPage(int result, TEXTSOURCE texts, const STRING& today, RULEQUESTION ask, void* user);

// After the comment page: unless it was cancelled, UserComment rewrapped.
void LeaveCommentPage(int result);

// OrderText composed anew from the order state.
void ComposeOrderText(TEXTSOURCE texts, const STRING& dateISO, const STRING& dateShort);

}  // namespace ORDER
