// The Qt backend's table of functions and its installation: application names and the
// start-up settings that must precede the QApplication.
#include <QApplication>
#include <QGuiApplication>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"

namespace {

const PlatformBackend qt_backend = {
    QtCreateTopLevel, QtDestroyTopLevel, QtSetOuterGeometry, QtShowTopLevel,   QtEnableTopLevel,
    QtPresentSurface, QtSetMenu,         QtMenuItemChanged,  QtCreateButton,   QtShowButton,
    QtMoveButton,     QtDestroyButton,   QtPrintButton,      QtCaptureChanged, QtWaitForInput,
    QtRunModalDialog, QtMessageBox,
};

}  // namespace

void QtPrepareApplication() {
    // Whole-number device pixel ratios only: each surface pixel becomes a square block of
    // screen pixels, never a smeared fraction of one.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

void QtInstallBackend() {
    QCoreApplication::setApplicationName(QStringLiteral("Vexapeg"));
    // Wayland compositors find the window's icon through the desktop file's name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexapeg.Vexapeg"));
    // The program ends when WinMain returns, not when Qt sees its last window go.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    PlatformSetBackend(&qt_backend);
}
