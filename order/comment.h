// The customer's comment as the document carries it.
#pragma once

#include "foundation/str.h"

namespace ORDER {

// Every CR removed, then each line cut into pieces of 50 characters (the
// last one shorter, cut at exactly 50, not at a word), each piece followed
// by CR LF; empty lines are dropped. A null text gives the empty text.
STRING RewrapComment(const STRING& comment);

}  // namespace ORDER
