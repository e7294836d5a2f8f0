// The browser backend's table of functions, its installation, and the one place where the
// page's events enter the window system: the page queues what the user did, and the program
// takes the queue whenever it would otherwise wait, so that every call into the window system
// runs on the program's own stack, never from inside a browser event handler.
#include "platform/web/web_backend.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page_numbers.h"

namespace {

const PlatformBackend web_backend = {
    WebCreateTopLevel, WebDestroyTopLevel, WebSetOuterGeometry, WebShowTopLevel,
    WebEnableTopLevel, WebPresentSurface,  WebSetMenu,          WebMenuItemChanged,
    WebCreateButton,   WebShowButton,      WebMoveButton,       WebDestroyButton,
    WebPrintButton,    WebCaptureChanged,  WebWaitForInput,     WebRunModalDialog,
    WebMessageBox,
};

void deliver(const int* fields) {
    const HWND hwnd = handle_from_number<HWND>(fields[1]);
    switch (fields[0]) {
        case kMouse:
            PlatformMouseInput(hwnd, static_cast<UINT>(fields[2]), fields[3], fields[4],
                               static_cast<LPARAM>(fields[5]));
            break;
        case kMenuCommand:
            PlatformMenuCommand(hwnd, static_cast<UINT>(fields[2]));
            break;
        case kButtonClick:
            PlatformButtonClicked(hwnd);
            break;
        case kDialogCommand:
            PlatformDialogCommand(hwnd, fields[2]);
            break;
        case kBoxAnswer:
            message_box_answered(fields[2], fields[3]);
            break;
        case kCaptureLost:
            // As on Win32 when another window takes the mouse: the holder hears
            // WM_CAPTURECHANGED and ends what it was dragging.
            if (GetCapture() != nullptr)
                ReleaseCapture();
            break;
        case kCloseRequest:
            PlatformCloseRequested(hwnd);
            break;
        case kKey:
            PlatformKeyInput(hwnd, static_cast<UINT>(fields[2]), static_cast<WPARAM>(fields[3]),
                             fields[4] != 0);
            break;
        default:
            break;
    }
}

}  // namespace

bool deliver_page_events() {
    int fields[6] = {};
    bool delivered = false;
    while (web_take_event(fields) != 0) {
        deliver(fields);
        delivered = true;
    }
    return delivered;
}

namespace {

// The modal loop's page half, between two dispatches of the window system's queue. What stays
// pending after a dispatch (a quit kept for the main loop) must not make the loop spin: the
// program waits for the page either way.
void deliver_or_wait_for_page_events(void*) {
    if (!deliver_page_events())
        web_wait_for_event();
}

}  // namespace

void run_modal_loop(bool (*done)(void* context), void* context) {
    PlatformRunModalLoop(done, context, deliver_or_wait_for_page_events, nullptr);
}

void WebInstallBackend() {
    PlatformSetBackend(&web_backend);
}
