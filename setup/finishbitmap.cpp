/*
 * The constructor turns the control into a bitmap static and hands it the colour-mapped bitmap;
 * the destructor detaches whatever the control shows, deleting it and, if different, the bitmap
 * built here.
 */
#include "setup/finishbitmap.h"

#include <commctrl.h>

#include "foundation/globals.h"

FINISHBITMAP::FINISHBITMAP(HWND picture) : Picture(picture), Bitmap(nullptr) {
  LONG_PTR style = GetWindowLongPtrA(picture, GWL_STYLE);
  // Clearing SS_TYPEMASK first keeps the control's earlier static type from mixing with SS_BITMAP.
  SetWindowLongPtrA(picture, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_BITMAP);
  COLORMAP red{RGB(255, 0, 0), GetSysColor(COLOR_BTNFACE)};
  Bitmap = CreateMappedBitmap(static_cast<HINSTANCE>(ProgramInstance), Id, 0, &red, 1);
  SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Bitmap));
}

FINISHBITMAP::~FINISHBITMAP() {
  // The control may hold a copy of its own (a bitmap with transparency).
  HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(Picture, STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (shown != nullptr) DeleteObject(shown);
  if (Bitmap != nullptr && Bitmap != shown) DeleteObject(Bitmap);
}
