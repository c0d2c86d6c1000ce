// Control ids of the uninstall wizard's pages (templates 2013 to 2015),
// shared by their layouts and the page code; each id is named after its
// page. Plain #defines: the resource compiler reads this file too.
#pragma once

// 2013, feedback: the user's text and the button that mails it.
#define IDC_FEEDBACK_TEXT 202
#define IDC_FEEDBACK_SEND 110

// 2014, options: the explanation and the two choices of RemoveAll.
#define IDC_OPTIONS_TEXT 201
#define IDC_OPTIONS_PROGRAM 221
#define IDC_OPTIONS_EVERYTHING 222

// 2015, removal: the status while removing, the text after everything was
// removed (hidden until then), the place of the progress bar.
#define IDC_REMOVAL_STATUS 201
#define IDC_REMOVAL_ALLDONE 202
#define IDC_REMOVAL_PROGRESS 901  // a placeholder the page replaces by the bar
