// Registry values by their full key path, typed, without making keys that
// are only looked at: what a journal of the machine's changes needs to read
// a value before it changes and to put it back afterwards. Roots are
// REGISTRY's (0 HKEY_LOCAL_MACHINE, 1 HKEY_CURRENT_USER). Product build
// only; the calls go through the registry's test seam.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/str.h"

namespace OSYS::Registry {

// The key exists (opened for reading, never made).
bool KeyExists(int root, const char* key);
// The value's type and bytes; false when it or its key is missing.
bool ReadValue(int root, const char* key, const char* name, std::uint32_t* type, STRING* data);
// Writes the value with its type and bytes, its key made when missing.
bool WriteValue(int root, const char* key, const char* name, std::uint32_t type, const STRING& data);
// Deletes the value; true also when it or its key was missing.
bool RemoveValue(int root, const char* key, const char* name);
// Makes the key (with its missing parents); true when it exists afterwards.
bool MakeKey(int root, const char* key);
// The names of the key's values and of its subkeys; false when the key
// cannot be opened or read.
bool ListKey(int root, const char* key, std::vector<STRING>* values, std::vector<STRING>* subkeys);
// Deletes the key when it has no values and no subkeys; true when it is
// gone or stays because it holds something.
bool RemoveKeyIfEmpty(int root, const char* key);

}  // namespace OSYS::Registry
