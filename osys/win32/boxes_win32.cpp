// The message boxes over MessageBoxA.
#include <windows.h>

#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "resources/langstrings.h"

namespace OSYS {

namespace {

// Process-wide switch set by AnswerUnattended; while it is on, no box is shown.
bool Unattended = false;

// A null caption takes the default caption from the resource module, and a null text shows as
// empty.
int Show(void* owner, const char* caption, const char* text, UINT style) {
  STRING shown =
      caption != nullptr ? STRING(caption) : GetStringFromResource(LANGSTR::DefaultBoxCaption, ResourceModule);
  // Unattended, the box is only logged and a yes/no question is answered No, so YesNoBox gives
  // false and InfoBox and ErrorBox return at once.
  if (Unattended) {
    LogPrintf("OSYS box%s %s: %s\n", (style & MB_YESNO) != 0 ? " (answered No)" : "", shown.Buffer,
              text != nullptr ? text : "");
    return (style & MB_YESNO) != 0 ? IDNO : IDOK;
  }
  // MB_SETFOREGROUND is always added so the box comes to the front.
  return ::MessageBoxA(static_cast<HWND>(owner), text != nullptr ? text : "", shown.Buffer, style | MB_SETFOREGROUND);
}

}  // namespace

void AnswerUnattended(bool unattended) { Unattended = unattended; }
bool AnswersUnattended() { return Unattended; }

void InfoBox(void* owner, const char* caption, const char* text) { Show(owner, caption, text, MB_OK | MB_ICONINFORMATION); }

void ErrorBox(void* owner, const char* caption, const char* text) { Show(owner, caption, text, MB_OK | MB_ICONERROR); }

bool YesNoBox(void* owner, const char* caption, const char* text) {
  return Show(owner, caption, text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace OSYS
