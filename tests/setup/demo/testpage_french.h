// The french texts of the wizard frame tests' page (9900-wizardtestpage.rc),
// in this language's code page.
#pragma once

#define DLGTEXT_WIZTEST_LABEL "Nom du produit d'essai :"
#define DLGTEXT_WIZTEST_CHECK "Créer une icône sur le bureau"
