// The program's entry point on systems without Win32: sets up Qt, installs the Qt backend
// and runs the program's WinMain, whose result is the exit code. Alone in its file so that
// test programs with a main() of their own can link the backend without it.
#include <QApplication>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"

int main(int argc, char** argv) {
    QtPrepareApplication();
    QApplication application(argc, argv);
    QtInstallBackend();
    static char commandLine[] = "";
    const int result = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
