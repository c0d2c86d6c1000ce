/*
 * Binds a dialog's controls to data fields and to rules that disable or hide one control depending
 * on another. Fields are added with AddField, which makes the dialog their owner. PutAll writes
 * every field's value into its control, and GetAll reads the values back unless Cancel came first.
 * Rules are added with AddRule. DialogProc re-evaluates them on clicks, edit changes and list or
 * combo selection changes, and it hands a push button whose id belongs to a field to Press. An
 * optional CommandHook sees every WM_COMMAND and WM_NOTIFY before any of this.
 */
#include "ui/datadialog.h"

#include "foundation/log.h"
#include "osys/paths.h"
#include "ui/control.h"

// Element count as an int, so that it compares with the int counters without sign warnings.
#define ARRAYMAX(a) (static_cast<int>(sizeof(a) / sizeof((a)[0])))

// Max caps the fields at 64. Accept starts at 1, so GetAll reads the controls unless Cancel has
// cleared it.
DATADIALOG::DATADIALOG(int templateId, HWND parent, HINSTANCE module)
    : DIALOG(templateId, parent, module),
      Fields{},
      Howmany(0),
      Max(64),
      DisableItems{},
      DisableItemCount(0),
      CommandHook(nullptr),
      CommandHookUser(nullptr),
      Accept(1) {}

DATADIALOG::~DATADIALOG() {
  // Fields are deleted in reverse order of adding, and each slot is cleared so that no dangling
  // pointer is left behind.
  for (int i = Howmany - 1; i >= 0; i--) {
    delete Fields[i];
    Fields[i] = nullptr;
  }
  // Every rule slot's text is freed, the unused slots included.
  for (DISABLEITEM& rule : DisableItems) rule.Text.Free();
}

// Ownership passes in every case: once the table is full the field is deleted at once and not
// kept.
void DATADIALOG::AddField(DATAFIELD* field) {
  ASSERTION(this->Howmany < this->Max, nullptr);
  if (Howmany >= Max) {
    delete field;
    return;
  }
  Fields[Howmany++] = field;
}

int DATADIALOG::AddRule(int dependentId, int sourceId, int mode, const char* text) {
  return AddRule(hWnd, dependentId, hWnd, sourceId, mode, text);
}

int DATADIALOG::AddRule(HWND dependentDialog, int dependentId, HWND sourceDialog, int sourceId, int mode,
                        const char* text) {
  ASSERTION(this->DisableItemCount<ARRAYMAX(this->DisableItems), nullptr);
  // A full table adds nothing and returns the unchanged count, so a caller cannot tell this from
  // success by the value alone.
  if (DisableItemCount >= ARRAYMAX(DisableItems)) return DisableItemCount;
  DISABLEITEM& rule = DisableItems[DisableItemCount++];
  rule.DependentDialog = dependentDialog;
  rule.DependentId = dependentId;
  rule.SourceDialog = sourceDialog;
  rule.SourceId = sourceId;
  rule.Mode = mode;
  // A null text is stored as an empty string, so Holds never compares against null.
  rule.Text = text != nullptr ? text : "";
  return DisableItemCount;
}

int DATADIALOG::PutAll() {
  // Fields are written in the order they were added; a RADIOFIELD's SetCheck already triggers rule
  // evaluation while this runs.
  for (int i = 0; i < Howmany; i++) Fields[i]->Put(hWnd);
  return Howmany;
}

int DATADIALOG::GetAll() {
  // After Cancel nothing is read back and the bound values keep what they held before the dialog.
  if (!Accept) return 0;
  for (int i = 0; i < Howmany; i++) Fields[i]->Get(hWnd);
  return Howmany;
}

void DATADIALOG::Cancel() { Accept = 0; }

INT_PTR DATADIALOG::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    // The hook's result is ignored; the base dialog still handles the notification.
    if (CommandHook != nullptr) CommandHook(CommandHookUser, message, wParam, lParam);
    return DIALOG::DialogProc(message, wParam, lParam);
  }
  if (message != WM_COMMAND) return DIALOG::DialogProc(message, wParam, lParam);

  if (CommandHook != nullptr) CommandHook(CommandHookUser, message, wParam, lParam);
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  HWND sender = reinterpret_cast<HWND>(lParam);
  // Code 0 is BN_CLICKED. A push button's click runs the field with the same id and is then
  // consumed; the base dialog never sees it.
  if (code == 0 && IsPushButton(sender)) {
    // Id 9 is never matched against the fields and always goes to the base dialog.
    if (id != 9) {
      for (int i = 0; i < Howmany; i++) {
        if (Fields[i]->Id == id) {
          Press(i);
          return 1;
        }
      }
    }
    return DIALOG::DialogProc(message, wParam, lParam);
  }
  // Code 1 is a list or combo selection change. Clicks on check and radio buttons, edit changes
  // and selection changes re-evaluate the rules before the base dialog handles the message.
  if (code == 0 || code == EN_CHANGE || code == 1) EvaluateRules(id, sender);
  return DIALOG::DialogProc(message, wParam, lParam);
}

// Only an action button can be pressed; any other field of a push button's
// id is reported with the action button's check.
void DATADIALOG::Press(int index) {
  // Only an ACTIONFIELD can be pressed; for any other kind the assertion is reported and nothing
  // runs.
  auto* action = dynamic_cast<ACTIONFIELD*>(Fields[index]);
  if (action == nullptr) {
    ReportAssertion(0, "this->Magic==0x50555348", __FILE__, __LINE__, nullptr, 0);
    return;
  }
  action->Press();
}

namespace {

STRING ControlText(HWND control) { return WINDOW(control).Text(); }

bool Equal(const STRING& a, const STRING& b) {
  return StrICmp(a.Buffer != nullptr ? a.Buffer : "", b.Buffer != nullptr ? b.Buffer : "") == 0;
}

// A mode that does not fit the source control's kind is reported, and the rule then counts as not
// holding.
bool NotInTable(int mode) {
  ReportAssertion(0, "FALSE", __FILE__, __LINE__, nullptr, 0);
  (void)mode;
  return false;
}

}  // namespace

bool DATADIALOG::Holds(const DISABLEITEM& rule) {
  HWND control = GetDlgItem(rule.SourceDialog, rule.SourceId);
  // Only the low 12 bits select the comparison; higher bits, which EvaluateRules reads, do not
  // affect the result here.
  int mode = rule.Mode & 0xFFF;
  if (HasClass(control, "BUTTON") && !IsPushButton(control)) {
    // Any state other than unchecked counts as ticked, so an indeterminate check box satisfies
    // RULE_SET.
    bool ticked = SendMessageA(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
    if (mode == RULE_SET) return ticked;
    if (mode == RULE_UNSET) return !ticked;
    return NotInTable(mode);
  }
  if (HasClass(control, "LISTBOX") || HasClass(control, "COMBOBOX")) {
    // The LISTCONTROL is a view of the handle itself (id -1); no selection gives an empty text,
    // which equals an empty rule text.
    STRING selected = LISTCONTROL(control, -1).ItemText(-1);
    if (mode == RULE_EQUALS) return Equal(selected, rule.Text);
    if (mode == RULE_DIFFERS) return !Equal(selected, rule.Text);
    return NotInTable(mode);
  }
  if (HasClass(control, "EDIT")) {
    STRING text = ControlText(control);
    const char* name = text.Buffer != nullptr ? text.Buffer : "";
    switch (mode) {
      case RULE_SET: return text.StrLen > 0;
      case RULE_UNSET: return text.StrLen == 0;
      case RULE_EQUALS: return Equal(text, rule.Text);
      case RULE_DIFFERS: return !Equal(text, rule.Text);
      // An empty name neither exists nor is a directory, so RULE_EXISTS and RULE_ISDIR fail and
      // their opposites hold without touching the file system.
      case RULE_EXISTS: return *name != 0 && OSYS::File::Exists(name);
      case RULE_MISSING: return *name == 0 || !OSYS::File::Exists(name);
      case RULE_ISDIR: return *name != 0 && OSYS::File::IsDirectory(name);
      case RULE_NODIR: return *name == 0 || !OSYS::File::IsDirectory(name);
      default: return NotInTable(mode);
    }
  }
  // A source of any other class, or a missing one, never holds.
  return false;
}

// Rules are ORed per dependent control: any other rule with the same dependent that holds keeps it
// disabled or hidden. The rule at index except is skipped, because the caller has already
// evaluated it.
bool DATADIALOG::DependentHolds(const DISABLEITEM& rule, int except) const {
  for (int i = 0; i < DisableItemCount; i++) {
    if (i == except) continue;
    const DISABLEITEM& other = DisableItems[i];
    if (other.DependentDialog == rule.DependentDialog && other.DependentId == rule.DependentId && Holds(other))
      return true;
  }
  return false;
}

void DATADIALOG::EvaluateRules(int sourceId, HWND sender) {
  // Clicking one radio button can also uncheck others in its group, and those send no notification
  // of their own. So every rule whose source is a radio button is re-evaluated as well.
  bool radio = IsRadioButton(sender);
  for (int i = 0; i < DisableItemCount; i++) {
    const DISABLEITEM& rule = DisableItems[i];
    bool watches = (rule.SourceDialog == hWnd && rule.SourceId == sourceId) ||
                   (radio && IsRadioButton(GetDlgItem(rule.SourceDialog, rule.SourceId)));
    if (!watches) continue;
    // Example: a rule for dependent 20 with source check box 10 in mode RULE_UNSET holds while box
    // 10 is unticked, so control 20 is disabled. Ticking the box enables control 20 again, unless
    // another rule for 20 holds.
    bool holds = Holds(rule) || DependentHolds(rule, i);
    HWND dependent = GetDlgItem(rule.DependentDialog, rule.DependentId);
    if (dependent == nullptr) continue;
    // A dependent with WS_EX_CONTROLPARENT, such as an embedded child dialog, or a rule with
    // RULE_SHOWHIDE, is hidden and shown instead of disabled and enabled.
    bool showHide = (GetWindowLongA(dependent, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 || (rule.Mode & RULE_SHOWHIDE) != 0;
    if (showHide)
      ShowWindow(dependent, holds ? SW_HIDE : SW_SHOW);
    else
      EnableWindow(dependent, holds ? FALSE : TRUE);
  }
}
