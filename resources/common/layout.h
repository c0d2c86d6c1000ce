// Shared by every dialog layout in resources/dialogs/: the constants a
// layout needs and the measures that all pages of the wizards have in common.
// A layout names its texts by macros (DLGTEXT_...) that each language defines
// in its dialogtexts.h; see docs/languages.md.
#pragma once
#include <winresrc.h>

// Every layout uses this font, so that the four languages look alike.
#define LAYOUT_FONT 8, "MS Shell Dlg"
