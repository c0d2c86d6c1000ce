// The english texts of the wizard frame tests' page (9900-wizardtestpage.rc),
// in this language's code page.
#pragma once

#define DLGTEXT_WIZTEST_LABEL "Name of the test product:"
#define DLGTEXT_WIZTEST_CHECK "Create an icon on the desktop"
