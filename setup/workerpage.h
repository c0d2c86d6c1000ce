// What the pages that run a worker thread share (the install's copy page,
// the uninstaller's removal page): the progress bar in place of the page's
// placeholder, the close box greyed while the worker runs, and the wait for
// the worker's end that keeps answering what it sends to this thread.
#pragma once

#include <windows.h>

#include "osys/osys.h"

namespace SETUP {

// A progress bar (range 0 to 100) with the placeholder's id and rectangle,
// the placeholder destroyed.
HWND ReplacePlaceholderByProgressBar(HWND page, int placeholderId);

// The frame's close box: greyed while a worker needs the frame (it would
// end the page loop under it).
void AllowClosing(HWND frame, bool allow);

// Waits for the worker while answering the messages it sends to this
// thread's windows (the frame's focus message, button states), which a
// plain wait would leave unanswered for ever.
void WaitForWorker(OSYS::THREADHANDLE worker);

}  // namespace SETUP
