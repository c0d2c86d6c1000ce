// The hungarian texts of the wizard frame tests' page (9900-wizardtestpage.rc),
// in this language's code page.
#pragma once

#define DLGTEXT_WIZTEST_LABEL "A teszttermék neve:"
#define DLGTEXT_WIZTEST_CHECK "Ikon létrehozása az asztalon"
