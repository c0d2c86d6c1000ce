// The order rules of the catalogue. Rule(n) holds "|"-separated rules of
// row n, each a letter and its argument; they are tested for every row whose
// quantity is not 0 when the products page is left:
//
//   *        no rule
//   Dk;l;m   needs one of the rows k, l, m with a quantity above 0 (3132)
//   Ik       needs row k ordered, quantity not 0                   (3131)
//   Xk       excludes row k, quantity 1 or more                    (3130)
//   S        a notice, only the first S of one check               (3136)
//   Tyyyy-mm-dd  a notice when today is later than that date       (3134)
//   U        always a notice                                       (3135)
//
// Each message is followed by string 3133 (the question whether to correct
// the order); $PRODSOURCE is the product of row n, $PRODDEPEND the product
// the rule names (for D the last one listed, for T empty). Any other letter,
// or an empty rule, is the report "FALSE" and is skipped.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"
#include "order/ordertexts.h"

namespace ORDER {

// Shows one rule's message; true when the user wants to correct the order.
using RULEQUESTION = bool (*)(void* user, const STRING& message);

// The message of rule messageId for the products source and depend.
STRING RuleMessage(TEXTSOURCE texts, int messageId, const STRING& source, const STRING& depend);

// Tests every rule of the rows with a quantity (but not of a row whose
// price is malformed) in row order and asks about each violated one; true
// as soon as a question is answered Yes (the products page is shown
// again), false when every rule passed or was answered No.
// today is the date as "%04d-%02d-%02d".
bool CheckOrderRules(const STRINGARRAY& order, const STRINGARRAY& distributor, TEXTSOURCE texts,
                     const STRING& today, RULEQUESTION ask, void* user);

}  // namespace ORDER
