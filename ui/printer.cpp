/*
 * Prints plain text on a printer device context. PrintDialog gets the context; SetMargins and
 * SetFont convert millimetres and points into device units; StartDoc opens the job, and EndDoc
 * ends it and releases the context. StartDoc does not start a page; NewPage does, and it resets X
 * and Y to the top-left margin. Print then draws text at X, Y, handling control bytes and starting
 * a new page at the bottom margin. PagePending marks a context on which no page has been started
 * yet.
 */
#include "ui/printer.h"

#include <commdlg.h>

#include "foundation/log.h"

PRINTER::PRINTER()
    : Left(0), Top(0), RightEdge(0), BottomEdge(0), hFont(nullptr), CellWidth(0), CellHeight(0), X(0), Y(0),
      hDC(nullptr), PagePending(false), LineFeedOnly(false) {}

PRINTER::~PRINTER() {
  if (hDC != nullptr) DeleteDC(hDC);
  if (hFont != nullptr) DeleteObject(hFont);
}

// mm × dpi / 25.4 in integer arithmetic, truncated. Example: 25 mm at 600 dpi gives 150000 / 254 =
// 590 units.
int PRINTER::MillimetresToUnits(int millimetres, int dotsPerInch) { return millimetres * dotsPerInch * 10 / 254; }

int PRINTER::NextTabStop(int x, int left, int cellWidth) {
  if (cellWidth <= 0) return x;
  // Tab stops lie every eight cells from the left margin. Example: left 100, cell 10, x 125 gives
  // 180; from x 180 the next stop is 260. With a zero cell width, x is left unchanged.
  return left + cellWidth * 8 * ((x - left) / cellWidth / 8 + 1);
}

bool PRINTER::PrintDialog(HWND owner, int* fromPage, int* toPage, int currentPage, int* copies, bool useDefault) {
  ASSERTION(!this->hDC, nullptr);
  ASSERTION(!this->hFont, nullptr);
  Left = Top = RightEdge = BottomEdge = 0;
  LineFeedOnly = false;

  // The structure's size is the platform's own (66 bytes only in 32-bit
  // builds): PrintDlgA refuses any other.
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  // PD_RETURNDEFAULT returns the default printer's context without showing the dialog.
  pd.Flags = PD_RETURNDC | (useDefault ? PD_RETURNDEFAULT : 0);
  bool range = fromPage != nullptr && toPage != nullptr;
  if (range) {
    // The page range is passed only when both pointers are given; the values are cut to WORD.
    pd.nFromPage = pd.nMinPage = static_cast<WORD>(*fromPage);
    pd.nToPage = pd.nMaxPage = static_cast<WORD>(*toPage);
  }
  if (copies != nullptr) pd.nCopies = static_cast<WORD>(*copies);
  PrintDlgA(&pd);
  // Only the device context is kept; the mode and name handles are freed at once.
  if (pd.hDevMode != nullptr) GlobalFree(pd.hDevMode);
  if (pd.hDevNames != nullptr) GlobalFree(pd.hDevNames);
  // On cancel or failure there is no context, and the caller's page and copy values are left
  // untouched.
  if (pd.hDC == nullptr) return false;

  hDC = pd.hDC;
  PagePending = true;
  if (range) {
    // When the user chose "Selection", the range becomes the single current page.
    if ((pd.Flags & PD_SELECTION) != 0) {
      int current = currentPage;
      ASSERTION(current != -1, nullptr);
      *fromPage = *toPage = current;
    } else {
      *fromPage = pd.nFromPage;
      *toPage = pd.nToPage;
    }
  }
  if (copies != nullptr) *copies = pd.nCopies;
  return true;
}

void PRINTER::SetMargins(int left, int top, int right, int bottom) {
  ASSERTION(this->hDC, nullptr);
  if (hDC == nullptr) return;
  int x = GetDeviceCaps(hDC, LOGPIXELSX);
  int y = GetDeviceCaps(hDC, LOGPIXELSY);
  Left = MillimetresToUnits(left, x);
  Top = MillimetresToUnits(top, y);
  // The right and bottom edges are measured from the printable area's size. Example: HORZRES 4800
  // with a 10 mm margin at 600 dpi gives 4800 − 236 = 4564.
  RightEdge = GetDeviceCaps(hDC, HORZRES) - MillimetresToUnits(right, x);
  BottomEdge = GetDeviceCaps(hDC, VERTRES) - MillimetresToUnits(bottom, y);
}

void PRINTER::SetFont(const char* faceName, int pointSize, bool bold, bool italic) {
  // Without a context 72 dpi is assumed, so the height in units equals the point size.
  int y = hDC != nullptr ? GetDeviceCaps(hDC, LOGPIXELSY) : 72;
  if (hFont != nullptr) DeleteObject(hFont);
  // The character set of the system's code page: the bytes are drawn in it,
  // so that a Hungarian text keeps its letters that Western European lacks.
  hFont = CreateFontA(pointSize * y / 72, 0, 0, 0, bold ? 700 : 400, italic ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, faceName);
  ASSERTION(this->hFont, faceName);
  // The font is selected at once; NewPage selects it again after each StartPage.
  if (hDC != nullptr && hFont != nullptr) SelectObject(hDC, hFont);
}

void PRINTER::StartDoc(const char* documentName, bool lineFeedOnly) {
  ASSERTION(this->hDC, documentName);
  if (hDC == nullptr) return;
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = documentName;
  ::StartDocA(hDC, &doc);
  // With lineFeedOnly, a line feed moves down without returning to the left margin.
  LineFeedOnly = lineFeedOnly;
}

void PRINTER::NewPage() {
  ASSERTION(this->hDC, nullptr);
  if (hDC == nullptr) return;
  // The previous page is ended unless no page has been started yet.
  if (!PagePending) EndPage(hDC);
  StartPage(hDC);
  SetMapMode(hDC, MM_TEXT);
  SetTextColor(hDC, RGB(0, 0, 0));
  SetBkMode(hDC, TRANSPARENT);
  // TA_UPDATECP makes TextOutA draw at the current position and advance it; DrawRun reads that
  // position back. Y is the text baseline.
  SetTextAlign(hDC, TA_BASELINE | TA_UPDATECP);
  if (hFont != nullptr) {
    HGDIOBJ previous = SelectObject(hDC, hFont);
    if (previous != nullptr && previous != hFont) DeleteObject(previous);
  }
  SIZE cell{};
  // The cell is the size of "X" in the selected font; with the fixed-pitch font it applies to
  // every character.
  GetTextExtentPoint32A(hDC, "X", 1, &cell);
  CellWidth = cell.cx;
  CellHeight = cell.cy;
  X = Left;
  Y = Top;
  PagePending = false;
}

void PRINTER::DrawRun(const char* text, int length) {
  MoveToEx(hDC, X, Y, nullptr);
  // The coordinates 0, 0 are ignored under TA_UPDATECP; the text starts at the position that
  // MoveToEx set.
  TextOutA(hDC, 0, 0, text, length);
  POINT now{};
  GetCurrentPositionEx(hDC, &now);
  X = now.x;
  Y = now.y;
}

void PRINTER::Control(unsigned char code) {
  switch (code) {
    case 8:
      // Backspace moves back one cell, but never into the first cell after the left margin.
      if (X > Left + CellWidth) X -= CellWidth;
      break;
    case 9:
      X = NextTabStop(X, Left, CellWidth);
      break;
    case 10:
      Y += CellHeight;
      if (!LineFeedOnly) X = Left;
      break;
    case 13:
      X = Left;
      break;
    case 12:
      NewPage();
      break;
    // Other control bytes are dropped without moving the position.
    default:
      break;
  }
}

void PRINTER::Print(const char* text, int length) {
  ASSERTION(this->hDC, nullptr);
  if (hDC == nullptr || text == nullptr) return;
  // A length of -1 means a zero-terminated text.
  if (length == -1) length = lstrlenA(text);
  int i = 0;
  // The text splits into runs of bytes of 32 and above, which are drawn, and single control bytes,
  // which are interpreted. Example: "AB\tC" draws "AB", tabs, then draws "C". Lines are not
  // wrapped at RightEdge.
  while (i < length) {
    int start = i;
    while (i < length && static_cast<unsigned char>(text[i]) >= 32) i++;
    if (i > start) DrawRun(text + start, i - start);
    if (i < length) Control(static_cast<unsigned char>(text[i++]));
    // The bottom is checked after every run or control byte, so a line feed past BottomEdge starts
    // the next page.
    if (Y >= BottomEdge) NewPage();
  }
}

void PRINTER::EndDoc() {
  ASSERTION(this->hDC, nullptr);
  if (hDC == nullptr) return;
  EndPage(hDC);
  ::EndDoc(hDC);
  // The context is released and cleared, so a later PrintDialog starts afresh.
  DeleteDC(hDC);
  hDC = nullptr;
}
