// Extraction (and testing, and extraction to the screen) of one selected
// member: acceptance, the local header, the output name, the existing-file
// rules, decoding into the file, its time and attributes, the CRC check.
#pragma once

#include "osys/file.h"
#include "unzip/central.h"

namespace UNZIP {

// The output file for path, opened ahead by the caller (the installer
// creates its files on a thread of its own), or null: the engine opens it
// itself. Asked only when no option needs to know of an existing file
// first. Null for none.
using OPENEDOUTPUT = OSYS::File::Handle (*)(const char* path);
extern OPENEDOUTPUT OpenedOutput;

// Processes `entry`; raises run.status. `number` counts members from 1. The
// archive position afterwards is undefined (the caller seeks back).
void ExtractEntry(RUN& run, const ENTRY& entry, unsigned number);

// MS-DOS date and time as a local date and time.
OSYS::LOCALTIME DosToLocalTime(uint16_t date, uint16_t time);

}  // namespace UNZIP
