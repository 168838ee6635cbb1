// The remote's page and mirror in a real browser: Debian's chromium, headless, driven by its
// DevTools protocol. A tap on "データ送り" steps the board, and the mirror's canvas then holds the
// board's pixels.
#include "HeadlessChromium.h"
#include "RemoteFixture.h"
#include "core/fares/DataIo.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QTest>

namespace fareboard::test {

namespace {

// The mirror's canvas, as a PNG read back.
QImage canvasPicture(HeadlessChromium& browser, const QString& tab) {
    const std::optional<QJsonValue> url = browser.evaluate(
        tab, QStringLiteral("document.getElementById('board').toDataURL('image/png')"));
    if (!url) {
        return {};
    }
    QByteArray png = QByteArray::fromBase64(url->toString().section(u',', 1).toLatin1());
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "PNG").read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class RemoteBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (HeadlessChromium::executable().isEmpty()) {
            QSKIP("chromium is not installed");
        }
    }

    void aTapOnTheStepKeyStepsTheBoardAndTheMirrorShowsIt() {
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        HeadlessChromium browser;
        QString error;
        QVERIFY2(browser.start(error), qPrintable(error));
        const QString mirror = browser.open(f.session().mirrorUrl());
        const QString page = browser.open(f.session().pageUrl());
        QVERIFY2(!mirror.isEmpty() && !page.isEmpty(), qPrintable(browser.log()));

        // The page shows the board's stop and offers the step once its state has come.
        QVERIFY(browser.waitFor(
            page,
            QStringLiteral("document.querySelector('[data-key=forward]').disabled === false")));
        QCOMPARE(
            browser.evaluate(page, QStringLiteral("document.getElementById('stop').textContent"))
                ->toString(),
            QStringLiteral("本町（2/18）"));
        // Every key is big enough for a thumb: 48 CSS pixels both ways at least.
        const std::optional<QJsonValue> smallest = browser.evaluate(
            page, QStringLiteral("Math.min(...[...document.querySelectorAll('button[data-key]')]"
                                 ".map((b) => b.getBoundingClientRect())"
                                 ".map((r) => Math.min(r.width, r.height)))"));
        QVERIFY(smallest);
        QVERIFY2(smallest->toDouble() >= 48, qPrintable(QString::number(smallest->toDouble())));
        QVERIFY(
            browser.waitFor(mirror, QStringLiteral("Number(document.body.dataset.frames) >= 1")));
        QCOMPARE(canvasPicture(browser, mirror), f.boardPicture());

        QVERIFY(browser.click(page, QStringLiteral("[data-key=forward]")));
        QTRY_COMPARE(f.sim.system.dataIo().CurRow(), int16_t(2));
        QCOMPARE(f.shownStopName(), QStringLiteral("市役所前"));
        QVERIFY(browser.waitFor(
            page,
            QStringLiteral("document.getElementById('stop').textContent === '市役所前（3/18）'")));
        // The mirror has drawn the step's patches over its first frame.
        const QImage board = f.boardPicture();
        QTRY_COMPARE_WITH_TIMEOUT(canvasPicture(browser, mirror), board, 5000);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::RemoteBrowserTest)
#include "test_remote_browser.moc"
