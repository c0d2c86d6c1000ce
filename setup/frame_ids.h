// Control ids of the wizard frame (template 10702, SETUPDIALOG), shared by
// its layout and the code. Plain #defines: the resource compiler reads this
// file too.
#pragma once

#define IDC_SETUP_SEPARATOR_TOP 100     // drawn by the frame, not in the layout
#define IDC_SETUP_SEPARATOR_BOTTOM 101  // drawn by the frame, not in the layout
#define IDC_SETUP_HIDDEN 901
#define IDC_SETUP_HELP 9                // shown by the order form only
#define IDC_SETUP_BACK 10780
#define IDC_SETUP_NEXT 10781
#define IDC_SETUP_TITLE 10782
#define IDC_SETUP_TEXT 10783
#define IDC_SETUP_PAGEAREA 10791
#define IDC_SETUP_HEADER 10792
#define IDC_SETUP_ICON 10793
#define IDC_SETUP_CANCEL 2              // IDCANCEL
