/*
 * Builds the wizard's step table by expanding order_steps.def into rows and ending it with an
 * empty row.
 */
#include <iterator>

#include "order/orderpages.h"
#include "resources/langstrings.h"

namespace ORDER {

SETUPSTEP OrderSteps[] = {
#define STEP WIZARD_STEP_ROW
#include "order/order_steps.def"
#undef STEP
    {0, 0, 0, 0, nullptr, nullptr, 0},
};
// Keeps the table in step with ORDERSTEP, which is expanded from the same file.
static_assert(std::size(OrderSteps) == ORDER_FINAL_STEP + 1, "one row a step and the empty row");

}  // namespace ORDER
