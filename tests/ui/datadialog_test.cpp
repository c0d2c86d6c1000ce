// Data-bound dialogs over the controls dialog: values put and taken back by
// every field kind, after OK and after Cancel; the disable rules in every
// mode, including show/hide, radio groups and dependents with two rules.
#include <gtest/gtest.h>

#include "osys/file.h"
#include "tests/foundation/support.h"
#include "tests/ui/support.h"
#include "tests/ui/testdialogs.h"
#include "ui/control.h"
#include "ui/datadialoghost.h"

#include <commctrl.h>

using namespace uitest;

namespace {

// IsWindowEnabled returns a BOOL, which is compared to FALSE to give a bool.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// Reads the WS_VISIBLE style bit itself instead of calling IsWindowVisible, so a control counts as
// shown even while its dialog window is hidden.
bool Visible(HWND dialog, int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
std::string Text(HWND dialog, int id) { return WINDOW(GetDlgItem(dialog, id)).Text().Buffer; }
// A null buffer becomes "<null>", so an unset STRING fails a comparison instead of building a
// std::string from a null pointer.
std::string S(const STRING& s) { return s.Buffer != nullptr ? s.Buffer : "<null>"; }

// Sends WM_CHAR synchronously with a repeat count of 1. A '\b' deletes the character before the
// caret, as a typed backspace does.
void Type(HWND dialog, int id, char ch) { SendMessageA(GetDlgItem(dialog, id), WM_CHAR, static_cast<WPARAM>(ch), 1); }

// Runs the host with a driver thread acting on it; the end code.
int RunWith(DATADIALOGHOST& dialog, std::function<void(HWND)> act) {
  // The lambda copies the handle, so the driver thread never touches the host object while Run is
  // in its loop.
  HWND d = dialog.hWnd;
  DRIVER driver(d, [d, act] { act(d); });
  return dialog.Run();
}

}  // namespace

// The RULE_UNSET rule keeps Send disabled while the edit is empty. The rule is checked when the
// value is put and again after each typed character.
TEST(DataRules, SendStaysDisabledWhileTheEditIsEmpty) {
  STRING text("");
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddField(new TEXTFIELD(IDC_EDIT, &text, 40));
  dialog.AddRule(IDC_SEND, IDC_EDIT, RULE_UNSET, "");
  dialog.PutAll();
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND)) << "putting the empty value evaluates the rule";
  Type(dialog.hWnd, IDC_EDIT, 'x');
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_SEND)) << "the first character enables it";
  Type(dialog.hWnd, IDC_EDIT, '\b');
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND));
}

// The three rules use one checkbox with different effects. RULE_SHOWHIDE hides the label instead
// of disabling it. The group box follows its RULE_UNSET rule by being hidden while it stays
// enabled.
TEST(DataRules, SetCheckUpdatesTheDependentsAndBit10000HidesInsteadOfDisabling) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddRule(IDC_SEND, IDC_CHECK, RULE_SET, "");
  dialog.AddRule(IDC_LABEL, IDC_CHECK, RULE_SET | RULE_SHOWHIDE, "");
  dialog.AddRule(IDC_GROUP, IDC_CHECK, RULE_UNSET, "");  // WS_EX_CONTROLPARENT: shown and hidden
  BUTTONCONTROL check(dialog.hWnd, IDC_CHECK);
  // SetCheck alone, with no click, is enough for the dependents to be updated.
  check.SetCheck(BST_CHECKED);
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND));
  EXPECT_FALSE(Visible(dialog.hWnd, IDC_LABEL));
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_LABEL)) << "hidden, not disabled";
  EXPECT_TRUE(Visible(dialog.hWnd, IDC_GROUP));
  check.SetCheck(BST_UNCHECKED);
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_SEND));
  EXPECT_TRUE(Visible(dialog.hWnd, IDC_LABEL));
  EXPECT_FALSE(Visible(dialog.hWnd, IDC_GROUP));
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_GROUP));
}

// Send carries two rules and is disabled while either holds. Trace: empty edit gives disabled;
// unchecking still gives disabled; text "a" enables it; checking disables it again.
TEST(DataRules, ADependentStaysDisabledWhileAnyOfItsRulesHolds) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddRule(IDC_SEND, IDC_CHECK, RULE_SET, "");
  dialog.AddRule(IDC_SEND, IDC_EDIT, RULE_UNSET, "");
  // Setting the text through the window, with no typing, is enough for the rules to follow.
  SetDlgItemTextA(dialog.hWnd, IDC_EDIT, "");
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND));
  BUTTONCONTROL(dialog.hWnd, IDC_CHECK).SetCheck(BST_UNCHECKED);
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND)) << "the edit's rule still holds";
  SetDlgItemTextA(dialog.hWnd, IDC_EDIT, "a");
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_SEND));
  BUTTONCONTROL(dialog.hWnd, IDC_CHECK).SetCheck(BST_CHECKED);
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND));
}

// Clicking radio 2 unticks radio 0 through the automatic group. Radio 0's rule must be
// re-evaluated even though the click was not on it.
TEST(DataRules, AClickOnARadioButtonEvaluatesTheRulesOfTheButtonsItUnticks) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddRule(IDC_SEND, IDC_RADIO0, RULE_SET, "");
  SendMessageA(GetDlgItem(dialog.hWnd, IDC_RADIO0), BM_CLICK, 0, 0);
  EXPECT_FALSE(Enabled(dialog.hWnd, IDC_SEND));
  SendMessageA(GetDlgItem(dialog.hWnd, IDC_RADIO2), BM_CLICK, 0, 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog.hWnd, IDC_RADIO0, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(Enabled(dialog.hWnd, IDC_SEND)) << "radio 0 sent nothing, yet its rule was evaluated";
}

TEST(DataRules, ConditionsOfEveryModeAndControlClass) {
  // present.txt is created and absent.txt never is, which gives the existence modes one path of
  // each kind plus a folder.
  std::string dir = testsupport::ScratchDirectory("rules");
  std::string file = testsupport::PathIn(dir, "present.txt");
  testsupport::WriteFile(file, "x");
  std::string missing = testsupport::PathIn(dir, "absent.txt");

  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  HWND d = dialog.hWnd;
  LISTCONTROL list(d, IDC_LIST);
  for (const char* item : {"Alpha", "Beta"}) list.Add(item);
  LISTCONTROL combo(d, IDC_COMBO);
  combo.Add("One");
  struct CASE {
    int source;
    int mode;
    const char* text;
    std::function<void()> set;
    bool holds;
  } cases[] = {
      {IDC_CHECK, RULE_SET, "", [&] { CheckDlgButton(d, IDC_CHECK, BST_CHECKED); }, true},
      {IDC_CHECK, RULE_UNSET, "", [&] { CheckDlgButton(d, IDC_CHECK, BST_CHECKED); }, false},
      {IDC_CHECK, RULE_UNSET, "", [&] { CheckDlgButton(d, IDC_CHECK, BST_UNCHECKED); }, true},
      {IDC_LIST, RULE_EQUALS, "beta", [&] { list.Select(1, true); }, true},
      {IDC_LIST, RULE_DIFFERS, "beta", [&] { list.Select(1, true); }, false},
      {IDC_LIST, RULE_EQUALS, "", [&] { list.Select(-1, false); }, true},
      {IDC_COMBO, RULE_DIFFERS, "Two", [&] { combo.Select(0, true); }, true},
      {IDC_EDIT, RULE_SET, "", [&] { SetDlgItemTextA(d, IDC_EDIT, "a"); }, true},
      {IDC_EDIT, RULE_UNSET, "", [&] { SetDlgItemTextA(d, IDC_EDIT, "a"); }, false},
      {IDC_EDIT, RULE_EQUALS, "ABC", [&] { SetDlgItemTextA(d, IDC_EDIT, "abc"); }, true},
      {IDC_EDIT, RULE_DIFFERS, "ABC", [&] { SetDlgItemTextA(d, IDC_EDIT, "abc"); }, false},
      {IDC_EDIT, RULE_EXISTS, "", [&] { SetDlgItemTextA(d, IDC_EDIT, file.c_str()); }, true},
      {IDC_EDIT, RULE_EXISTS, "", [&] { SetDlgItemTextA(d, IDC_EDIT, dir.c_str()); }, true},
      {IDC_EDIT, RULE_EXISTS, "", [&] { SetDlgItemTextA(d, IDC_EDIT, missing.c_str()); }, false},
      {IDC_EDIT, RULE_MISSING, "", [&] { SetDlgItemTextA(d, IDC_EDIT, missing.c_str()); }, true},
      {IDC_EDIT, RULE_ISDIR, "", [&] { SetDlgItemTextA(d, IDC_EDIT, file.c_str()); }, false},
      {IDC_EDIT, RULE_ISDIR, "", [&] { SetDlgItemTextA(d, IDC_EDIT, dir.c_str()); }, true},
      {IDC_EDIT, RULE_NODIR, "", [&] { SetDlgItemTextA(d, IDC_EDIT, file.c_str()); }, true},
      {IDC_SEND, RULE_SET, "", [] {}, false},   // a push button never holds
      {IDC_LABEL, RULE_SET, "", [] {}, false},  // nor does a static text
  };
  // The cases run in order on the same controls. Each case's set action overrides what the earlier
  // one left; for example, the list stays on item 1 for its second case.
  for (const CASE& c : cases) {
    c.set();
    // Holds is called directly on a rule made for Send. Only the source, mode and text vary, and
    // case-insensitive matches such as "beta" to "Beta" count as equal.
    DISABLEITEM rule{d, IDC_SEND, d, c.source, c.mode, STRING(c.text)};
    EXPECT_EQ(DATADIALOG::Holds(rule), c.holds) << "source " << c.source << " mode " << c.mode;
  }
}

TEST(DataRules, AModeOutsideTheTableIsReportedAndDoesNotHold) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  testsupport::ReportCapture reports;
  // Three unsupported combinations: EQUALS on a checkbox, SET on a list, and mode 8 on an edit.
  // Each must be reported with the condition "FALSE" and must not hold.
  for (auto [source, mode] : {std::pair{IDC_CHECK, RULE_EQUALS}, {IDC_LIST, RULE_SET}, {IDC_EDIT, 8}}) {
    DISABLEITEM rule{dialog.hWnd, IDC_SEND, dialog.hWnd, source, mode, STRING("")};
    EXPECT_FALSE(DATADIALOG::Holds(rule)) << source;
  }
  EXPECT_EQ(reports.Conditions(), (std::vector<std::string>{"FALSE", "FALSE", "FALSE"}));
}

// The value is the index of the ticked button. Start "1", click radio 2 and OK gives "2", while
// Cancel keeps "1". A start with no matching button, such as "7", is kept.
TEST(DataFields, RadioValuesAfterOkAndAfterCancel) {
  struct CASE {
    const char* start;
    int click;
    int end;
    const char* after;
  } cases[] = {
      {"1", IDC_RADIO2, IDOK, "2"},
      {"1", IDC_RADIO2, IDCANCEL, "1"},
      {"7", 0, IDOK, "7"},  // no button ticked: the value stays
      {"0", 0, IDOK, "0"},
  };
  for (const CASE& c : cases) {
    STRING value(c.start);
    DATADIALOGHOST dialog(DLG_CONTROLS, nullptr, TestModule());
    // All three fields share one STRING. Field n ticks its button when the value is n and writes n
    // back when its button is ticked.
    for (int n = 0; n < 3; n++) dialog.AddField(new RADIOFIELD(IDC_RADIO0 + n, &value, n));
    bool putChecked = false;
    int code = RunWith(dialog, [&](HWND d) {
      // This is read before any click, so it shows what was put. An index above 2 has no button
      // and counts as correct.
      putChecked = IsDlgButtonChecked(d, IDC_RADIO0 + StrAtoi(c.start)) == BST_CHECKED || StrAtoi(c.start) > 2;
      if (c.click != 0) Click(d, c.click);
      Click(d, c.end);
    });
    EXPECT_TRUE(putChecked) << c.start;
    // OK must end the dialog with 1 and Cancel with 0.
    EXPECT_EQ(code, c.end == IDOK ? 1 : 0);
    EXPECT_EQ(S(value), c.after) << c.start << " " << c.end;
  }
}

// An 8-character limit must be set, all of "hello" selected (0 to 5), and ES_AUTOHSCROLL added.
// Closing from the system menu ends with 2 but still takes the edited text back.
TEST(DataFields, TextFieldPutsLimitsAndSelectsAndTheCloseBoxTakesValuesBack) {
  STRING text("hello");
  DATADIALOGHOST dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddField(new TEXTFIELD(IDC_EDIT, &text, 8));
  // The starting values are chosen so a selection query that filled nothing fails both checks.
  DWORD start = 1, end = 0;
  LRESULT limit = 0;
  int code = RunWith(dialog, [&](HWND d) {
    HWND edit = GetDlgItem(d, IDC_EDIT);
    limit = SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SetWindowTextA(edit, "changed");
    PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(limit, 8);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u) << "all of the text is selected";
  EXPECT_TRUE((GetWindowLongA(GetDlgItem(dialog.hWnd, IDC_EDIT), GWL_STYLE) & ES_AUTOHSCROLL) != 0);
  EXPECT_EQ(S(text), "changed") << "the close box takes the values back";
}

// Without Items the field uses the items already in the control, matched case-insensitively. An
// absent value selects nothing, and Get then gives an empty string.
TEST(DataFields, ListBindingWithAndWithoutItemList) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  HWND d = dialog.hWnd;
  LISTCONTROL list(d, IDC_LIST);
  for (const char* item : {"Alpha", "Beta"}) list.Add(item);

  STRING absent("Omega");
  LISTFIELD plain(IDC_LIST, &absent);
  plain.Put(d);
  EXPECT_EQ(list.Selected(0), -1) << "a value not in the list selects nothing";
  plain.Get(d);
  EXPECT_EQ(S(absent), "");

  STRING present("beta");
  LISTFIELD found(IDC_LIST, &present);
  found.Put(d);
  EXPECT_EQ(list.Selected(0), 1);

  // Splitting on "|" gives Red, Green, Blue and green. "GREEN" must select both index 1 and index
  // 3 of the multi-select list, and Get returns the text of the first selected item.
  DYNARRAY items(STRING("Red|Green|Blue|green"), "|");
  STRING chosen("GREEN");
  LISTFIELD multi(IDC_MULTILIST, &chosen);
  multi.Items = &items;
  multi.Put(d);
  LISTCONTROL many(d, IDC_MULTILIST);
  EXPECT_EQ(std::string(many.ItemText(3).Buffer), "green") << "filled from the item list";
  EXPECT_EQ(many.Selected(0), 1);
  EXPECT_EQ(many.Selected(1), 3) << "every equal item is selected";
  multi.Get(d);
  EXPECT_EQ(S(chosen), "Green") << "the first selected item's text";

  STRING none("Omega");
  LISTFIELD multiAbsent(IDC_MULTILIST, &none);
  // This Put follows one that selected items 1 and 3. The absent value must clear both without
  // selecting every item.
  multiAbsent.Put(d);
  EXPECT_EQ(many.Selected(0), -1) << "not every item, as index -1 would select";
}

// A value selects the item that is that text, never one that merely
// begins with it, in a list box and in a combo box alike.
TEST(DataFields, ListBindingSelectsTheItemOfExactlyThatText) {
  // The control is reset and refilled for each id: "Korvex Schweiz" is item 0 and "Korvex" item 1.
  // "korvex schweiz" finds 0 regardless of case, while the prefix "Korv" and the empty value find
  // nothing.
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  const struct {
    const char* Value;
    int Selected;
  } cases[] = {{"Korvex", 1}, {"korvex schweiz", 0}, {"Korv", -1}, {"", -1}};
  for (int id : {IDC_LIST, IDC_COMBO}) {
    LISTCONTROL list(dialog.hWnd, id);
    list.Reset();
    list.Insert("Korvex Schweiz", -1);
    list.Insert("Korvex", -1);
    for (const auto& c : cases) {
      STRING value(c.Value);
      LISTFIELD(id, &value).Put(dialog.hWnd);
      EXPECT_EQ(list.Selected(0), c.Selected) << c.Value << " in control " << id;
    }
  }
}

// The up-down control is made on the first PutAll with the first free id from 65000. In
// DLG_SPINFREE that gives 65001. It is buddied to the edit, which gets 3 characters for the
// maximum 999 and ES_NUMBER.
TEST(DataFields, SpinFieldTakesTheFirstFreeIdFrom65000AndLimitsItsEdit) {
  struct CASE {
    int dialog;
    int spinId;
  } cases[] = {{DLG_CONTROLS, 65000}, {DLG_SPINFREE, 65001}};
  for (const CASE& c : cases) {
    STRING number("250");
    DATADIALOG dialog(c.dialog, nullptr, TestModule());
    HWND d = dialog.hWnd;
    auto* field = new SPINFIELD(IDC_NUMBER, &number, 0, 999);
    dialog.AddField(field);
    dialog.PutAll();
    ASSERT_NE(field->Spin, nullptr);
    EXPECT_EQ(GetDlgCtrlID(field->Spin->hWnd), c.spinId);
    EXPECT_TRUE(HasClass(field->Spin->hWnd, "msctls_updown32"));
    HWND edit = GetDlgItem(d, IDC_NUMBER);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(field->Spin->hWnd, UDM_GETBUDDY, 0, 0)), edit);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_TRUE((GetWindowLongA(edit, GWL_STYLE) & ES_NUMBER) != 0);
    EXPECT_EQ(Text(d, IDC_NUMBER), "250");
    dialog.PutAll();
    // A second PutAll must reuse the up-down control. No control exists at the next id.
    EXPECT_EQ(GetDlgItem(d, c.spinId + 1), nullptr) << "made once";
    SetWindowTextA(edit, "37");
    dialog.GetAll();
    EXPECT_EQ(S(number), "37");
  }
}

namespace {
// Holds the arguments of the last handler call as "user:dialog-or-none:value".
std::string HandlerSaw;
STRING RecordingHandler(INT_PTR user, HWND dialog, STRING value) {
  HandlerSaw = std::to_string(user) + ":" + (dialog != nullptr ? "dialog" : "none") + ":" + value.Buffer;
  // The returned value becomes the field's new value. Two clicks turn "v" into "v+" and then
  // "v++", and the second call records "v+".
  return value || "+";
}
}  // namespace

// Each click on the action button calls the handler with the user value 42, the dialog and the
// current value. The dialog stays open until OK, which takes "v++" back.
TEST(DataFields, ActionButtonCallsItsHandlerAndOnlyActionButtonsArePressed) {
  STRING value("v");
  DATADIALOGHOST dialog(DLG_CONTROLS, nullptr, TestModule());
  dialog.AddField(new ACTIONFIELD(IDC_ACTION, &value, RecordingHandler, 42));
  int code = RunWith(dialog, [](HWND d) {
    Click(d, IDC_ACTION);
    Click(d, IDC_ACTION);
    Click(d, IDOK);
  });
  EXPECT_EQ(code, 1) << "an action button does not end the dialog";
  EXPECT_EQ(HandlerSaw, "42:dialog:v+");
  EXPECT_EQ(S(value), "v++");

  STRING text("t");
  DATADIALOG other(DLG_CONTROLS, nullptr, TestModule());
  // A text field is bound to the push button, so the click finds no action field there and a
  // failed condition is reported.
  other.AddField(new TEXTFIELD(IDC_SEND, &text, 10));
  testsupport::ReportCapture reports;
  Click(other.hWnd, IDC_SEND);
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"this->Magic==0x50555348"});
}

// DLG_BASIC has no control 4000, so each field kind's Put reports its own condition, with the id
// as info. Both the field list and the rule list stop at 64 and report the 65th addition once.
TEST(DataFields, MissingControlsAndTooManyFieldsAreReported) {
  STRING value("x");
  DATADIALOG dialog(DLG_BASIC, nullptr, TestModule());
  testsupport::ReportCapture reports;
  TEXTFIELD(4000, &value, 5).Put(dialog.hWnd);
  RADIOFIELD(4000, &value, 1).Put(dialog.hWnd);
  LISTFIELD(4000, &value).Put(dialog.hWnd);
  EXPECT_EQ(reports.Conditions(), (std::vector<std::string>{"e.Hwnd()", "radio.Hwnd()", "lb.Hwnd()"}));
  EXPECT_EQ(reports.Reports()[0].Info, "4000");
  reports.Clear();
  for (int i = 0; i < 65; i++) dialog.AddField(new TEXTFIELD(IDC_EDIT, &value, 5));
  EXPECT_EQ(dialog.Howmany, 64);
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"this->Howmany < this->Max"});
  reports.Clear();
  int count = 0;
  // AddRule returns the count of rules held, so the last call shows the cap.
  for (int i = 0; i < 65; i++) count = dialog.AddRule(IDC_SEND, IDC_EDIT, RULE_SET, "");
  EXPECT_EQ(count, 64);
  EXPECT_EQ(reports.Conditions(), std::vector<std::string>{"this->DisableItemCount<ARRAYMAX(this->DisableItems)"});
}

// Runs once ending with OK and once with Cancel. The hosted dialog's value must be shown on run,
// and both the outer and inner values are taken back only on OK.
TEST(DataHost, HostedDialogsArePutAndTakenBackAndCancelledWithTheHost) {
  for (int end : {IDOK, IDCANCEL}) {
    STRING outer("outer"), inner("inner");
    DATADIALOGHOST host(DLG_CONTROLS, nullptr, TestModule());
    host.AddField(new TEXTFIELD(IDC_EDIT, &outer, 20));
    auto* hosted = new DATADIALOG(DLG_BASIC, host.hWnd, TestModule());
    hosted->AddField(new TEXTFIELD(IDC_EDIT, &inner, 20));
    host.AddHosted(1, hosted);
    // The handle is kept before Run so the driver can reach the inner edit.
    HWND hostedWindow = hosted->hWnd;
    std::string innerShown;
    RunWith(host, [&](HWND d) {
      innerShown = Text(hostedWindow, IDC_EDIT);
      SetDlgItemTextA(d, IDC_EDIT, "OUTER");
      SetDlgItemTextA(hostedWindow, IDC_EDIT, "INNER");
      Click(d, end);
    });
    EXPECT_EQ(innerShown, "inner");
    EXPECT_EQ(S(outer), end == IDOK ? "OUTER" : "outer");
    EXPECT_EQ(S(inner), end == IDOK ? "INNER" : "inner");
  }
}
