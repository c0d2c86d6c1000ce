// The order form, the mode that SetupMain (entry/) chooses for "ORDER".
#pragma once

namespace ORDER {

// Runs the order wizard; returns ExitDone, ExitCancelled, or
// ExitNoConfiguration without order.cfg; then the program ends.
int OrderDriver();

}  // namespace ORDER
