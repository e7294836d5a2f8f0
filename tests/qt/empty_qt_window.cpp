// The yardstick of the start-up measurement: the plainest Qt 6 program with a window of the
// game's size and a menu bar like the game's, and nothing else. With VEXAPEG_STARTUP_PROBE
// set it reports its first frame on stderr as the Qt backend does.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class Canvas : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        static bool reported = false;
        if (reported || !std::getenv("VEXAPEG_STARTUP_PROBE"))
            return;
        reported = true;
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first-frame %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(&window);
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New Game"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    QMenu* option = bar->addMenu(QStringLiteral("&Option"));
    QAction* play = option->addAction(QStringLiteral("&Play VS Computer"));
    play->setCheckable(true);
    play->setChecked(true);
    option->addAction(QStringLiteral("&Automatic Random Code"));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&How To Play"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About"));
    layout->setMenuBar(bar);
    layout->addWidget(new Canvas);
    window.setFixedSize(633, 496);
    window.move(0, 0);
    window.show();
    return application.exec();
}
