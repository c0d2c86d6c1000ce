// Typed registry values by key path, over the seamed registry calls.
#include <windows.h>

#include <vector>

#include "osys/registry.h"
#include "osys/registryvalues.h"
#include "osys/win32/registry_calls.h"

namespace OSYS::Registry {

namespace {

// Any root other than CurrentUser, unknown values included, becomes HKEY_LOCAL_MACHINE; no raw
// handle is passed through.
HKEY RootKey(int root) { return root == REGISTRY::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

// The key opened for access, or null (last error set).
HKEY Open(int root, const char* key, REGSAM access) {
  HKEY opened = nullptr;
  LONG rc = RegistryCalls::OpenKey(RootKey(root), key, access, &opened);
  if (rc == ERROR_SUCCESS) return opened;
  ::SetLastError(static_cast<DWORD>(rc));
  return nullptr;
}

bool Succeeded(LONG rc) {
  if (rc != ERROR_SUCCESS) ::SetLastError(static_cast<DWORD>(rc));
  return rc == ERROR_SUCCESS;
}

}  // namespace

bool KeyExists(int root, const char* key) {
  HKEY opened = Open(root, key, KEY_READ);
  if (opened == nullptr) return false;
  RegCloseKey(opened);
  return true;
}

bool ReadValue(int root, const char* key, const char* name, std::uint32_t* type, STRING* data) {
  HKEY opened = Open(root, key, KEY_READ);
  if (opened == nullptr) return false;
  DWORD kind = 0, size = 0;
  // Asks only for the size; a missing value fails here, the loop never runs and Succeeded reports
  // the code.
  LONG rc = RegistryCalls::QueryValue(opened, name, &kind, nullptr, &size);
  // The spare byte keeps the buffer non-empty, and its data pointer non-null, even for a
  // zero-length value.
  std::vector<BYTE> bytes(size + 1);
  // The value may grow between the two calls: asked again until it fits.
  while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
    bytes.resize(size + 1);
    DWORD got = size;
    rc = RegistryCalls::QueryValue(opened, name, &kind, bytes.data(), &got);
    if (rc == ERROR_SUCCESS) {
      size = got;
      break;
    }
    // A larger size reported by the call is taken; otherwise it is guessed: 40 bytes becomes
    // 40*2+16 = 96.
    if (rc == ERROR_MORE_DATA) size = got > size ? got : size * 2 + 16;
  }
  RegCloseKey(opened);
  if (!Succeeded(rc)) return false;
  *type = kind;
  // The bytes are kept as stored, so a string value's terminating zero stays inside data.
  data->Make(static_cast<int>(size), reinterpret_cast<const char*>(bytes.data()));
  return true;
}

bool WriteValue(int root, const char* key, const char* name, std::uint32_t type, const STRING& data) {
  HKEY made = nullptr;
  if (!Succeeded(RegistryCalls::CreateKey(RootKey(root), key, &made))) return false;
  LONG rc = RegistryCalls::SetValue(made, name, type, reinterpret_cast<const BYTE*>(data.Buffer),
                                    static_cast<DWORD>(data.Buffer != nullptr ? data.StrLen : 0));
  RegCloseKey(made);
  return Succeeded(rc);
}

bool RemoveValue(int root, const char* key, const char* name) {
  HKEY opened = Open(root, key, KEY_SET_VALUE);
  // A missing key counts as removed: only ERROR_FILE_NOT_FOUND from Open returns true.
  if (opened == nullptr) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  LONG rc = RegistryCalls::DeleteValue(opened, name);
  RegCloseKey(opened);
  // A missing value is success too; any other code reaches Succeeded, which records it and returns
  // false.
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || Succeeded(rc);
}

bool MakeKey(int root, const char* key) {
  HKEY made = nullptr;
  if (!Succeeded(RegistryCalls::CreateKey(RootKey(root), key, &made))) return false;
  RegCloseKey(made);
  return true;
}

bool ListKey(int root, const char* key, std::vector<STRING>* values, std::vector<STRING>* subkeys) {
  HKEY opened = Open(root, key, KEY_READ);
  if (opened == nullptr) return false;
  // Names are at most 16383 characters (values) and 255 (keys).
  std::vector<char> name(16384);
  LONG rc = ERROR_SUCCESS;
  for (DWORD i = 0; rc == ERROR_SUCCESS; ++i) {
    // Reset each round: the enumeration overwrites length with the name's length.
    DWORD length = static_cast<DWORD>(name.size());
    rc = RegEnumValueA(opened, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_SUCCESS) values->push_back(STRING(name.data()));
  }
  // ERROR_NO_MORE_ITEMS ends a list normally; any other error skips the subkey list and returns
  // false, with the names found so far already appended.
  if (rc == ERROR_NO_MORE_ITEMS) rc = ERROR_SUCCESS;
  for (DWORD i = 0; rc == ERROR_SUCCESS; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    rc = RegEnumKeyExA(opened, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_SUCCESS) subkeys->push_back(STRING(name.data()));
  }
  if (rc == ERROR_NO_MORE_ITEMS) rc = ERROR_SUCCESS;
  RegCloseKey(opened);
  return Succeeded(rc);
}

bool RemoveKeyIfEmpty(int root, const char* key) {
  HKEY opened = Open(root, key, KEY_READ);
  if (opened == nullptr) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  DWORD subkeys = 0, values = 0;
  LONG rc = RegQueryInfoKeyA(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr);
  RegCloseKey(opened);
  if (!Succeeded(rc)) return false;
  // A key that still holds anything is kept and still reported as success.
  if (subkeys != 0 || values != 0) return true;
  rc = RegistryCalls::DeleteKey(RootKey(root), key);
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND || Succeeded(rc);
}

}  // namespace OSYS::Registry
