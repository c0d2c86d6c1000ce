// Step 10, the output: print, save or mail the order document; each output
// that succeeds sets OrderIssued (a mail sets it to whether it was sent).
#include <windows.h>

#include "foundation/language.h"
#include "net/email.h"
#include "order/order_ids.h"
#include "order/orderdata.h"
#include "order/orderflow.h"
#include "order/ordermail.h"
#include "order/orderpages.h"
#include "order/orderstate.h"
#include "order/output.h"
#include "order/pagetexts.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/filedialog.h"
#include "resources/langstrings.h"
#include "ui/datafield.h"
#include "ui/printer.h"

namespace ORDER {

namespace {

// Dialog resource id passed to EMAIL::SendDialog.
constexpr int SendDialogTemplate = 2090;

// Messages of the output page: owned by the page, captioned like the frame.
STRING FrameTitle(HWND page) { return WINDOW(GetParent(page)).Text(); }

// Reports the operation by its name from OperationMessage: an info box on success, an error box on
// failure. Both boxes are owned by the page.
void Tell(HWND page, int operation, bool succeeded) {
  STRING text = OperationMessage(LanguageString, operation, succeeded);
  if (succeeded)
    OSYS::InfoBox(page, FrameTitle(page).Buffer, text.Buffer);
  else
    OSYS::ErrorBox(page, FrameTitle(page).Buffer, text.Buffer);
}

// Print button action. It returns the document it was given in every case.
STRING PrintOrder(INT_PTR, HWND page, STRING document) {
  PRINTER printer;
  // Cancelling the print dialog ends the action with no message and leaves OrderIssued unchanged.
  if (!printer.PrintDialog(page, nullptr, nullptr, -1, nullptr, false)) return document;
  printer.SetFont("Courier New", 12, false, false);
  printer.SetMargins(25, 25, 15, 20);
  printer.StartDoc("ORDER", false);
  printer.NewPage();
  // A null document is printed as empty text of length 0.
  printer.Print(document.Buffer != nullptr ? document.Buffer : "", document.StrLen);
  printer.EndDoc();
  Tell(page, OperationPrinting, true);
  OrderIssued = true;
  return document;
}

// Writes the document to path with no sharing. An empty document writes nothing, but the file is
// still opened for writing.
bool WriteWhole(const char* path, const STRING& document) {
  OSYS::File::Handle file = OSYS::File::Open(path, OSYS::File::Access::Write, OSYS::File::Share::None);
  if (file == nullptr) return false;
  bool written = document.StrLen == 0 || OSYS::File::Write(file, document.Buffer, document.StrLen);
  // Close is evaluated first, so the file is closed even when the write failed. Success needs both
  // the write and the close.
  return OSYS::File::Close(file) && written;
}

STRING SaveOrder(INT_PTR, HWND page, STRING document) {
  STRING proposed = ProposedOrderFileName(OrderData, LanguageString);
  STRING path = OSYS::SaveFileDialog(page, LanguageString(LANGSTR::SaveDialogTitle).Buffer, proposed.Buffer, nullptr);
  // A null path from the dialog ends the action silently, with nothing saved.
  if (path.Buffer == nullptr) return document;
  bool saved = WriteWhole(path.Buffer, document);
  Tell(page, OperationSaving, saved);
  // A failed save is reported but leaves OrderIssued as it was, so an earlier print still counts.
  if (saved) OrderIssued = true;
  return document;
}

STRING MailOrder(INT_PTR, HWND page, STRING document) {
  // An empty mail; PrepareOrderMail replaces it once both of its checks pass.
  EMAIL mail(nullptr, nullptr, nullptr, nullptr, nullptr);
  STRING key = LanguageString(LANGSTR::SealKey);
  // The result is 0 when the mail is ready, or the id of the language string shown as the refusal.
  int refusal = PrepareOrderMail(OrderData, DistributorData, document, LanguageString, key.Buffer, &mail);
  if (refusal != 0) {
    OSYS::InfoBox(page, FrameTitle(page).Buffer, LanguageString(refusal).Buffer);
    return document;
  }
  // The first "|"-token of the send dialog titles becomes the caption.
  STRING caption = LanguageString(LANGSTR::SendDialogTitles).Token(0, "|", TOKEN_NONULL);
  // Unlike print and save, a mail sets OrderIssued to false when the dialog returns 0, even after
  // an earlier successful output.
  OrderIssued = mail.SendDialog(SendDialogTemplate, caption.Buffer, GetParent(page)) != 0;
  return document;
}

}  // namespace

// Binds the three buttons to OrderText, shows the page's notes, runs the frame's page loop and
// returns its result.
int OutputPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  page->AddField(new ACTIONFIELD(IDC_OUTPUT_MAIL, &OrderText, MailOrder, 0));
  page->AddField(new ACTIONFIELD(IDC_OUTPUT_SAVE, &OrderText, SaveOrder, 0));
  page->AddField(new ACTIONFIELD(IDC_OUTPUT_PRINT, &OrderText, PrintOrder, 0));
  // The note appears only when mail would be sealed under the key rather than to a certificate.
  if (MailOnlyObscured(OrderData, DistributorData)) {
    SetControlText(p, IDC_OUTPUT_OBSCURED, LanguageString(LANGSTR::MailOnlyObscured));
    ShowControl(p, IDC_OUTPUT_OBSCURED, true);
  }
  HFONT bold = nullptr;
  // Holding Shift or Control while the page opens suppresses the expired-price warning. The high
  // bit of GetKeyState means the key is down.
  bool keysHeld = (GetKeyState(VK_SHIFT) & 0x8000) != 0 || (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  if (PriceListExpired && !keysHeld) {
    SetControlText(p, IDC_OUTPUT_EXPIRED, WithProg(ControlText(p, IDC_OUTPUT_EXPIRED), OrderData));
    // A bold font is created for the warning and kept alive for the whole page run.
    bold = WINDOW::CreateFont("MS Sans Serif", 8, true, false);
    SendDlgItemMessageA(p, IDC_OUTPUT_EXPIRED, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    ShowControl(p, IDC_OUTPUT_EXPIRED, true);
  }
  int result = frame->Run();
  // The font is detached from the control before it is deleted, so the control never holds a
  // deleted handle.
  if (bold != nullptr) {
    SendDlgItemMessageA(p, IDC_OUTPUT_EXPIRED, WM_SETFONT, 0, FALSE);
    DeleteObject(bold);
  }
  return result;
}

}  // namespace ORDER
