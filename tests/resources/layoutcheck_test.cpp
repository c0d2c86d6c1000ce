// Every dialog template of every language library, opened as the program
// opens it: each static text, check box, radio button and push button must
// show its whole text in its control, measured with the control's own font
// the way the control draws it, and no two controls of a window (of a page
// and the frame's Back and Next around it) may share an access key. Templates are enumerated from each library,
// so a new layout or language is checked without a change here. A picture
// of every template lands in <build>/tests/layout/ (LANGUAGE-TEMPLATE.bmp)
// for a look.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "setup/frame_ids.h"

namespace {

std::string Build() {
  const char* build = std::getenv("HALVIX_BUILD");
  return build ? build : ".";
}

// The language libraries of the build: bin/setup<language>.dll.
std::vector<std::string> LanguageLibraries() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((Build() + "/bin/setup*.dll").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

BOOL CALLBACK CollectTemplate(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
  if (IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  }
  return TRUE;
}

std::vector<WORD> DialogTemplates(HMODULE library) {
  std::vector<WORD> ids;
  EnumResourceNamesW(library, MAKEINTRESOURCEW(5), CollectTemplate, reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring ClassOf(HWND control) {
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  return name;
}

std::wstring TextOf(HWND control) {
  int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

std::string Narrow(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

// How a control lays out its text: the room it has (in its client area)
// and the DrawText flags it wraps with.
struct TEXTROOM {
  bool Checked = false;  // a kind of control this check knows
  RECT Room = {};
  UINT Format = 0;
  const char* Kind = "";
};

// The check box or radio button glyph and the gap before the text, as the
// button draws them: the menu check mark's width and half a digit.
int CheckGlyphWidth(HDC dc) {
  INT digit = 0;
  GetCharWidth32W(dc, L'0', L'0', &digit);
  return GetSystemMetrics(SM_CXMENUCHECK) + digit / 2;
}

TEXTROOM RoomOf(HWND control, HDC dc) {
  TEXTROOM room;
  GetClientRect(control, &room.Room);
  LONG style = GetWindowLongW(control, GWL_STYLE);
  std::wstring kind = ClassOf(control);
  if (_wcsicmp(kind.c_str(), L"Static") == 0) {
    LONG type = style & SS_TYPEMASK;
    bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
    if (!wraps && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE) return room;
    room.Checked = true;
    room.Kind = "static text";
    room.Format = DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    if (style & SS_NOPREFIX) room.Format |= DT_NOPREFIX;
    return room;
  }
  if (_wcsicmp(kind.c_str(), L"Button") != 0) return room;
  LONG type = style & BS_TYPEMASK;
  room.Format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      // Inside the button's 3-D edge and its focus rectangle.
      int margin = GetSystemMetrics(SM_CXEDGE) + 1;
      InflateRect(&room.Room, -margin, -margin);
      room.Checked = true;
      room.Kind = "push button";
      return room;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      room.Room.left += CheckGlyphWidth(dc);
      room.Checked = true;
      room.Kind = (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) ? "radio button" : "check box";
      return room;
    default:
      return room;
  }
}

// Empty when the control's text fits, else what it needs and has.
std::string TextThatDoesNotFit(HWND control) {
  std::wstring text = TextOf(control);
  if (text.empty()) return {};
  HDC dc = GetDC(control);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTROOM room = RoomOf(control, dc);
  std::string problem;
  if (room.Checked) {
    int width = room.Room.right - room.Room.left;
    int height = room.Room.bottom - room.Room.top;
    RECT needed = {0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &needed, room.Format | DT_CALCRECT);
    if (needed.right > width || needed.bottom > height) {
      std::ostringstream out;
      out << room.Kind << " " << GetDlgCtrlID(control) << " \"" << Narrow(text) << "\" needs "
          << needed.right << " x " << needed.bottom << " px, its control gives the text " << width << " x "
          << height;
      problem = out.str();
    }
  }
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return problem;
}

// The dialog as it stands on the screen, into a BMP file for a look.
void SavePicture(HWND window, const std::string& path) {
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, stride, static_cast<size_t>(height), out);
    std::fclose(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

void ShowAndPump(HWND window) {
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  MSG message;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
}

struct PROBLEM {
  int Id;
  std::string Text;
};

// The access key of a text: the character after a single "&", upper-cased;
// 0 when there is none ("&&" shows a plain "&").
wchar_t AccessKeyOf(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') {
      wchar_t key[2] = {text[i + 1], 0};
      CharUpperW(key);
      return key[0];
    }
    ++i;
  }
  return 0;
}

// The controls whose access key an earlier control of the window, or a text
// of around (the frame's buttons around a page), has already: Alt and the
// key reach only one of them. Only buttons and labels have access keys.
std::vector<PROBLEM> SharedAccessKeys(HWND dialog, const std::vector<std::wstring>& around) {
  std::vector<std::pair<wchar_t, std::wstring>> seen;
  for (const std::wstring& text : around) {
    if (wchar_t key = AccessKeyOf(text)) seen.push_back({key, text});
  }
  std::vector<PROBLEM> problems;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    std::wstring kind = ClassOf(control);
    LONG style = GetWindowLongW(control, GWL_STYLE);
    bool label = lstrcmpiW(kind.c_str(), L"Static") == 0 && (style & SS_NOPREFIX) == 0;
    if (!label && lstrcmpiW(kind.c_str(), L"Button") != 0) continue;
    std::wstring text = TextOf(control);
    wchar_t key = AccessKeyOf(text);
    if (key == 0) continue;
    auto other = std::find_if(seen.begin(), seen.end(), [key](const auto& earlier) { return earlier.first == key; });
    if (other == seen.end()) {
      seen.push_back({key, text});
      continue;
    }
    problems.push_back({GetDlgCtrlID(control), "\"" + Narrow(text) + "\" has the access key of \"" + Narrow(other->second) + "\""});
  }
  return problems;
}

// Opens one template as the program would: a top-level dialog by itself, a
// page inside a window of its own. Returns the controls whose text does not
// fit, then those whose access key is taken (on a page, also by a text of
// frame); a template that cannot be opened is one problem of id 0.
std::vector<PROBLEM> CheckTemplate(HMODULE library, WORD id, const std::string& picture,
                                   const std::vector<std::wstring>& frame = {}) {
  std::vector<PROBLEM> problems;
  HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
  const DLGTEMPLATE* layout =
      resource ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(library, resource))) : nullptr;
  if (!layout) return {{0, "the template cannot be loaded"}};
  // DIALOGEX templates keep the style after the version, signature and help id.
  DWORD style = reinterpret_cast<const WORD*>(layout)[1] == 0xFFFF
                    ? reinterpret_cast<const DWORD*>(layout)[3]
                    : layout->style;
  HWND host = nullptr;
  if (style & WS_CHILD) {
    host = CreateWindowExW(0, L"STATIC", L"page", WS_POPUP | WS_BORDER, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
  }
  HWND dialog = CreateDialogParamW(library, MAKEINTRESOURCEW(id), host, IgnoreMessages, 0);
  if (!dialog) {
    if (host) DestroyWindow(host);
    return {{0, "the dialog cannot be created, error " + std::to_string(GetLastError())}};
  }
  HWND shown = dialog;
  if (host) {
    RECT page;
    GetWindowRect(dialog, &page);
    SetWindowPos(host, nullptr, 0, 0, page.right - page.left + 2, page.bottom - page.top + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog, SW_SHOWNA);
    shown = host;
  }
  ShowAndPump(shown);
  SavePicture(shown, picture);
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    std::string problem = TextThatDoesNotFit(control);
    if (!problem.empty()) problems.push_back({GetDlgCtrlID(control), problem});
  }
  for (const PROBLEM& shared : SharedAccessKeys(dialog, host ? frame : std::vector<std::wstring>{})) problems.push_back(shared);
  DestroyWindow(dialog);
  if (host) DestroyWindow(host);
  return problems;
}

// Pictures of the templates go to <build>/tests/layout.
class LayoutCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CreateDirectoryA((Build() + "/tests/layout").c_str(), nullptr); }
};

// The probe in this executable: every control of ids 2xx is too small for
// its text, none of the others; "&Fits" (103) has the key of "&Fits its
// box", "&Print..." (104) that of "&Print" in the frame around it, and
// "&Browse for another folder" (204) that of "< &Back".
TEST_F(LayoutCheck, FindsTheTextsThatDoNotFitAndTheSharedAccessKeys) {
  std::vector<PROBLEM> problems = CheckTemplate(GetModuleHandleA(nullptr), 9991, Build() + "/tests/layout/probe-9991.bmp",
                                                {L"< &Back", L"&Print"});
  std::vector<int> tooSmall;
  std::vector<int> shared;
  for (const PROBLEM& problem : problems) {
    bool fits = problem.Text.find(" needs ") == std::string::npos;
    (fits ? shared : tooSmall).push_back(problem.Id);
    if (fits) {
      EXPECT_NE(problem.Text.find("has the access key of"), std::string::npos) << problem.Text;
    }
  }
  EXPECT_EQ(tooSmall, (std::vector<int>{201, 202, 203, 204, 205}));
  EXPECT_EQ(shared, (std::vector<int>{103, 104, 204}));
}

// The buttons of the library's wizard frame around a page: Back and Next,
// and Help, which only the order form's pages (templates 2041 to 2051) show.
std::vector<std::wstring> FrameButtonTexts(HMODULE library, WORD page) {
  HWND frame = CreateDialogParamW(library, MAKEINTRESOURCEW(10702), nullptr, IgnoreMessages, 0);
  if (!frame) return {};
  std::vector<std::wstring> texts = {TextOf(GetDlgItem(frame, IDC_SETUP_BACK)), TextOf(GetDlgItem(frame, IDC_SETUP_NEXT))};
  if (page >= 2041 && page <= 2051) texts.push_back(TextOf(GetDlgItem(frame, IDC_SETUP_HELP)));
  DestroyWindow(frame);
  return texts;
}

TEST_F(LayoutCheck, EveryTextFitsAndEveryAccessKeyIsOnceInEveryLanguage) {
  std::vector<std::string> libraries = LanguageLibraries();
  ASSERT_GE(libraries.size(), 4u) << "the language libraries are not in " << Build() << "/bin";
  std::string pictures = Build() + "/tests/layout";
  for (const std::string& name : libraries) {
    HMODULE library = LoadLibraryA((Build() + "/bin/" + name).c_str());
    ASSERT_NE(library, nullptr) << name;
    std::string language = name.substr(5, name.size() - 5 - 4);
    std::vector<WORD> ids = DialogTemplates(library);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10702), ids.end()) << name << " without the wizard frame";
    for (WORD id : ids) {
      std::string picture = pictures + "/" + language + "-" + std::to_string(id) + ".bmp";
      for (const PROBLEM& problem : CheckTemplate(library, id, picture, FrameButtonTexts(library, id))) {
        ADD_FAILURE() << name << ", template " << id << ": " << problem.Text;
      }
    }
    FreeLibrary(library);
  }
}

}  // namespace
