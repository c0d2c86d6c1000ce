// Control ids of the install wizard's pages (templates 2001 to 2009),
// shared by their layouts and the page code. Pages reuse numbers, so each id
// is named after its page. Plain #defines: the resource compiler reads this
// file too.
#pragma once

// 2001, welcome: the kind of installation.
#define IDC_WELCOME_NEW 221
#define IDC_WELCOME_SAME 222
#define IDC_WELCOME_UPDATE 223

// 2002, destination folder.
#define IDC_DESTINATION_FOLDER 201
#define IDC_DESTINATION_BROWSE 101

// 2003, licence agreement.
#define IDC_LICENCE_TEXT 201
#define IDC_LICENCE_PRINT 101
#define IDC_LICENCE_ACCEPT 241

// 2004, copy.
#define IDC_COPY_STATUS 201
#define IDC_COPY_PROGRESS 901  // a placeholder the page replaces by the bar

// 2005, shortcuts: where the program group goes, and the desktop icon.
#define IDC_SHORTCUTS_MINE 221
#define IDC_SHORTCUTS_ALL 222
#define IDC_SHORTCUTS_NONE 223
#define IDC_SHORTCUTS_DESKTOP 241

// 2006, advertising.
#define IDC_ADVERT_TEASER1 280
#define IDC_ADVERT_TEASER2 281
#define IDC_ADVERT_DESCRIPTION 201
#define IDC_ADVERT_LINK 101

// 2009, finish.
#define IDC_FINISH_PICTURE 2070
#define IDC_FINISH_TEXT 281
