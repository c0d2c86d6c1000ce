// The feedback mail sent: the text of a control of the page, the record's
// address and version (setup/uninstall/feedbackmail.h), the send dialog
// (template 2090) owned by the wizard.
#pragma once

#include <windows.h>

#include "foundation/str.h"

namespace SETUP {

// An action handler (ui/datafield.h): user is the id of the control of
// dialog that holds the text (0: an empty text). Shows the send dialog when
// the record's address and server are usable, and sets FeedbackSent then;
// the empty text.
STRING FeedbackMailHandler(INT_PTR user, HWND dialog, STRING value);

}  // namespace SETUP
