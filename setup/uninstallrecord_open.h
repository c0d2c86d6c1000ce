// Opening the uninstall record of the product being installed (IniKey),
// created when missing.
#pragma once

#include "foundation/str.h"
#include "osys/registry.h"

namespace SETUP {

// The record of IniKey under HKEY_LOCAL_MACHINE (setup/uninstallrecord.h).
// Opening it makes the key when it is missing: only for writing, and only
// after the values have been journaled (setup/journal/installjournal.h).
class UNINSTALLRECORDKEY : public REGISTRY {
 public:
  UNINSTALLRECORDKEY();
};

// The key's path below HKEY_LOCAL_MACHINE.
STRING UninstallRecordPath();

// A string value of the record, without its terminating zero; a null
// string when it or the record is missing. Never makes the key: looking
// for an earlier install leaves no trace.
STRING ReadRecordValue(const char* name);

}  // namespace SETUP
