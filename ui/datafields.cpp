// The field kinds of the data-bound dialogs.
//
//   text field, spin field, radio choice, list binding, action button
#include "ui/datafield.h"

#include <commctrl.h>

#include "foundation/log.h"
#include "ui/control.h"

namespace {

// A null STRING or a null buffer becomes "", so no null pointer reaches a Windows call.
const char* TextOf(const STRING* s) { return s != nullptr && s->Buffer != nullptr ? s->Buffer : ""; }

STRING IdText(int id) {
  STRING text;
  text.Format("%d", id);
  return text;
}

STRING Decimal(int number) {
  STRING text;
  text.Format("%d", number);
  return text;
}

// Bits are only added to the current style, never removed.
void AddStyle(HWND window, LONG bits) { SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | bits); }

}  // namespace

// --- text field --------------------------------------------------------------

TEXTFIELD::TEXTFIELD(int controlId, STRING* value, int maxLength) : DATAFIELD(controlId, value), MaxLength(maxLength) {}

void TEXTFIELD::Put(HWND dialog) {
  CONTROL e(dialog, Id);
  ASSERTION(e.Hwnd(), IdText(Id).Buffer);
  if (e.Hwnd() == nullptr) return;
  // Auto-scroll lets the user type past the visible width up to MaxLength characters.
  AddStyle(e.Hwnd(), ES_AUTOHSCROLL);
  SendMessageA(e.Hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(MaxLength), 0);
  SetWindowTextA(e.Hwnd(), TextOf(Value));
  // The whole text is selected, so the first key typed replaces it.
  SendMessageA(e.Hwnd(), EM_SETSEL, 0, -1);
}

void TEXTFIELD::Get(HWND dialog) {
  CONTROL e(dialog, Id);
  // A missing control leaves the value as it was.
  if (e.Hwnd() != nullptr) *Value = e.Text();
}

// --- spin field --------------------------------------------------------------

SPINFIELD::SPINFIELD(int controlId, STRING* value, int lower, int upper)
    : DATAFIELD(controlId, value), Lower(lower), Upper(upper), Spin(nullptr) {}

SPINFIELD::~SPINFIELD() {
  if (Spin == nullptr) return;
  // The buddy link is cleared before the up-down is deleted; as a created CONTROL, the up-down
  // owns its window.
  SendMessageA(Spin->Hwnd(), UDM_SETBUDDY, 0, 0);
  delete Spin;
}

// The up-down control takes the first free id from 65000 on.
void SPINFIELD::MakeSpin(HWND dialog) {
  // Ids 65000 to 65499 are tried in turn; if all of them are taken, no spin is made, and Put then
  // leaves the field alone.
  int IdSpin = 65000;
  while (IdSpin < 65500 && GetDlgItem(dialog, IdSpin) != nullptr) IdSpin++;
  ASSERTION(IdSpin<65500, IdText(Id).Buffer);
  if (IdSpin >= 65500) return;
  // UDS_SETBUDDYINT makes the up-down write its position into the buddy edit. UDS_NOTHOUSANDS
  // keeps separators out of that text, so it passes ES_NUMBER. UDS_ALIGNRIGHT places the up-down
  // against the edit's right edge, so the zero size given here is replaced.
  Spin = new CONTROL(UPDOWN_CLASSA, WS_VISIBLE | WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                     "", 0, 0, 0, 0, dialog, IdSpin, 0);
  HWND edit = GetDlgItem(dialog, Id);
  SendMessageA(Spin->Hwnd(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  // ES_NUMBER limits typing in the edit to digits.
  if (edit != nullptr) AddStyle(edit, ES_NUMBER);
}

void SPINFIELD::Put(HWND dialog) {
  if (Spin == nullptr) MakeSpin(dialog);
  if (Spin == nullptr) return;
  SPINCONTROL spin(Spin->Hwnd(), -1);
  // The range is set before the position, so the value is placed within the new bounds. Example:
  // range 0..100 and value "12" give position 12.
  spin.SetRange(Lower, Upper);
  spin.SetPos(StrAtoi(Value->Buffer));
}

void SPINFIELD::Get(HWND dialog) {
  if (Spin == nullptr) return;
  *Value = Decimal(SPINCONTROL(Spin->Hwnd(), -1).GetPos());
}

// --- radio choice ------------------------------------------------------------

RADIOFIELD::RADIOFIELD(int controlId, STRING* value, int number) : DATAFIELD(controlId, value), Number(number) {}

// Several RADIOFIELDs share one value, each with its own Number. Example: with the value "2", the
// field whose Number is 2 checks its button and every other field unchecks its own. SetCheck also
// notifies the parent as a click, so the rules follow.
void RADIOFIELD::Put(HWND dialog) {
  BUTTONCONTROL radio(dialog, Id);
  ASSERTION(radio.Hwnd(), IdText(Id).Buffer);
  if (radio.Hwnd() == nullptr) return;
  radio.SetCheck(StrAtoi(Value->Buffer) == Number ? BST_CHECKED : BST_UNCHECKED);
}

void RADIOFIELD::Get(HWND dialog) {
  BUTTONCONTROL radio(dialog, Id);
  // Only a checked button writes, so after all the Gets the value is the Number of the checked
  // button. When none is checked, the value is left unchanged.
  if (radio.Hwnd() != nullptr && radio.GetCheck() != BST_UNCHECKED) *Value = Decimal(Number);
}

// --- list binding ------------------------------------------------------------

LISTFIELD::LISTFIELD(int controlId, STRING* value) : DATAFIELD(controlId, value), Items(nullptr) {}

void LISTFIELD::Put(HWND dialog) {
  LISTCONTROL lb(dialog, Id);
  ASSERTION(lb.Hwnd(), IdText(Id).Buffer);
  if (lb.Hwnd() == nullptr) return;
  if (Items == nullptr) {
    // The item that is the value, not the first that begins with it
    // ("Korvex" must not select "Korvex Schweiz"). A value that is not in
    // the list leaves nothing selected (also in a multiple-selection list,
    // where index -1 would mean every item).
    int index = lb.FindExact(TextOf(Value));
    lb.Select(index, index >= 0);
    return;
  }
  // With an item list, the list is refilled from Items on every Put and its previous entries are
  // discarded.
  lb.Reset();
  for (int i = 0; i < Items->Count(); i++) lb.Add(TextOf(Items->ItemAt(i)));
  // Every entry equal to the value, compared case-insensitively, is selected, not only the first
  // one.
  for (int i = 0; i < Items->Count(); i++)
    if (StrICmp(TextOf(Items->ItemAt(i)), TextOf(Value)) == 0) lb.Select(i, true);
}

void LISTFIELD::Get(HWND dialog) {
  LISTCONTROL lb(dialog, Id);
  // The text of the first selected item, or empty when nothing is selected.
  if (lb.Hwnd() != nullptr) *Value = lb.ItemText(-1);
}

// --- action button -----------------------------------------------------------

ACTIONFIELD::ACTIONFIELD(int controlId, STRING* value, ACTIONHANDLER handler, INT_PTR user)
    : DATAFIELD(controlId, value), Handler(handler), User(user), Magic(ACTIONFIELD_MAGIC), Dialog(nullptr) {}

// The handler works on the copy Own, and Get writes Own back. A handler's result therefore reaches
// the bound value only through GetAll, which is skipped after Cancel.
void ACTIONFIELD::Put(HWND dialog) {
  Dialog = dialog;
  Own = *Value;
}

void ACTIONFIELD::Get(HWND dialog) { *Value = Own; }

void ACTIONFIELD::Press() {
  ASSERTION(this->Magic==0x50555348, IdText(Id).Buffer);
  // Dialog stays null until Put has run, so a handler must cope with a null dialog.
  if (Magic != ACTIONFIELD_MAGIC || Handler == nullptr) return;
  // The handler receives a copy of Own, and its return value replaces Own.
  Own = Handler(User, Dialog, STRING(Own));
}
