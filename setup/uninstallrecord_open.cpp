#include "setup/uninstallrecord_open.h"

#include "osys/registryvalues.h"
#include "setup/setupcfg.h"
#include "setup/uninstallrecord.h"

namespace SETUP {

UNINSTALLRECORDKEY::UNINSTALLRECORDKEY()
    : REGISTRY(SetupCfg.Value("IniKey").Buffer, UNINSTALL_KEY_PREFIX, REGISTRY::LocalMachine) {}

}  // namespace SETUP

namespace SETUP {

STRING UninstallRecordPath() { return REGISTRY::KeyPath(SetupCfg.Value("IniKey").Buffer, UNINSTALL_KEY_PREFIX); }

STRING ReadRecordValue(const char* name) {
  const STRING& key = SetupCfg.Value("IniKey");
  if (key.Buffer == nullptr || key.StrLen == 0) return STRING();
  std::uint32_t type = 0;
  STRING data;
  if (!OSYS::Registry::ReadValue(REGISTRY::LocalMachine, UninstallRecordPath().Buffer, name, &type, &data)) return STRING();
  int length = 0;
  while (length < data.StrLen && data.Buffer[length] != 0) ++length;
  return data.Left(length);
}

}  // namespace SETUP
