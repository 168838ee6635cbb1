// Prints what the program's two windows draw once started, as its own paint engine sees it:
// each text with its baseline, font and colour, and each picture with its place. The text
// floor's tables (text_floor.cpp) are taken from this; run it again when what the start shows
// changes: QT_QPA_PLATFORM=offscreen build/default/bench/start_texts (in samples/).
#include "app/BoardSystem.h"
#include "board/Form1.h"
#include "operation/frmCtl.h"

#include <QApplication>
#include <QDir>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextItem>

#include <climits>
#include <cstdio>

namespace {

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) {
            m_pen = state.pen();
        }
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF&) override {
        printPicture("pixmap", rect, pixmap.size());
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF&,
                   Qt::ImageConversionFlags) override {
        printPicture("image", rect, image.size());
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        const QPointF at = painter()->deviceTransform().map(point);
        std::printf("text %g,%g \"%s\" %s hinting %d pen %s\n", at.x(), at.y(),
                    qPrintable(item.text()), qPrintable(item.font().toString()),
                    int(item.font().hintingPreference()), qPrintable(m_pen.color().name()));
    }
    // Shapes are the controls' faces; the floor draws its own.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}

private:
    void printPicture(const char* kind, const QRectF& rect, QSize size) {
        const QRectF at = painter()->deviceTransform().mapRect(rect);
        std::printf("%s %g,%g %gx%g of %dx%d\n", kind, at.x(), at.y(), at.width(), at.height(),
                    size.width(), size.height());
    }

    QPen m_pen;
};

// A device of a window's size at 96 dpi, painting through the recording engine.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int kDpi = 96;
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / (kDpi * 10);
        case PdmHeightMM:
            return m_size.height() * 254 / (kDpi * 10);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setQuitOnLastWindowClosed(false);
    // A model with no settings file yet, as a new user starts it.
    QTemporaryDir scratch;
    fareboard::BoardSystem system(fareboard::ExecutableLocation::fromArgv0(
        scratch.filePath(QStringLiteral("517")), QDir::currentPath()));
    system.start();
    QCoreApplication::processEvents();
    for (QWidget* window :
         {static_cast<QWidget*>(&system.panel()), static_cast<QWidget*>(&system.form1())}) {
        std::printf("window %s %dx%d\n", qPrintable(window->objectName()), window->width(),
                    window->height());
        RecordingDevice device(window->size());
        window->render(&device);
    }
    return 0;
}
