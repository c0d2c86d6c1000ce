// The german texts of the wizard frame tests' page (9900-wizardtestpage.rc),
// in this language's code page.
#pragma once

#define DLGTEXT_WIZTEST_LABEL "Name des Testprodukts:"
#define DLGTEXT_WIZTEST_CHECK "Ein Symbol auf dem Desktop anlegen"
