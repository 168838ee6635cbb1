// A key tapped on the remote's page for a phone, in Debian's chromium, to the mirror's first
// changed frame drawn in another tab of the same browser, against a 60 Hz frame: the program's
// own press, its repaint, the patch's encoding, the WebSocket and the browser's decoding.
#include "BenchTable.h"
#include "HeadlessChromium.h"
#include "RemoteFixture.h"
#include "core/fares/DataIo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kTaps = 40;

// The browser's clock in the page, at the tap, the same clock as the mirror's frame times.
const QString kRecordTaps = QStringLiteral(
    "document.addEventListener('click', () => {"
    "  window.tappedAt = performance.timeOrigin + performance.now(); }, true); true");

// The time the mirror draws its next frame at, once it has: taken as that frame is drawn, before
// the later patches of the same step.
const QString kAwaitNextFrame = QStringLiteral(
    "window.nextFrame = new Promise((resolve) => {"
    "  const observer = new MutationObserver(() => {"
    "    observer.disconnect(); resolve(Number(document.body.dataset.frameTime)); });"
    "  observer.observe(document.body, {attributes: true, attributeFilter: ['data-frame-time']});"
    "}); true");

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double number(const std::optional<QJsonValue>& value) {
    return value ? value->toVariant().toDouble() : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    using namespace fareboard::test;
    if (HeadlessChromium::executable().isEmpty()) {
        std::fprintf(stderr, "bench_remote_mirror: chromium is not installed\n");
        return 0;
    }
    RemoteFixture f;
    f.setRoute(QStringLiteral("系12区2"));
    if (!f.startRemote()) {
        qFatal("the remote did not start");
    }
    HeadlessChromium browser;
    QString error;
    if (!browser.start(error)) {
        qFatal("chromium did not start: %s", qPrintable(error));
    }
    const QString mirror = browser.open(f.session().mirrorUrl());
    const QString page = browser.open(f.session().pageUrl());
    const QString ready =
        QStringLiteral("document.querySelector('[data-key=forward]').disabled === false");
    if (mirror.isEmpty() || page.isEmpty() || !browser.waitFor(page, ready) ||
        !browser.waitFor(mirror, QStringLiteral("Number(document.body.dataset.frames) >= 1"))) {
        qFatal("the page or the mirror did not open: %s", qPrintable(browser.log()));
    }
    browser.evaluate(page, kRecordTaps);

    // Between two stops with short names, so that no scroll adds frames of its own.
    std::vector<double> latencies;
    for (int tap = 0; tap < kTaps; ++tap) {
        const QString key = tap % 2 == 0 ? QStringLiteral("forward") : QStringLiteral("back");
        const QString selector = QStringLiteral("[data-key=%1]").arg(key);
        if (!browser.waitFor(
                page,
                QStringLiteral("document.querySelector('%1').disabled === false").arg(selector)) ||
            !browser.evaluate(mirror, kAwaitNextFrame) || !browser.click(page, selector)) {
            qFatal("tap %d could not be made", tap);
        }
        const double drawnAt = number(browser.evaluate(mirror, QStringLiteral("window.nextFrame")));
        const double tappedAt = number(browser.evaluate(page, QStringLiteral("window.tappedAt")));
        if (drawnAt < 0 || tappedAt < 0) {
            qFatal("tap %d did not reach the mirror", tap);
        }
        latencies.push_back(drawnAt - tappedAt);
        settle(150);
    }
    fareboard::bench::printRow("a key on the phone's page to the mirror's changed frame",
                               fareboard::bench::median(latencies), "ms", "a 60 Hz frame",
                               kFrameMs);
    return 0;
}
