// The registry under the install's and the removal's journals: the
// machine's registry through OSYS (osys/registryvalues.h).
#pragma once

#include "setup/journal/journal.h"

namespace SETUP {

class MACHINEREGISTRY : public JOURNALREGISTRY {
 public:
  bool KeyExists(int root, const char* key) override;
  JOURNALVALUE ReadValue(int root, const char* key, const char* name) override;
  bool RestoreValue(int root, const char* key, const char* name, const JOURNALVALUE& value) override;
  bool RemoveKeyIfEmpty(int root, const char* key) override;
  bool MakeKey(int root, const char* key) override;
};

// The one the program uses.
JOURNALREGISTRY* MachineRegistry();

}  // namespace SETUP
