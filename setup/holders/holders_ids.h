// Control ids of the holders page (template 2010), which the install and
// the removal wizard share; plain #defines for the resource compiler too.
#pragma once

#define IDC_HOLDERS_TEXT 201
#define IDC_HOLDERS_LIST 202
#define IDC_HOLDERS_CLOSE 221
#define IDC_HOLDERS_RETRY 222
#define IDC_HOLDERS_RESTART 223
