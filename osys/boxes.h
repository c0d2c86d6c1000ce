// The three standard message boxes (MessageBoxA with MB_SETFOREGROUND),
// owned by the window owner (a window handle or null). A null caption is
// language string 10001 (LANGSTR::DefaultBoxCaption) of ResourceModule, the
// default caption of message boxes. Product build only.
#pragma once

namespace OSYS {

// Information icon and OK.
void InfoBox(void* owner, const char* caption, const char* text);
// Error icon and OK.
void ErrorBox(void* owner, const char* caption, const char* text);
// Question icon, Yes and No; true when Yes was chosen.
bool YesNoBox(void* owner, const char* caption, const char* text);

// Unattended: from now on no box is shown; each goes to the log (/LOGIT)
// with its caption and text, and a question is answered No, which every
// question of the installer makes the cautious answer (keep the user's
// file, do not retry, carry nothing over).
void AnswerUnattended(bool unattended);
bool AnswersUnattended();

}  // namespace OSYS
