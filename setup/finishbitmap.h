// setup.exe's bitmap 2070 in a static control of a closing page (the
// install wizard's finish page, the order form's final page): its pure red
// mapped to the colour of the dialog, the control switched to bitmap style.
// The bitmap is released with the object.
#pragma once

#include <windows.h>

class FINISHBITMAP {
 public:
  explicit FINISHBITMAP(HWND picture);
  ~FINISHBITMAP();
  FINISHBITMAP(const FINISHBITMAP&) = delete;
  FINISHBITMAP& operator=(const FINISHBITMAP&) = delete;

  // The number of the bitmap in setup.exe.
  static constexpr int Id = 2070;

 private:
  HWND Picture;
  HBITMAP Bitmap;
};
