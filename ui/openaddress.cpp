/*
 * Opens a web or mail address through the shell; any other text is logged and refused with an
 * error box in the user's language.
 */
#include "ui/openaddress.h"

#include <shellapi.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/address.h"
#include "osys/boxes.h"
#include "osys/paths.h"
#include "resources/langstrings.h"

bool OpenAddress(HWND owner, const char* address) {
  if (!OSYS::IsOpenableAddress(address)) {
    // %.2000s caps the logged address at 2000 characters.
    LogPrintf("OpenAddress refused, not a web or mail address: %.2000s\n", address != nullptr ? address : "(null)");
    STRING text = LanguageString(LANGSTR::AddressRefused);
    text.Replace("$ADDRESS", address != nullptr ? address : "");
    OSYS::ErrorBox(owner, nullptr, text.Buffer);
    return false;
  }
  STRING directory = OSYS::CurrentDirectory();
  HINSTANCE result = ShellExecuteA(owner, "open", address, nullptr, directory.Buffer, SW_SHOW);
  // ShellExecuteA reports success with a value greater than 32.
  bool opened = reinterpret_cast<INT_PTR>(result) > 32;
  LogPrintf("OpenAddress %.2000s: %s\n", address, opened ? "opened" : "the shell failed");
  return opened;
}
