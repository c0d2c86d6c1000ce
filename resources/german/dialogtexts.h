// The german texts of the shared dialog layouts (resources/dialogs/): one
// #define per text that a layout names, in this language's code page.
#pragma once

// The wizard frame (10702-wizardframe.rc).
#define DLGTEXT_FRAME_HELP "&Hilfe"
// The & marks the next letter as the button's access key: Back, Next and Help use Z, W and H, and
// Cancel has none because it is the IDCANCEL button that Escape already reaches.
#define DLGTEXT_FRAME_BACK "< &Zurück"
#define DLGTEXT_FRAME_NEXT "&Weiter >"
#define DLGTEXT_FRAME_CANCEL "Abbrechen"

// The frame's test page (9900-wizardtestpage.rc).
#define DLGTEXT_WIZTEST_LABEL "Name des Testprodukts:"
#define DLGTEXT_WIZTEST_CHECK "Ein Symbol auf dem Desktop anlegen"

// The send dialog (2090-senddialog.rc).
#define DLGTEXT_SENDMAIL_CAPTION "eMail senden"
#define DLGTEXT_SENDMAIL_TO "An:"
#define DLGTEXT_SENDMAIL_FROM "Von:"
#define DLGTEXT_SENDMAIL_SUBJECT "Betreff:"
#define DLGTEXT_SENDMAIL_TEXT "Text:"
#define DLGTEXT_SENDMAIL_SEND "&Senden"
#define DLGTEXT_SENDMAIL_CLOSE "Abbruch"
// The install wizard's pages (2001-2006, 2009).
#define DLGTEXT_WELCOME_INTRO "Dieser Assistent installiert das Programm auf Ihrem Computer. Wählen Sie die Art der Installation:"
// The three choices take N, e and a, distinct on one page; the & may also fall inside a word.
#define DLGTEXT_WELCOME_NEW "&Neue Installation"
#define DLGTEXT_WELCOME_SAME "Installierte Version &erneut installieren"
#define DLGTEXT_WELCOME_UPDATE "Installierte ältere Version &aktualisieren"
// The quoted button names, Weiter and Abbrechen, must match the frame's Next and Cancel labels
// without their & and arrows.
#define DLGTEXT_WELCOME_NEXT "Klicken Sie auf Weiter, um fortzufahren, oder auf Abbrechen, um die Installation zu verlassen."
#define DLGTEXT_DESTINATION_INTRO "Das Programm wird in den folgenden Ordner installiert."
#define DLGTEXT_DESTINATION_GROUP "Zielordner"
#define DLGTEXT_DESTINATION_BROWSE "&Durchsuchen..."
// Durchsuchen here names the Browse button and must follow its label.
#define DLGTEXT_DESTINATION_HINT "Um es in einen anderen Ordner zu installieren, geben Sie dessen Namen ein oder klicken Sie auf Durchsuchen."
#define DLGTEXT_LICENCE_ACCEPT "Ich &nehme den Vertrag an"
#define DLGTEXT_LICENCE_PRINT "&Drucken..."
#define DLGTEXT_COPY_HINT "Das kann einige Minuten dauern. Bitte warten Sie, bis alle Dateien kopiert sind."
#define DLGTEXT_SHORTCUTS_GROUP "Programmgruppe im Startmenü"
// The access keys m, a, K and D stay distinct among this page's four choices.
#define DLGTEXT_SHORTCUTS_MINE "Nur für &mich"
#define DLGTEXT_SHORTCUTS_ALL "Für &alle Benutzer dieses Computers"
#define DLGTEXT_SHORTCUTS_NONE "&Keine Programmgruppe"
#define DLGTEXT_SHORTCUTS_DESKTOP "Symbol auf dem &Desktop anlegen"
// $PROG must stay spelled exactly so in both teasers; only the words around it are translated.
#define DLGTEXT_ADVERT_TEASER1 "Empfohlen für Benutzer von $PROG"
#define DLGTEXT_ADVERT_TEASER2 "Erfahren Sie mehr über $PROG"

// The uninstall wizard's pages (2013-2015).
#define DLGTEXT_FEEDBACK_INTRO "Warum entfernen Sie das Programm? Was könnten wir besser machen?"
#define DLGTEXT_FEEDBACK_SEND "&Senden..."
// „Senden“ quotes this page's Send button, and „Alles entfernen“ in the removal hint quotes the
// start of the everything option; renaming either button means changing these texts too.
#define DLGTEXT_FEEDBACK_HINT "Mit „Senden“ geht Ihr Text per E-Mail an den Hersteller. Sie müssen nichts schreiben."
#define DLGTEXT_OPTIONS_PROGRAM "Nur das &Programm entfernen, meine Einstellungen und Daten behalten"
#define DLGTEXT_OPTIONS_EVERYTHING "&Alles entfernen: das Programm, seinen ganzen Ordner, meine Einstellungen und Daten"
#define DLGTEXT_REMOVAL_STATUS "In diesem Schritt werden die Dateien, Verknüpfungen und Registrierungseinträge des Programms entfernt."
#define DLGTEXT_REMOVAL_HINT "Dateien, die Sie dem Programmordner hinzugefügt haben, bleiben erhalten, außer Sie haben „Alles entfernen“ gewählt."
