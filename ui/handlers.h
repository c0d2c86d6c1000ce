// Action handlers of the data-bound dialogs (ui/datafield.h).
#pragma once

#include "ui/datafield.h"

// Lets the user choose a folder (SHBrowseForFolderA) starting at the text
// of the edit whose id is user; the chosen path, without one trailing
// "\\", becomes the edit's text. The title is value up to the first "|".
// Returns value unchanged.
STRING BrowseFolderHandler(INT_PTR user, HWND dialog, STRING value);

// Opens value (a file name or address) with the shell's "open" verb in the
// current directory. Returns value unchanged. Never for a value from a
// configuration file: that is OpenAddressHandler's.
STRING OpenDocumentHandler(INT_PTR user, HWND dialog, STRING value);

// Opens value when it is a web or mail address (OpenAddress, ui/openaddress.h);
// anything else is refused with a message. For addresses that come from
// configuration files. Returns value unchanged.
STRING OpenAddressHandler(INT_PTR user, HWND dialog, STRING value);
