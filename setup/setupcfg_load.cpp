// Loading setup.cfg with the error box when it is missing (product build).
#include "foundation/language.h"
#include "osys/boxes.h"
#include "resources/langstrings.h"
#include "setup/setupcfg.h"

namespace SETUPCFG {

bool LoadOrSay(const char* fileName) {
  if (Load(fileName)) return true;
  STRING caption = LanguageString(LANGSTR::SetupCaption);
  OSYS::ErrorBox(nullptr, caption.Buffer, "File SETUP.CFG not found.\r(Program already installed?)");
  return false;
}

}  // namespace SETUPCFG
