// The payload's files written out into setup's private folder: each a new
// file, held from then on (OSYS::File::HELDFILE: no one can change,
// rename or delete it while it is held) and read back through the hold
// against its SHA-256, so that what is used is what was checked.
#pragma once

#include "osys/file.h"
#include "setup/payload/manifest.h"

namespace PAYLOAD {

// Writes entry's bytes from container into folder under the entry's name,
// which must not exist yet, and holds it in held. False when it cannot be
// written, held, or does not read back as the manifest gives it (the file
// is then removed again when it can be).
bool WriteHeldEntry(const char* container, const ENTRY& entry, const char* folder, OSYS::File::HELDFILE* held);

}  // namespace PAYLOAD
