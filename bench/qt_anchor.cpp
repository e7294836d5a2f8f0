// The yardstick of the interactive measurements: a plain Qt 6 QMainWindow of the game's size
// (633 x 496) with a menu bar of three menus like the game's, whose central widget repaints a
// 32 x 32 disc at the pointer on every move. With VEXAPEG_STARTUP_PROBE set it reports its
// first frame on stderr as the Qt backend does.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/qt/first_frame_probe.h"

namespace {

class Canvas : public QWidget {
public:
    Canvas() {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::red);
        painter.drawEllipse(disc_);
        report_first_frame();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        update(disc_);
        disc_ = QRect(p.x() - 16, p.y() - 16, 32, 32);
        update(disc_);
    }

private:
    QRect disc_{20, 54, 32, 32};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Anchor"));
    QMenuBar* bar = window.menuBar();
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
    window.setCentralWidget(new Canvas);
    window.setFixedSize(633, 496);
    window.move(0, 0);
    window.show();
    return application.exec();
}
