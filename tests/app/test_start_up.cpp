// Tests of the program's start: the board's load runs its steps in their order, and the first
// paint neither decodes a picture nor loads an image plug-in.
#include "app/BoardSystem.h"
#include "board/CarriedFaces.h"
#include "board/Form1.h"
#include "operation/frmCtl.h"
#include "operation/frmCtlTexts.h"
#include "support/FakeAnnouncements.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeRunTimer.h"
#include "support/FakeSleeper.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeTicketDrawing.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>

namespace fareboard::test {

namespace {

// Whether one of Qt's image plug-ins (GIF, ICO, JPEG …) is loaded into this process.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

bool anyScreenScaled() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->devicePixelRatio() != 1.0; });
}

// Looks at a window inside its first paint.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> look) : m_look(std::move(look)) {
        window.installEventFilter(this);
    }
    bool seen() const { return m_seen; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            m_look();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_look;
    bool m_seen = false;
};

// Announcements that let the test look at the windows when the panel's load starts the speech.
class WatchedAnnouncements : public FakeAnnouncements {
public:
    std::function<void()> atInitSpeech;

    void InitSpeech() override {
        if (atInitSpeech) {
            atInitSpeech();
        }
        FakeAnnouncements::InitSpeech();
    }
};

// A simulator of model 517 in a folder of its own, with fake services.
struct StartingSimulator {
    TempFolder program;
    FakeChoosers choosers;
    FakeClock clock;
    FakeMessageBoxes boxes;
    FakeSleeper sleeper{&clock};
    FakeSoundPlayer sound;
    WatchedAnnouncements announcements;
    FakeTicketDrawing ticket;
    FakeProgramEnd programEnd;
    FakeRunTimer runTimer;
    BoardSystem system{{program.folder(), QStringLiteral("517")},
                       BoardServices{choosers, clock, boxes, sleeper, sound, announcements, ticket,
                                     programEnd, runTimer}};
};

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    // First: no other test of this process may have read a picture before.
    void firstPaintDecodesNoPictureAndLoadsNoImagePlugin();
    void boardLoadRunsItsStepsInOrder();
};

// The board's face is shown from the pixels the program carries, and the panel's style frames
// its groups without Qt probing its image plug-ins; they stay for the pictures of a user.
void StartUpTest::firstPaintDecodesNoPictureAndLoadsNoImagePlugin() {
    QVERIFY2(!imagePluginLoaded(), "an image plug-in was loaded before the start");
    StartingSimulator sim;
    Form1& board = sim.system.form1();
    bool pluginAtPaint = true;
    FirstPaint paint(board, [&] { pluginAtPaint = imagePluginLoaded(); });
    sim.system.start();
    QTRY_VERIFY(paint.seen());
    QVERIFY(!pluginAtPaint);
    if (!anyScreenScaled()) {
        // The face where the program carries it: neither decoded nor copied.
        QCOMPARE(board.Picture().constBits(), carriedFace(PanelLight::Off).constBits());
        QCOMPARE(board.imgRes(1).constBits(), carriedFace(PanelLight::On1).constBits());
    }

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(&buffer, "JPEG"));
    QVERIFY(!QImage::fromData(jpeg).isNull());
}

// The load of the board, in its order: the model's defaults, then the panel shown (its load
// captions the board, then starts the speech) before the board is placed; the board at the
// corner, the panel at the opposite one and the board's corners cut before the settings file
// is read; the board shown last, after the settings, and painted after the panel.
void StartUpTest::boardLoadRunsItsStepsInOrder() {
    StartingSimulator sim;
    // A damaged settings file, whose message tells when it is read.
    sim.program.write(QStringLiteral("517.in4"), QByteArrayLiteral("not settings"));
    Form1& board = sim.system.form1();
    frmCtl& panel = sim.system.panel();
    board.move(200, 150);
    QStringList steps;
    sim.announcements.atInitSpeech = [&] {
        steps.append(QStringLiteral("panel load"));
        QVERIFY(panel.isVisible());
        QCOMPARE(board.windowTitle(), frmCtlTexts::kBoardCaptionPrefix + QStringLiteral("517"));
        QCOMPARE(board.Picture(), board.imgRes(0));
        QCOMPARE(board.pos(), QPoint(200, 150));
        QVERIFY(board.mask().isEmpty());
    };
    sim.boxes.setWhileShown([&](const FakeMessageBoxes::Shown&) {
        steps.append(QStringLiteral("settings read"));
        QCOMPARE(board.pos(), QPoint(0, 0));
        QCOMPARE(panel.frameGeometry().bottomRight(), panel.screen()->geometry().bottomRight());
        QVERIFY(!board.mask().isEmpty());
        QVERIFY(!board.isVisible());
    });
    FirstPaint panelPaint(panel, [&] { steps.append(QStringLiteral("panel painted")); });
    FirstPaint boardPaint(board, [&] { steps.append(QStringLiteral("board painted")); });
    sim.system.start();
    QTRY_VERIFY(boardPaint.seen());
    QCOMPARE(steps,
             QStringList({QStringLiteral("panel load"), QStringLiteral("settings read"),
                          QStringLiteral("panel painted"), QStringLiteral("board painted")}));
    QCOMPARE(sim.boxes.shown().size(), 1);
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::StartUpTest)
#include "test_start_up.moc"
