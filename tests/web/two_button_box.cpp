// A program for the browser tests, built by the browser build: a window, and over it one
// Yes/No box with no owner, whose answer it prints. The window's first paint, which the box's
// loop dispatches, prints a line too: a test page that answers the box from that line gives
// its answers while the program runs, so that they reach it together, which the game's own
// boxes (one button each) could not show.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK UnderTheBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        static bool printed = false;
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (!printed) {
            printed = true;
            std::printf("painted under the box\n");
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = UnderTheBoxProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "UnderTheBox";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "UnderTheBox", "Under the box", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                  100, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    const int answer = MessageBoxA(nullptr, "Yes or no?", "Two buttons", MB_YESNO);
    std::printf("message box answer %d\n", answer);
    DestroyWindow(window);
    return 0;
}
