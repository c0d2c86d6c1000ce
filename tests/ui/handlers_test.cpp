// The two action handlers of the data dialogs over the real shell: the
// folder browser (driven by a second thread) and the open-document handler.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "tests/foundation/support.h"
#include "tests/ui/support.h"
#include "tests/ui/testdialogs.h"
#include "ui/control.h"
#include "ui/datadialog.h"
#include "ui/handlers.h"

using namespace uitest;

namespace {

// Passed through the LPARAM of the enumeration. Except is the owner dialog, which has the same
// window class, and Found is the first other match.
struct SEARCH {
  HWND Except;
  HWND Found;
};

// The folder browser of the dialog's thread, once it is visible.
HWND BrowserOf(HWND owner) {
  // The browser runs on the thread that called the handler, so that thread's top-level windows are
  // polled until a visible dialog-class window other than the owner appears.
  SEARCH search{owner, nullptr};
  DWORD thread = GetWindowThreadProcessId(owner, nullptr);
  WaitFor([&] {
    EnumThreadWindows(thread, [](HWND w, LPARAM p) -> BOOL {
      auto* s = reinterpret_cast<SEARCH*>(p);
      if (w != s->Except && IsWindowVisible(w) && HasClass(w, "#32770")) s->Found = w;
      // Returning FALSE stops the enumeration at the first match.
      return s->Found == nullptr;
    }, reinterpret_cast<LPARAM>(&search));
    return search.Found != nullptr;
  });
  return search.Found;
}

// The text of the folder selected in the browser's tree.
std::string SelectedFolder(HWND browser) {
  HWND tree = nullptr;
  // Takes the first tree-view child. Returning FALSE stops the search there.
  EnumChildWindows(browser, [](HWND child, LPARAM out) -> BOOL {
    if (!HasClass(child, WC_TREEVIEWA)) return TRUE;
    *reinterpret_cast<HWND*>(out) = child;
    return FALSE;
  }, reinterpret_cast<LPARAM>(&tree));
  // Gives an empty string when there is no tree or nothing is selected yet.
  HTREEITEM item = tree != nullptr ? TreeView_GetSelection(tree) : nullptr;
  if (item == nullptr) return "";
  char text[MAX_PATH] = "";
  TVITEMA tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = text;
  // The buffer holds MAX_PATH characters, and TVM_GETITEMA copies the item's text into it.
  tv.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return text;
}

// A folder as the shell shows it.
std::string DisplayName(const std::string& folder) {
  // SHGFI_DISPLAYNAME gives the name as the shell's tree shows it, which can differ from the path
  // for a drive root. A zero result gives an empty string.
  SHFILEINFOA info{};
  if (SHGetFileInfoA(folder.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) == 0) return "";
  return info.szDisplayName;
}

std::string EditText(HWND dialog) { return WINDOW(GetDlgItem(dialog, IDC_PATH)).Text().Buffer; }

}  // namespace

// The handler's modal browser runs on this thread while the driver reads the title, waits for the
// start folder to be selected, and presses OK. The chosen path then replaces the edit text, with
// "C:\" becoming "C:".
TEST(FolderBrowse, TheChosenFolderReplacesTheEditTextWithoutItsTrailingBackslash) {
  struct CASE {
    std::string start;
    std::string chosen;
  } cases[] = {
      {"C:\\", "C:"},          // a drive root loses its backslash
      {"C:\\windows", "C:\\windows"},  // the start folder is preselected
  };
  for (const CASE& c : cases) {
    DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
    ShowWindow(dialog.hWnd, SW_SHOW);
    SetDlgItemTextA(dialog.hWnd, IDC_PATH, c.start.c_str());
    std::string title;
    STRING result;
    {
      DRIVER driver(dialog.hWnd, [&] {
        HWND browser = BrowserOf(dialog.hWnd);
        ASSERT_NE(browser, nullptr) << "no folder browser";
        // A child's text is copied here only when it equals the title exactly.
        char text[256] = "";
        // The title is shown in the browser's static text.
        EnumChildWindows(browser, [](HWND child, LPARAM out) -> BOOL {
          char t[256] = "";
          GetWindowTextA(child, t, sizeof t);
          if (lstrcmpA(t, "Choose the folder") == 0) lstrcpyA(reinterpret_cast<char*>(out), t);
          return TRUE;
        }, reinterpret_cast<LPARAM>(text));
        title = text;
        // OK only once the start folder is selected, as a user sees it.
        std::string start = DisplayName(c.start);
        EXPECT_FALSE(start.empty()) << c.start;
        EXPECT_TRUE(WaitFor([&] { return SelectedFolder(browser) == start; }))
            << "the browser selected \"" << SelectedFolder(browser) << "\", not " << c.start << " (\"" << start << "\")";
        // The OK command is sent as if the button was clicked. SendMessage from the driver thread
        // waits until the browser thread has handled it.
        SendMessageA(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(browser, IDOK)));
      });
      // The value holds two parts. Only the part before the first "|" is the title, and the whole
      // value comes back unchanged.
      result = BrowseFolderHandler(IDC_PATH, dialog.hWnd, STRING("Choose the folder|second part"));
    }
    EXPECT_EQ(std::string(result.Buffer), "Choose the folder|second part") << "the value is returned unchanged";
    EXPECT_EQ(title, "Choose the folder") << "only the part before the first |";
    EXPECT_STREQ(EditText(dialog.hWnd).c_str(), c.chosen.c_str());
  }
}

TEST(FolderBrowse, CancellingTheBrowserLeavesTheEditAlone) {
  DATADIALOG dialog(DLG_CONTROLS, nullptr, TestModule());
  ShowWindow(dialog.hWnd, SW_SHOW);
  SetDlgItemTextA(dialog.hWnd, IDC_PATH, "C:\\windows");
  {
    DRIVER driver(dialog.hWnd, [&] {
      HWND browser = BrowserOf(dialog.hWnd);
      ASSERT_NE(browser, nullptr);
      // Cancel is pressed without waiting for any selection. The edit must keep its text.
      SendMessageA(browser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(browser, IDCANCEL)));
    });
    BrowseFolderHandler(IDC_PATH, dialog.hWnd, STRING("Title"));
  }
  EXPECT_EQ(EditText(dialog.hWnd), "C:\\windows");
}

// The script writes marker.txt into its working directory. The test only finds the marker in the
// scratch folder when the document runs in the current directory set here.
TEST(OpenDocument, TheDocumentIsOpenedInTheCurrentDirectory) {
  std::string dir = testsupport::ScratchDirectory("open");
  std::string script = testsupport::PathIn(dir, "opened.bat");
  testsupport::WriteFile(script, "@echo opened> marker.txt\r\n");
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(dir.c_str());
  STRING result = OpenDocumentHandler(0, nullptr, STRING("opened.bat"));
  std::string marker = testsupport::PathIn(dir, "marker.txt");
  bool written = WaitFor([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; });
  // The previous directory is restored only after the wait, so the script's launch runs under the
  // scratch folder.
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(std::string(result.Buffer), "opened.bat");
  EXPECT_TRUE(written) << "the document ran in the current directory";
}
