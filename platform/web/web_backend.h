// The browser backend of the Win32 layer: each top-level window's surface on a canvas, menus,
// dialogs, message boxes and push buttons as elements of the page, pointer and key input, and
// waits that suspend the program until the page has an event. The program's main() installs it.
#pragma once

// Installs the browser backend with PlatformSetBackend.
void WebInstallBackend();
