// The entry point of the demo program as a program of its own (the end-to-end test runs it
// in a real X server): registers its resources, shows the main window and runs the message
// loop. With VEXAPEG_DEMO_LOG set it writes its mouse messages to stdout.
#include <cstdlib>

#include "tests/qt/demo_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    RegisterDemoResources();
    HWND main = CreateDemoWindow(instance);
    if (!main)
        return 1;
    Demo().printLog = std::getenv("VEXAPEG_DEMO_LOG") != nullptr;
    ShowWindow(main, showCommand);
    UpdateWindow(main);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
