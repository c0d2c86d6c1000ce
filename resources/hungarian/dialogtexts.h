// The hungarian texts of the shared dialog layouts (resources/dialogs/): one
// #define per text that a layout names, in this language's code page.
#pragma once

// The wizard frame (10702-wizardframe.rc).
#define DLGTEXT_FRAME_HELP "&Súgó"
// Vissza and Tovább take V and T; Mégse has no &, as it is the IDCANCEL button that Escape
// reaches.
#define DLGTEXT_FRAME_BACK "< &Vissza"
#define DLGTEXT_FRAME_NEXT "&Tovább >"
#define DLGTEXT_FRAME_CANCEL "Mégse"

// The frame's test page (9900-wizardtestpage.rc).
#define DLGTEXT_WIZTEST_LABEL "A teszttermék neve:"
#define DLGTEXT_WIZTEST_CHECK "Ikon létrehozása az asztalon"

// The send dialog (2090-senddialog.rc).
#define DLGTEXT_SENDMAIL_CAPTION "Levél küldése"
#define DLGTEXT_SENDMAIL_TO "Címzett:"
#define DLGTEXT_SENDMAIL_FROM "Feladó:"
#define DLGTEXT_SENDMAIL_SUBJECT "Tárgy:"
#define DLGTEXT_SENDMAIL_TEXT "Szöveg:"
#define DLGTEXT_SENDMAIL_SEND "&Küldés"
// Same word as the frame's Cancel, but a separate define, so the two can differ.
#define DLGTEXT_SENDMAIL_CLOSE "Mégse"
// The install wizard's pages (2001-2006, 2009).
#define DLGTEXT_WELCOME_INTRO "A varázsló telepíti a programot a számítógépére. Válassza ki a telepítés módját:"
// The access key may fall mid-word: Ú&j makes j the key, and the three choices keep j, ú and f
// apart.
#define DLGTEXT_WELCOME_NEW "Ú&j telepítés"
#define DLGTEXT_WELCOME_SAME "A telepített verzió &újratelepítése"
#define DLGTEXT_WELCOME_UPDATE "A telepített korábbi verzió &frissítése"
// Tovább and Mégse must match the frame's Next and Cancel labels without their & and arrows.
#define DLGTEXT_WELCOME_NEXT "A folytatáshoz kattintson a Tovább gombra, a kilépéshez a Mégse gombra."
#define DLGTEXT_DESTINATION_INTRO "A program az alábbi mappába kerül."
#define DLGTEXT_DESTINATION_GROUP "Célmappa"
#define DLGTEXT_DESTINATION_BROWSE "&Tallózás..."
// Tallózás names the Browse button and must follow its label.
#define DLGTEXT_DESTINATION_HINT "Ha másik mappába szeretné telepíteni, írja be a nevét, vagy kattintson a Tallózás gombra."
#define DLGTEXT_LICENCE_ACCEPT "&Elfogadom a szerzõdést"
#define DLGTEXT_LICENCE_PRINT "&Nyomtatás..."
#define DLGTEXT_COPY_HINT "Ez néhány percig is eltarthat. Kérjük, várjon, amíg minden fájl átmásolódik."
#define DLGTEXT_SHORTCUTS_GROUP "Programcsoport a Start menüben"
#define DLGTEXT_SHORTCUTS_MINE "Csak &nekem"
#define DLGTEXT_SHORTCUTS_ALL "A számítógép &minden felhasználójának"
#define DLGTEXT_SHORTCUTS_NONE "&Ne legyen programcsoport"
#define DLGTEXT_SHORTCUTS_DESKTOP "Ikon az &asztalon"
// a(z) covers both forms of the article, since which one fits depends on how the name put for
// $PROG begins; $PROG itself must stay as written.
#define DLGTEXT_ADVERT_TEASER1 "Ajánlat a(z) $PROG felhasználóinak"
#define DLGTEXT_ADVERT_TEASER2 "Tudjon meg többet: $PROG"

// The uninstall wizard's pages (2013-2015).
#define DLGTEXT_FEEDBACK_INTRO "Miért távolítja el a programot? Min javíthatnánk?"
#define DLGTEXT_FEEDBACK_SEND "&Küldés..."
// A Küldés gomb quotes this page's Send button and must follow its label.
#define DLGTEXT_FEEDBACK_HINT "A Küldés gombbal a szöveget e-mailben elküldi a gyártónak. Az írás nem kötelezõ."
#define DLGTEXT_OPTIONS_PROGRAM "Csak a &program eltávolítása, a beállításaim és adataim megmaradnak"
#define DLGTEXT_OPTIONS_EVERYTHING "&Minden eltávolítása: a program, a teljes mappája, a beállításaim és adataim"
#define DLGTEXT_REMOVAL_STATUS "Ez a lépés eltávolítja a program fájljait, parancsikonjait és beállításjegyzék-bejegyzéseit."
// The words after hacsak nem refer to the everything option among the removal choices.
#define DLGTEXT_REMOVAL_HINT "A program mappájába Ön által tett fájlok megmaradnak, hacsak nem a teljes eltávolítást választotta."
