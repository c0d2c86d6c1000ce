// The distributors to choose from (the order data's Distributor value:
// "|"-separated entries "file;display name") and the mail details of the
// chosen one.
#pragma once

#include "foundation/dynarray.h"
#include "foundation/str.h"

namespace ORDER {

// The non-empty entries of a Distributor value, in order.
DYNARRAY DistributorEntries(const STRING& list);
// An entry's file (first ";"-field) and display name (second; empty when
// the entry has no ";").
STRING DistributorFile(const STRING& entry);
STRING DistributorName(const STRING& entry);

// The display name of the first entry whose file is file (without regard to
// case); empty when there is none.
STRING DisplayNameOfFile(const STRING& list, const STRING& file);

// The file the choice stands for: that of the first entry whose display
// name equals name exactly (without regard to case), or of the first entry
// when name is empty or names none; empty without entries.
STRING FileOfChoice(const STRING& list, const STRING& name);

// DistributorEmail: "address|server". False when either part is missing or
// blank, or the address has no "@": no mail can go out then.
bool ParseDistributorEmail(const STRING& value, STRING* address, STRING* server);

}  // namespace ORDER
