/*
 * WINDOW wraps a window handle, either as a view of an existing window or as the owner of a window
 * it creates under a newly registered class. Every created window's procedure is
 * WINDOW::Procedure. The procedure finds its object in GWLP_USERDATA, binds it at WM_CREATE from
 * the creation parameter, and clears it at WM_NCDESTROY or when a view outlives its object. It
 * passes each message to the virtual WindowProc, and messages that arrive before binding go to
 * DefWindowProcA. WindowId and the geometry, text and font helpers work on any handle.
 */
#include "ui/window.h"

#include <atomic>

#include "foundation/globals.h"
#include "foundation/log.h"
#include "ui/help.h"

namespace {

// Grows by one for every created window; names the "AppWindow%d" classes.
std::atomic<int> WindowCounter{0};

// Fallbacks in order: the resource id's low 16 bits in the resource module, icon 1 of the
// executable, icon 1 of the resource module, and the system's application icon.
HICON WindowIcon(int resourceId) {
  HINSTANCE resources = static_cast<HINSTANCE>(ResourceModule);
  HICON icon = LoadIconA(resources, MAKEINTRESOURCEA(resourceId & 0xFFFF));
  if (icon == nullptr) icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
  if (icon == nullptr) icon = LoadIconA(resources, MAKEINTRESOURCEA(1));
  if (icon == nullptr) icon = LoadIconA(nullptr, IDI_APPLICATION);
  return icon;
}

RECT WorkArea() {
  RECT area{};
  // The work area is the screen without the taskbar and other docked bars.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

// The query-id message means other things to the system's own controls:
// it goes only to dialogs and to windows of the framework's classes.
int WindowId(HWND window) {
  if (window == nullptr) return -1;
  // A nonzero GWL_ID is used directly; only id 0 leads to the query.
  int id = GetWindowLongA(window, GWL_ID);
  if (id != 0) return id;
  // Sixteen characters are enough for "#32770", the dialog class; a longer class name is cut and
  // never matches.
  char cls[16] = "";
  GetClassNameA(window, cls, sizeof cls);
  bool framework = GetClassLongPtrA(window, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(WINDOW::Procedure);
  if (framework || lstrcmpA(cls, "#32770") == 0)
    SendMessageA(window, WM_FRAMEWORK_QUERYID, reinterpret_cast<WPARAM>(&id), 0);
  return id;
}

WINDOW::WINDOW(HWND handle)
    : hWnd(handle), Id(WindowId(handle)), AutoDestroy(false), MsgHook(nullptr) {}

WINDOW::WINDOW(DWORD style, const char* title, int x, int y, int width, int height, HWND parent,
               int resourceId, const char* className, HINSTANCE instance)
    : hWnd(nullptr), Id(resourceId), AutoDestroy(true), MsgHook(nullptr) {
  char generated[32];
  // The atomic counter gives every window a distinct generated class name, even across threads.
  wsprintfA(generated, "AppWindow%d", WindowCounter.fetch_add(1));
  const char* name = className != nullptr ? className : generated;
  if (instance == nullptr) instance = static_cast<HINSTANCE>(ResourceModule);

  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = Procedure;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hIcon = WindowIcon(resourceId);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = name;
  // A class of that name may exist already (a given name used twice).
  RegisterClassA(&wc);

  // A child window's "menu" is its control id.
  HMENU menu = (style & WS_CHILD) != 0
                   ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(resourceId))
                   : LoadMenuA(static_cast<HINSTANCE>(ResourceModule), MAKEINTRESOURCEA(resourceId & 0xFFFF));
  // Passing this lets Procedure bind the object at WM_CREATE, so the object already receives the
  // messages sent during creation.
  HWND created = CreateWindowExA(0, name, title, style, x, y, width, height, parent, menu, instance, this);
  hWnd = created;
  ASSERTION(this->hWnd, title);
}

WINDOW::~WINDOW() {
  if (hWnd == nullptr) return;
  if (AutoDestroy) {
    // An owning object destroys its window along with itself.
    LogPrintf("WINDOW::~WINDOW auto-destroying %s %d\n", NullGuard(Text().Buffer, "text"), Id);
    Destroy();
    return;
  }
  // A window that outlives its object must not reach it any more.
  if (reinterpret_cast<WINDOW*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)) == this)
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
}

LRESULT CALLBACK WINDOW::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* created = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (created != nullptr && created->lpCreateParams != nullptr) {
      auto* self = static_cast<WINDOW*>(created->lpCreateParams);
      // Messages before WM_CREATE, such as WM_NCCREATE, find no object and go to DefWindowProcA.
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->hWnd = window;
    }
  }
  auto* self = reinterpret_cast<WINDOW*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  // The hook only observes; its result is ignored.
  if (self->MsgHook != nullptr) self->MsgHook(window, message, wParam, lParam);
  LogHotKeys(message, wParam, lParam);
  // The base WM_DESTROY handling clears MsgHook even when a derived WindowProc handles WM_DESTROY
  // itself.
  if (message == WM_DESTROY) self->WINDOW::WindowProc(message, wParam, lParam);
  LRESULT result = self->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The handle is gone: the object stays, holding no window.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->hWnd = nullptr;
  }
  return result;
}

LRESULT WINDOW::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (lParam != 0) {
        // The system's WM_CREATE carries a nonzero lParam. The posted init message later runs the
        // virtual WindowProc with WM_CREATE and lParam 0, once creation has finished, so a derived
        // class receives WM_CREATE twice and tells the calls apart by lParam.
        PostMessageA(hWnd, WM_FRAMEWORK_INIT, 0, 0);
        return 0;
      }
      return 0;
    case WM_DESTROY:
      MsgHook = nullptr;
      return 1;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_ENDSESSION:
      // WM_CLOSE is posted whatever wParam reports about the session ending.
      PostMessageA(hWnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_HELP:
      return ContextHelp(hWnd, Id) ? 1 : 0;
    case WM_FRAMEWORK_INIT:
      WindowProc(WM_CREATE, 0, 0);
      return 0;
    case WM_FRAMEWORK_QUERYID:
      // This answers the query that WindowId sends.
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = Id;
      return 0;
    default:
      return DefWindowProcA(hWnd, message, wParam, lParam);
  }
}

void WINDOW::Destroy() {
  if (hWnd != nullptr) DestroyWindow(hWnd);
  // hWnd is cleared, so a second call does nothing.
  hWnd = nullptr;
}

STRING WINDOW::Text() const {
  STRING text("");
  if (hWnd == nullptr) return text;
  // The buffer is sized from the length first. The count actually read is clamped to 0..length,
  // because the text may change between the two calls. Example: a length of 5, then "ab" read, is
  // truncated to 2.
  int length = GetWindowTextLengthA(hWnd);
  text.Make(length, nullptr);
  char* txt = text.Buffer;
  ASSERTION(txt, nullptr);
  if (txt == nullptr) return STRING("");
  int got = GetWindowTextA(hWnd, txt, length + 1);
  text.Truncate(got < 0 ? 0 : (got > length ? length : got));
  return text;
}

STRING WINDOW::ClassName() const {
  char name[128] = "";
  // Class names longer than 127 characters are cut.
  if (hWnd != nullptr) GetClassNameA(hWnd, name, sizeof name);
  return STRING(name);
}

// Parent and Owner return views, which never destroy the window.
WINDOW WINDOW::Parent() const { return WINDOW(hWnd != nullptr ? GetParent(hWnd) : nullptr); }

WINDOW WINDOW::Owner() const { return WINDOW(hWnd != nullptr ? GetWindow(hWnd, GW_OWNER) : nullptr); }

void WINDOW::Move(int x, int y, int width, int height) {
  if (hWnd == nullptr) return;
  // A width or height of -1 keeps the current size.
  if (width == -1 || height == -1) {
    RECT now{};
    GetWindowRect(hWnd, &now);
    if (width == -1) width = now.right - now.left;
    if (height == -1) height = now.bottom - now.top;
  }
  MoveWindow(hWnd, x, y, width, height, TRUE);
}

void WINDOW::MoveTo(const RECT& r) { Move(r.left, r.top, r.right - r.left, r.bottom - r.top); }

RECT WINDOW::ClientRect() const {
  RECT r{};
  ASSERTION(this->hWnd!=HWND_DESKTOP, nullptr);
  if (hWnd != nullptr) GetClientRect(hWnd, &r);
  return r;
}

RECT WINDOW::WindowRect() const {
  // Without a window, the work area stands in, so centering on nothing centers on the screen.
  if (hWnd == nullptr) return WorkArea();
  RECT r{};
  GetWindowRect(hWnd, &r);
  HWND parent = GetParent(hWnd);
  // For a child, screen coordinates are mapped to the parent's client area, which MoveWindow
  // expects. For an owned window, GetParent returns the owner, and the rectangle stays in screen
  // coordinates.
  if (parent != nullptr && parent != GetWindow(hWnd, GW_OWNER))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window is centered on reference, then pushed back inside the work area's right and bottom
// edges, and finally clamped at 0 rather than at the work area's left and top. Example: reference
// left 900 and width 200, window width 400, work area right 1024: x = 800, then 1024 − 400 = 624.
POINT CenteredPosition(const RECT& reference, int width, int height, const RECT& workArea) {
  POINT p;
  p.x = reference.left + ((reference.right - reference.left) - width) / 2;
  p.y = reference.top + ((reference.bottom - reference.top) - height) / 2;
  if (p.x + width > workArea.right) p.x = workArea.right - width;
  if (p.x < 0) p.x = 0;
  if (p.y + height > workArea.bottom) p.y = workArea.bottom - height;
  if (p.y < 0) p.y = 0;
  return p;
}

void WINDOW::CenterOn(HWND reference) {
  if (hWnd == nullptr) return;
  RECT area = WorkArea();
  // An invisible reference counts as none, so the window is centered on the work area.
  if (reference != nullptr && !IsWindowVisible(reference)) reference = nullptr;
  bool is_child = reference != nullptr && IsChild(hWnd, reference);
  ASSERTION(!is_child, nullptr);
  WINDOW ref(reference);
  RECT r = ref.WindowRect();
  RECT w = WindowRect();
  POINT p = CenteredPosition(r, w.right - w.left, w.bottom - w.top, area);
  Move(p.x, p.y, -1, -1);
}

HFONT WINDOW::CreateFont(const char* faceName, int pointSize, bool bold, bool italic) {
  HDC hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERTION(hdc, faceName);
  if (hdc == nullptr) return nullptr;
  LOGFONTA font{};
  // A negative height asks for the character height. Points become display pixels by MulDiv, which
  // rounds. Example: 10 pt at 96 dpi gives MulDiv(10, 96, 72) = 13, so the height is −13.
  font.lfHeight = -MulDiv(pointSize, GetDeviceCaps(hdc, LOGPIXELSY), 72);
  DeleteDC(hdc);
  font.lfWeight = bold ? 700 : 400;
  font.lfItalic = italic ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;  // the system's code page, not always Western European
  // lstrcpynA copies at most LF_FACESIZE − 1 characters plus the terminator. The returned font is
  // not kept here.
  lstrcpynA(font.lfFaceName, faceName != nullptr ? faceName : "", LF_FACESIZE);
  return CreateFontIndirectA(&font);
}
