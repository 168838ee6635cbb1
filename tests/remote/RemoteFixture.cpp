/*
 * Sets up a simulator for the remote's tests and gives the board's picture to compare the mirror
 * with. The constructor starts the simulator and waits for its board window; a test then sets a
 * route, starts the remote, and only after that asks for the session or a stream's address.
 */
#include "RemoteFixture.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "options/frmOption.h"
#include "remote/RemoteControl.h"
#include "support/TestFiles.h"

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace fareboard::test {

RemoteFixture::RemoteFixture() {
    sim.start();
    const QString samples = sourcePath(QStringLiteral("samples"));
    sim.system.options().setFareFolder(samples);
    sim.system.options().setBroadcastFolder(samples);
    QVERIFY(QTest::qWaitForWindowExposed(&sim.system.form1()));
}

void RemoteFixture::setRoute(const QString& keys) {
    sim.keys(keys);
    sim.clickPanel(QStringLiteral("Command1(1)"));
}

bool RemoteFixture::startRemote(RemoteScope scope) {
    QString error;
    const bool started = sim.system.remote().start(scope, error, 0);
    if (!started) {
        qWarning("the remote did not start: %s", qPrintable(error));
    }
    return started;
}

RemoteSession& RemoteFixture::session() {
    return *sim.system.remote().session();
}

QUrl RemoteFixture::streamUrl(const QString& path) {
    QUrl url = session().pageUrl();
    url.setPath(path);
    return url;
}

QImage RemoteFixture::boardPicture() {
    Form1& board = sim.system.form1();
    QImage shot =
        board.screen()->grabWindow(board.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
    // With the picture's own ratio at 1 the painter counts real pixels, and the scale below brings
    // the window's units to them: at a ratio of 2, a strip 5 wide clears 10 pixels.
    shot.setDevicePixelRatio(1.0);
    const qreal ratio = board.devicePixelRatioF();
    QPainter painter(&shot);
    // The default mode would blend the transparent fill and change nothing; Source writes it over
    // the pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(ratio, ratio);
    for (const QRect& outside : QRegion(board.rect()).subtracted(board.mask())) {
        painter.fillRect(outside, Qt::transparent);
    }
    return shot;
}

QString RemoteFixture::shownStopName() {
    return sim.system.form1().ChimeiCtl().shownName();
}

} // namespace fareboard::test
