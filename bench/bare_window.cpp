// The reference the program's start is held against: a bare Qt window of the board's size,
// built with the same flags, that paints itself black and reports its first paint the same way.
#include "app/StartupTrace.h"
#include "core/board/BoardLayout.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setFixedSize(fareboard::BoardLayout::kWindowSize);
    window.setWindowTitle(QStringLiteral("bare window"));
    fareboard::StartupTrace::traceFirstPaint(window);
    window.show();
    return app.exec();
}
