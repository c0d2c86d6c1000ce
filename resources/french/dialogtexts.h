// The french texts of the shared dialog layouts (resources/dialogs/): one
// #define per text that a layout names, in this language's code page.
#pragma once

// The wizard frame (10702-wizardframe.rc).
#define DLGTEXT_FRAME_HELP "&Aide"
// Letters such as é are bytes of this language's code page, as the header says; saving the file in
// another encoding changes what the dialogs show.
#define DLGTEXT_FRAME_BACK "< &Précédent"
#define DLGTEXT_FRAME_NEXT "&Suivant >"
#define DLGTEXT_FRAME_CANCEL "Annuler"

// The frame's test page (9900-wizardtestpage.rc).
#define DLGTEXT_WIZTEST_LABEL "Nom du produit d'essai :"
#define DLGTEXT_WIZTEST_CHECK "Créer une icône sur le bureau"

// The send dialog (2090-senddialog.rc).
#define DLGTEXT_SENDMAIL_CAPTION "Envoyer le courriel"
// French typography sets a space before the colon, as in every label of this file.
#define DLGTEXT_SENDMAIL_TO "À :"
#define DLGTEXT_SENDMAIL_FROM "De :"
#define DLGTEXT_SENDMAIL_SUBJECT "Objet :"
#define DLGTEXT_SENDMAIL_TEXT "Texte :"
#define DLGTEXT_SENDMAIL_SEND "&Envoyer"
#define DLGTEXT_SENDMAIL_CLOSE "Annuler"
// The install wizard's pages (2001-2006, 2009).
#define DLGTEXT_WELCOME_INTRO "Cet assistant installe le programme sur votre ordinateur. Choisissez le type d'installation :"
// Access keys N, R and M: the update choice has M here where the english text has U, so keys are
// chosen per language.
#define DLGTEXT_WELCOME_NEW "&Nouvelle installation"
#define DLGTEXT_WELCOME_SAME "&Réinstaller la version installée"
#define DLGTEXT_WELCOME_UPDATE "&Mettre à jour la version antérieure installée"
// Names Suivant and Annuler, so it has to follow DLGTEXT_FRAME_NEXT and DLGTEXT_FRAME_CANCEL when
// they change.
#define DLGTEXT_WELCOME_NEXT "Cliquez sur Suivant pour continuer, ou sur Annuler pour quitter l'installation."
#define DLGTEXT_DESTINATION_INTRO "Le programme sera installé dans le dossier ci-dessous."
#define DLGTEXT_DESTINATION_GROUP "Dossier de destination"
#define DLGTEXT_DESTINATION_BROWSE "&Parcourir..."
// Names the button of DLGTEXT_DESTINATION_BROWSE, Parcourir, without the & or the dots.
#define DLGTEXT_DESTINATION_HINT "Pour l'installer dans un autre dossier, tapez son nom ou cliquez sur Parcourir pour le choisir."
// The apostrophe is plain text inside the C string; the access key is a.
#define DLGTEXT_LICENCE_ACCEPT "J'&accepte le contrat"
#define DLGTEXT_LICENCE_PRINT "&Imprimer..."
#define DLGTEXT_COPY_HINT "Cela peut prendre quelques minutes. Veuillez attendre que tous les fichiers soient copiés."
#define DLGTEXT_SHORTCUTS_GROUP "Groupe de programmes du menu Démarrer"
// Access keys of this page: m, t, A and b, unlike the english m, a, N and d.
#define DLGTEXT_SHORTCUTS_MINE "Pour &moi seulement"
#define DLGTEXT_SHORTCUTS_ALL "Pour &tous les utilisateurs de cet ordinateur"
#define DLGTEXT_SHORTCUTS_NONE "&Aucun groupe de programmes"
#define DLGTEXT_SHORTCUTS_DESKTOP "Placer une icône sur le &bureau"
// $PROG is kept as written, as in the english teasers.
#define DLGTEXT_ADVERT_TEASER1 "Recommandé aux utilisateurs de $PROG"
#define DLGTEXT_ADVERT_TEASER2 "En savoir plus sur $PROG"

// The uninstall wizard's pages (2013-2015).
#define DLGTEXT_FEEDBACK_INTRO "Pourquoi supprimez-vous le programme ? Que pourrions-nous améliorer ?"
#define DLGTEXT_FEEDBACK_SEND "&Envoyer..."
// Refers to the button of DLGTEXT_FEEDBACK_SEND by its word, Envoyer.
#define DLGTEXT_FEEDBACK_HINT "Cliquez sur Envoyer pour adresser votre texte à l'éditeur. Écrire est facultatif."
#define DLGTEXT_OPTIONS_PROGRAM "Supprimer seulement le &programme et garder mes réglages et mes données"
#define DLGTEXT_OPTIONS_EVERYTHING "&Tout supprimer : le programme, tout son dossier, mes réglages et mes données"
#define DLGTEXT_REMOVAL_STATUS "Cette étape supprime les fichiers du programme, ses raccourcis et ses entrées dans le registre."
// Repeats the words tout supprimer of DLGTEXT_OPTIONS_EVERYTHING, so the two have to agree.
#define DLGTEXT_REMOVAL_HINT "Les fichiers que vous avez ajoutés au dossier du programme y restent, sauf si vous avez choisi de tout supprimer."
