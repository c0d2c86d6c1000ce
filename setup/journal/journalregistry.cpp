/*
 * Puts the journal's registry interface onto the machine's registry: each method hands its root,
 * key and name straight to the matching OSYS::Registry call. MachineRegistry returns one static
 * instance shared by every caller.
 */
#include "setup/journal/journalregistry.h"

#include "osys/registryvalues.h"

namespace SETUP {

bool MACHINEREGISTRY::KeyExists(int root, const char* key) { return OSYS::Registry::KeyExists(root, key); }

JOURNALVALUE MACHINEREGISTRY::ReadValue(int root, const char* key, const char* name) {
  JOURNALVALUE value;
  value.Exists = OSYS::Registry::ReadValue(root, key, name, &value.Type, &value.Data);
  return value;
}

bool MACHINEREGISTRY::RestoreValue(int root, const char* key, const char* name, const JOURNALVALUE& value) {
  // A value recorded as absent is restored by removing it; otherwise its type and bytes are
  // written back.
  if (!value.Exists) return OSYS::Registry::RemoveValue(root, key, name);
  return OSYS::Registry::WriteValue(root, key, name, value.Type, value.Data);
}

bool MACHINEREGISTRY::RemoveKeyIfEmpty(int root, const char* key) { return OSYS::Registry::RemoveKeyIfEmpty(root, key); }

bool MACHINEREGISTRY::MakeKey(int root, const char* key) { return OSYS::Registry::MakeKey(root, key); }

JOURNALREGISTRY* MachineRegistry() {
  static MACHINEREGISTRY registry;
  return &registry;
}

}  // namespace SETUP
