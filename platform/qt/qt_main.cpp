// The program's entry point on systems without Win32: sets up Qt, installs the Qt backend
// and runs the program's WinMain, whose result is the exit code. Alone in its file so that
// test programs with a main() of their own can link the backend without it.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"

namespace {

// Qt's messages while the QApplication opens the display, shown only once it has opened one.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> held_messages;
const char* program_name = "vexapeg";

const char* environment_or(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Without a display Qt ends the program with abort() and a paragraph about reinstalling it:
// say so in one line instead and end with status 1.
void hold_while_opening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The line ends with the first reason Qt gave (its plugin's warning), if any.
        const std::string reason =
            held_messages.empty()
                ? std::string()
                : ": " + held_messages.front().text.section(QLatin1Char('\n'), 0, 0).toStdString();
        std::fprintf(stderr, "%s: no display could be opened (DISPLAY %s, WAYLAND_DISPLAY %s)%s\n",
                     program_name, environment_or("DISPLAY", "unset"),
                     environment_or("WAYLAND_DISPLAY", "unset"), reason.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    held_messages.push_back({type, context.category ? context.category : "", text});
}

void show_held_messages() {
    for (const HeldMessage& m : held_messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    held_messages.clear();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 0 && argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        program_name = slash ? slash + 1 : argv[0];
    }
    QtPrepareApplication();
    const QtMessageHandler previous = qInstallMessageHandler(hold_while_opening);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    show_held_messages();
    QtInstallBackend();
    static char commandLine[] = "";
    const int result = WinMain(PlatformModuleHandle(), nullptr, commandLine, SW_SHOWDEFAULT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
