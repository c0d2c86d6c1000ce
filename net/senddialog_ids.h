// Control ids of the send dialog (template 2090 of the language libraries),
// shared by its layout and the code. Plain #defines: the resource compiler
// reads this file too.
#pragma once

#define SENDDLG_RECEIVER 1001  // read-only
#define SENDDLG_SENDER 1002
#define SENDDLG_SUBJECT 1003
#define SENDDLG_BODY 1004
#define SENDDLG_STATUS 1005
#define SENDDLG_SEND 1009
#define SENDDLG_CLOSE 2  // IDCANCEL
