// The order driver: order.cfg in, the eleven-step wizard, the closing
// message, and order.cfg saved back without card number and expiry.
#include <windows.h>

#include "foundation/exitcodes.h"
#include "foundation/language.h"
#include "order/order.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "order/pagetexts.h"
#include "osys/boxes.h"
#include "osys/osys.h"
#include "resources/langstrings.h"
#include "setup/setupdialog.h"
#include "ui/help.h"

namespace ORDER {

namespace {

constexpr const char* OrderFile = "order.cfg";

void SetUpHelp() {
  // A context of 0, as in the default "*|0" from FillOrderDefaults, leaves the help ids unloaded;
  // the Help button is shown only when Help reports itself ready.
  if (HelpContext(OrderData) == 0) return;
  Help.LoadHelpIds(HelpFile(OrderData).Buffer);
  Help.SetDefaultContext(HelpContext(OrderData));
}

}  // namespace

int OrderDriver() {
  // When BeginOrder fails, the run ends before any window is made and EndOrder is never reached.
  if (!BeginOrder(OrderFile, LanguageString(LANGSTR::KeySuffix).Buffer, OSYS::DateISO())) return ExitNoConfiguration;
  STRING expireFault = ExpireFault(OrderData, OrderFile, LanguageString);
  // A malformed Expire date is reported once, and the wizard still runs.
  if (expireFault.StrLen > 0) OSYS::ErrorBox(nullptr, ClosingCaption(OrderData, LanguageString).Buffer, expireFault.Buffer);
  SetUpHelp();
  SETUPDIALOG* frame = new SETUPDIALOG(FrameCaption(OrderData, LanguageString).Buffer,
                                       LanguageString(LANGSTR::OrderCancelQuestion).Buffer, -1);
  ShowWindow(frame->Button(IDC_SETUP_HELP), Help.IsReady() ? SW_SHOW : SW_HIDE);
  // A nonzero result counts as completion, and only then does the closing message appear; its text
  // depends on whether an order was issued.
  bool completed = frame->Run(OrderSteps, ORDER_FINAL_STEP) != 0;
  if (completed)
    OSYS::InfoBox(nullptr, ClosingCaption(OrderData, LanguageString).Buffer,
                  ClosingMessage(OrderData, LanguageString, OrderIssued).Buffer);
  // EndOrder is reached on completion and on cancel alike, before the frame is freed.
  EndOrder(OrderFile);
  delete frame;
  return completed ? ExitDone : ExitCancelled;
}

}  // namespace ORDER
