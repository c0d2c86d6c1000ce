// The platform halves of the path identity (osys/pathidentity.h).
#pragma once

#include <vector>

#include "foundation/str.h"
#include "osys/pathidentity.h"

namespace OSYS::PathIdentityNative {

// Opens path without following a link at its last level, checks that it is
// expected, reports call to the test seam (File::CallFails) and
// deletes it by the same handle; a read-only file only with evenReadOnly.
bool RemoveEntry(const char* path, const char* expected, bool evenReadOnly, const char* call);

}  // namespace OSYS::PathIdentityNative
