/*
 * Action handlers for ACTIONFIELD buttons. One lets the user pick a folder with the shell's
 * browser and writes it into an edit. One opens a value with the shell's "open" verb. One passes a
 * value to OpenAddress, which opens only web and mail addresses. Each returns its value unchanged,
 * so the field's own copy stays as it was.
 */
#include "ui/handlers.h"

#include <shellapi.h>
#include <shlobj.h>

#include "osys/paths.h"
#include "ui/openaddress.h"
#include "ui/window.h"

namespace {

// Selects the start folder when the browser opens and keeps it open when
// the user types a name that is no folder.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM start) {
  // With wParam TRUE, BFFM_SETSELECTIONA takes lParam as a path string, here the edit's text.
  if (message == BFFM_INITIALIZED) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
  // Returning nonzero after a failed validation keeps the browser open.
  if (message == BFFM_VALIDATEFAILEDA) return 1;
  return 0;
}

}  // namespace

STRING BrowseFolderHandler(INT_PTR user, HWND dialog, STRING value) {
  // COM is released at the end only if this call succeeded, which keeps the calls balanced when
  // COM was already initialised.
  HRESULT com = CoInitialize(nullptr);
  HWND edit = GetDlgItem(dialog, static_cast<int>(user));
  STRING start = WINDOW(edit).Text();
  // Example: the value "Choose folder|x" gives the title "Choose folder".
  STRING title = value.Token(0, "|", TOKEN_NONULL);

  char display[MAX_PATH] = "";
  BROWSEINFOA browse{};
  browse.hwndOwner = dialog;
  browse.pszDisplayName = display;
  browse.lpszTitle = title.Buffer;
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = BrowseCallback;
  // The start text must stay alive while the browser runs; the local STRING lives until the
  // function returns.
  browse.lParam = reinterpret_cast<LPARAM>(start.Buffer != nullptr ? start.Buffer : "");
  LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (chosen != nullptr) {
    // SHGetPathFromIDListA writes up to MAX_PATH characters.
    char path[MAX_PATH] = "";
    if (SHGetPathFromIDListA(chosen, path)) {
      int length = lstrlenA(path);
      // Only one trailing backslash is removed. Example: "D:\Data\" becomes "D:\Data".
      if (length > 0 && path[length - 1] == '\\') path[length - 1] = 0;
      if (edit != nullptr) SetWindowTextA(edit, path);
    }
    CoTaskMemFree(chosen);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return value;
}

STRING OpenDocumentHandler(INT_PTR, HWND dialog, STRING value) {
  STRING directory = OSYS::CurrentDirectory();
  ShellExecuteA(dialog, "open", value.Buffer != nullptr ? value.Buffer : "", nullptr, directory.Buffer, SW_SHOW);
  return value;
}

STRING OpenAddressHandler(INT_PTR, HWND dialog, STRING value) {
  OpenAddress(dialog, value.Buffer);
  return value;
}
