// The remote in the running simulator over real sockets: what it refuses, a key pressed
// through it, the mirror's frames, the state it follows, a flood, its window and the command
// line.
#include "BarcodeReader.h"
#include "RemoteClient.h"
#include "RemoteFixture.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/fares/DataIo.h"
#include "core/remote/AddressQrCode.h"
#include "core/remote/MirrorFrame.h"
#include "core/trip/TripRun.h"
#include "operation/frmCtl.h"
#include "operation/frmTripRun.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteTexts.h"
#include "remote/RemoteWindow.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace fareboard::test {

namespace {

// What the panel shows and what it has sounded: unchanged when nothing was pressed.
struct PanelSeen {
    int16_t row = 0;
    QString keyedRoute;
    QString keyedSection;
    // Counts the sounds, so a press that clicked but left the row and the keyed digits alone still
    // shows as a difference.
    qsizetype plays = 0;
    bool operator==(const PanelSeen&) const = default;
};

// A snapshot to take before and after a request; the defaulted comparison then covers the four
// fields at once.
PanelSeen seen(RemoteFixture& f) {
    const frmCtl::Readout readout = f.sim.system.panel().readout();
    return {f.sim.system.dataIo().CurRow(), readout.keyedRoute, readout.keyedSection,
            f.sim.sound.plays().size()};
}

// Linux lists the files mapped into the process in this file, so the module's name appears there
// once it is loaded. A file that cannot be opened reads as not loaded.
bool moduleLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("fareboard-remote.so");
}

// What zbar reads in a picture's QR code.
QByteArray readQrCode(const QImage& picture) {
    for (const ReadBarcode& code : readBarcodes(picture)) {
        if (code.symbology == u"QR-Code") {
            return code.data;
        }
    }
    return {};
}

// The key goes in unescaped, so it must hold no quote or backslash. "forward" gives
// {"key":"forward"}, 17 bytes.
QByteArray pressBody(const QByteArray& key) {
    return "{\"key\":\"" + key + "\"}";
}

} // namespace

// The tests that run the simulator in this process each build a RemoteFixture of their own, so
// route, sounds, port and token do not carry over from one test to the next. Server, panel and
// client share one thread: an answer comes only while a wait runs the event loop.
class RemoteServerTest : public QObject {
    Q_OBJECT
private slots:
    // Stands first because Qt Test runs the slots in the order of their declaration: a module that
    // an earlier test had left mapped would fail the check before the start.
    void nothingOfTheServerIsLoadedUntilItIsTurnedOn() {
        RemoteFixture f;
        QVERIFY(!moduleLoaded());
        QVERIFY(!f.sim.system.remote().isOn());
        QVERIFY(f.startRemote());
        QVERIFY(moduleLoaded());
    }

    // Each refusal with its status, the connection closed, and nothing pressed.
    void refusedRequestsPressNothing_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray press = pressBody("forward");
        const QByteArray length = "Content-Length: " + QByteArray::number(press.size()) + "\r\n";
        // The marks between percent signs are filled in by the test itself, since port and token
        // are known only once its remote has started.
        const QByteArray post = "POST /api/press?%QUERY% HTTP/1.1\r\n";
        QTest::newRow("no token") << "POST /api/press HTTP/1.1\r\nHost: %HOST%\r\n" + length +
                                         "\r\n" + press
                                  << 403;
        QTest::newRow("a wrong token")
            << "POST /api/press?token=AAAAAAAAAAAAAAAAAAAAAA HTTP/1.1\r\nHost: %HOST%\r\n" +
                   length + "\r\n" + press
            << 403;
        // Token and Host are right here, so the refusal can only be for the Origin.
        QTest::newRow("a foreign Origin")
            << post + "Host: %HOST%\r\nOrigin: http://evil.example\r\n" + length + "\r\n" + press
            << 403;
        // Port and token are right and only the host's name differs, which has a status of its
        // own, 421 instead of 403.
        QTest::newRow("a foreign Host")
            << post + "Host: evil.example:%PORT%\r\n" + length + "\r\n" + press << 421;
        // The body sent is 10 + 7 + 1977 = 1994 bytes, below the 2000 declared, so the 413 has to
        // come on the declared length without waiting for the rest.
        QTest::newRow("a body too long") << post + "Host: %HOST%\r\nContent-Length: 2000\r\n\r\n" +
                                                pressBody("forward" + QByteArray(1977, ' '))
                                         << 413;
        QTest::newRow("an unknown path")
            << "POST /api/settings?%QUERY% HTTP/1.1\r\nHost: %HOST%\r\n" + length + "\r\n" + press
            << 404;
        // The long header stands before the blank line, so it is the head that outgrows its limit;
        // the body stays at its 17 bytes.
        QTest::newRow("a head too long") << post + "Host: %HOST%\r\nX: " + QByteArray(9000, 'x') +
                                                "\r\n" + length + "\r\n" + press
                                         << 431;
        // The blank line ends the head, so the server has something complete to judge and need not
        // wait for more.
        QTest::newRow("not HTTP") << QByteArray("forward\r\n\r\n") << 400;
    }
    void refusedRequestsPressNothing() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        const uint16_t port = f.session().port();
        // QFETCH gives the test its own copy of the row, which can be changed in place. Rows
        // without a mark pass through unchanged.
        request.replace("%QUERY%", f.session().pageUrl().query().toLatin1())
            .replace("%HOST%", "127.0.0.1:" + QByteArray::number(port))
            .replace("%PORT%", QByteArray::number(port));
        f.sim.sound.clear();
        // Taken after the route is set and the remote started, so only what the request does can
        // make a difference.
        const PanelSeen before = seen(f);
        const std::optional<HttpAnswer> answer = exchange(port, request);
        QVERIFY(answer);
        QCOMPARE(answer->status, status);
        QVERIFY(answer->head.contains("Connection: close"));
        QVERIFY(!answer->json().value(QStringLiteral("message")).toString().isEmpty());
        // Lets the event loop run a little longer, so that a press carried out after the answer
        // would still be seen.
        QTest::qWait(20);
        QCOMPARE(seen(f), before);
    }

    // A client that stays after a refusal is cut off once what it sends has been drained.
    void aRefusedConnectionIsClosed() {
        RemoteFixture f;
        QVERIFY(f.startRemote());
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), f.session().port());
        QVERIFY(socket.waitForConnected(2000));
        // The Host lacks the port and the path lacks the token. The 421 shows that the Host is
        // judged first; a missing token alone would give 403.
        socket.write("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 2000));
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 421 "));
        // The client does not close its end, so the change of state has to come from the server.
        // The wait allows its drain time and a second more.
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                kDrainTimeoutMs + 1000));
    }

    void aKeyPressedThroughTheInterfaceIsAClick() {
        RemoteFixture f;
        QVERIFY(f.startRemote());
        const QUrl page = f.session().pageUrl();
        // Before any route the step is disabled: refused, as a click on it does nothing.
        std::optional<HttpAnswer> answer =
            exchange(f.session().port(), requestFor(page, "/api/press", pressBody("forward")));
        QVERIFY(answer);
        // The status speaks for the request and "result" for the key: a well-formed press of a
        // disabled key is still answered with 200.
        QCOMPARE(answer->status, 200);
        QCOMPARE(answer->json().value(QStringLiteral("result")).toString(),
                 QStringLiteral("refused"));
        QVERIFY(f.sim.sound.plays().isEmpty());

        // Route 12, section 2, then set: six keys and so six sounds below, the refused step having
        // added none.
        for (const QByteArray key : {"route", "1", "2", "section", "2", "reset"}) {
            answer = exchange(f.session().port(), requestFor(page, "/api/press", pressBody(key)));
            QVERIFY(answer);
            QCOMPARE(answer->json().value(QStringLiteral("result")).toString(),
                     QStringLiteral("done"));
        }
        // Every key clicked on channel S1, as the panel's own keys do.
        QCOMPARE(f.sim.sound.plays().size(), 6);
        QCOMPARE(f.sim.sound.plays().front().channel, QStringLiteral("S1"));
        // The state comes with the answer to the last key, "reset", so it must already show the
        // route as set.
        const QJsonObject state = answer->json().value(QStringLiteral("state")).toObject();
        QCOMPARE(state.value(QStringLiteral("route")).toString(), QStringLiteral("12"));
        // The stop is numbered one above the data's row: after the step below, row 2 is answered
        // as stop 3.
        QCOMPARE(state.value(QStringLiteral("stop")).toInt(), 2);
        QCOMPARE(state.value(QStringLiteral("stopName")).toString(), QStringLiteral("本町"));
        // The array counts from 0 and the board's controls from 1 here, so entry 1 belongs to
        // Degit(2).
        QCOMPARE(state.value(QStringLiteral("cells")).toArray().at(1).toString(),
                 f.sim.system.form1().Degit(2).litText());
        QVERIFY(state.value(QStringLiteral("keys"))
                    .toObject()
                    .value(QStringLiteral("forward"))
                    .toBool());

        answer = exchange(f.session().port(), requestFor(page, "/api/press", pressBody("forward")));
        QCOMPARE(f.sim.system.dataIo().CurRow(), int16_t(2));
        QCOMPARE(answer->json()
                     .value(QStringLiteral("state"))
                     .toObject()
                     .value(QStringLiteral("stopName")),
                 QStringLiteral("市役所前"));
        // A plain read has to tell the same state as the answer to the press before it.
        answer = exchange(f.session().port(), requestFor(page, "/api/state"));
        QCOMPARE(answer->json().value(QStringLiteral("stop")).toInt(), 3);
    }

    // A press that comes while a command runs meets the panel's command gate, as a click does:
    // it waits for the running one, and one more is dropped.
    // The automatic run's key A, which has no control on the panel, from the page's "自動運行".
    void theRunsKeyStartsAndStopsTheRun() {
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        const QUrl page = f.session().pageUrl();
        std::optional<HttpAnswer> answer =
            exchange(f.session().port(), requestFor(page, "/api/press", pressBody("run")));
        QVERIFY(answer);
        QCOMPARE(answer->json().value(QStringLiteral("result")).toString(), QStringLiteral("done"));
        QCOMPARE(f.sim.system.tripRun().state(), TripRun::State::Running);
        QVERIFY(f.sim.system.tripRunWindow().isVisible());
        QVERIFY(answer->json()
                    .value(QStringLiteral("state"))
                    .toObject()
                    .value(QStringLiteral("running"))
                    .toBool());
        // The same key again: it toggles, so a second press stops the run that the first one
        // started.
        answer = exchange(f.session().port(), requestFor(page, "/api/press", pressBody("run")));
        QCOMPARE(f.sim.system.tripRun().state(), TripRun::State::Stopped);
        QVERIFY(!answer->json()
                     .value(QStringLiteral("state"))
                     .toObject()
                     .value(QStringLiteral("running"))
                     .toBool());

        // Not while the panel takes no input (the options window open), as the key A is not.
        f.sim.system.panel().setEnabled(false);
        // The run is stopped at this point, so a key that got past the disabled panel would start
        // it and fail the last check.
        answer = exchange(f.session().port(), requestFor(page, "/api/press", pressBody("run")));
        QCOMPARE(answer->json().value(QStringLiteral("result")).toString(),
                 QStringLiteral("refused"));
        QVERIFY(!answer->json()
                     .value(QStringLiteral("state"))
                     .toObject()
                     .value(QStringLiteral("keys"))
                     .toObject()
                     .value(QStringLiteral("run"))
                     .toBool());
        QCOMPARE(f.sim.system.tripRun().state(), TripRun::State::Stopped);
    }

    void pressesDuringACommandWaitOrAreDropped() {
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        const QUrl page = f.session().pageUrl();
        QTcpSocket first;
        QTcpSocket second;
        QByteArray firstAnswer;
        QByteArray secondAnswer;
        // The lamp test of a route set again: the two presses arrive while it is held.
        bool sent = false;
        // The hook is called from within the command's sleep, so whatever it does happens while
        // the "reset" sent below is still being carried out.
        f.sim.sleeper.setDuringSleep([&](int) {
            // The command may sleep more than once, and the waiting step may bring sleeps of its
            // own. Only the first call sends the presses.
            if (std::exchange(sent, true)) {
                return;
            }
            // The order decides the outcome: the first socket's press is flushed before the second
            // connects, so the first should take the one waiting place and the second find it
            // filled.
            for (QTcpSocket* socket : {&first, &second}) {
                socket->connectToHost(QStringLiteral("127.0.0.1"), f.session().port());
                socket->waitForConnected(2000);
                socket->write(requestFor(page, "/api/press", pressBody("forward")));
                socket->flush();
            }
            // Waiting here keeps the command from going on, so both answers have to be given while
            // it is held and not after it. The wait runs the event loop, from which the server
            // reads the two sockets.
            const bool bothAnswered = QTest::qWaitFor(
                [&] {
                    firstAnswer += first.readAll();
                    secondAnswer += second.readAll();
                    // The state is an object inside the answer, so two closing braces in a row
                    // serve as the sign that its end has come, without parsing it.
                    return firstAnswer.contains("}}") && secondAnswer.contains("}}");
                },
                3000);
            QVERIFY(bothAnswered);
        });
        // This call returns only after the hook has run inside it, so both answers are already
        // filled in when they are checked below.
        const std::optional<HttpAnswer> reset =
            exchange(f.session().port(), requestFor(page, "/api/press", pressBody("reset")));
        QCOMPARE(reset->json().value(QStringLiteral("result")).toString(), QStringLiteral("done"));
        QVERIFY2(firstAnswer.contains("\"result\":\"waits\""), firstAnswer.constData());
        QVERIFY2(secondAnswer.contains("\"result\":\"dropped\""), secondAnswer.constData());
        // The one that waited stepped once the route was set.
        QTRY_COMPARE(f.sim.system.dataIo().CurRow(), int16_t(2));
        // The row stood at 1 after the route was set and one step makes it 2. A dropped press that
        // ran after all would make it 3, and gets 50 ms to show itself.
        QTest::qWait(50);
        QCOMPARE(f.sim.system.dataIo().CurRow(), int16_t(2));
    }

    void theMirrorsFirstFrameIsTheBoardOnTheScreen() {
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        StreamClient mirror(f.streamUrl("/ws/board"));
        QVERIFY(mirror.waitFor(1));
        const std::optional<MirrorPatch> first = decodeMirrorFrame(mirror.messages().front());
        QVERIFY(first);
        // A client that has just joined has nothing to draw patches over, so its first frame must
        // start at the corner and cover the whole board.
        QCOMPARE(first->origin, QPoint(0, 0));
        QCOMPARE(first->pixels, f.boardPicture());
        QCOMPARE(first->pixels.pixelColor(0, 0).alpha(), 0); // the rounded corner

        // A step's repaint comes as patches, which draw the new board over the first.
        const qsizetype before = mirror.messages().size();
        // The messages are counted before the click, so the wait below asks for a frame that came
        // after it and not for one already there.
        f.sim.clickPanel(QStringLiteral("Command2(1)"));
        QVERIFY(mirror.waitFor(before + 1));
        // One step may arrive as several patches, so the comparison is tried again, with the
        // frames replayed and the screen grabbed anew each time.
        QTRY_COMPARE(mirror.board(), f.boardPicture());
        const std::optional<MirrorPatch> patch = decodeMirrorFrame(mirror.messages().last());
        // Smaller in one direction is enough: a strip as wide as the board but lower is still a
        // patch.
        QVERIFY(patch->pixels.width() < first->pixels.width() ||
                patch->pixels.height() < first->pixels.height());
    }

    void theStateStreamFollowsThePanel() {
        RemoteFixture f;
        QVERIFY(f.startRemote());
        StreamClient state(f.streamUrl("/ws/state"));
        QVERIFY(state.waitFor(1));
        // Typed at the panel and not sent through the remote, so the stream has to report changes
        // that no request caused.
        f.sim.keys(QStringLiteral("系3"));
        // Each key may bring a message of its own, so the newest one is looked at until it holds
        // the finished route.
        QTRY_VERIFY(QJsonDocument::fromJson(state.messages().last())
                        .object()
                        .value(QStringLiteral("readout"))
                        .toObject()
                        .value(QStringLiteral("route")) == QStringLiteral("3"));
    }

    // The board goes on painting and the panel on answering while presses pour in.
    void aFloodDoesNotHoldTheBoard() {
        RemoteFixture f;
        f.setRoute(QStringLiteral("系12区2"));
        QVERIFY(f.startRemote());
        const QByteArray press =
            requestFor(f.session().pageUrl(), "/api/press", pressBody("backlight-on1"));
        const QByteArray state = requestFor(f.session().pageUrl(), "/api/state");
        constexpr int kConnections = 24;
        constexpr int kRequests = 40;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        std::vector<QByteArray> received(kConnections);
        for (int i = 0; i < kConnections; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QStringLiteral("127.0.0.1"), f.session().port());
            QVERIFY(sockets.back()->waitForConnected(2000));
            // The 40 requests go out in one write on one connection, without waiting for answers
            // between them: 20 presses and 20 reads of the state, taking turns.
            QByteArray burst;
            for (int n = 0; n < kRequests; ++n) {
                burst += n % 2 == 0 ? press : state;
            }
            sockets.back()->write(burst);
        }
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        // The timer shares the thread with server and board, so whatever holds the event loop
        // delays its tick. Ticks at 10, 20 and 95 ms give a longest gap of 75.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(10);
        const auto answers = [&] {
            int count = 0;
            for (int i = 0; i < kConnections; ++i) {
                // Counted over all the bytes so far and not over the new ones, so a status line
                // cut in two by a read is still counted, and counted once.
                received[size_t(i)] += sockets[size_t(i)]->readAll();
                count += int(received[size_t(i)].count("HTTP/1.1 "));
            }
            return count;
        };
        const bool allAnswered =
            QTest::qWaitFor([&] { return answers() == kConnections * kRequests; }, 20000);
        QVERIFY2(allAnswered, qPrintable(QString::number(answers())));
        int refused = 0;
        for (const QByteArray& bytes : received) {
            refused += int(bytes.count("HTTP/1.1 429"));
            // Each connection must get its own 40 answers, and each either 200 or 429. The total
            // alone would not show one connection short and another with too many.
            QCOMPARE(int(bytes.count("HTTP/1.1 200")) + int(bytes.count("HTTP/1.1 429")),
                     kRequests);
        }
        qInfo("%d requests in %lld ms, %d presses refused, the longest gap between ticks %lld ms",
              kConnections * kRequests, clock.elapsed(), refused, longestGap);
        // The tick is due every 10 ms; 250 leaves room for a slow machine but not for presses that
        // pile up and hold the loop.
        QVERIFY2(longestGap < 250, qPrintable(QString::number(longestGap)));
        // The flood repeats a single key that selects backlight 1, so the outcome does not depend
        // on how many of its presses were carried out.
        QCOMPARE(f.sim.system.panel().selectedBacklight(), 1);
    }

    void theWindowShowsTheAddressAsACode() {
        RemoteFixture f;
        QTest::keyClick(&f.sim.system.panel(), Qt::Key_R);
        RemoteWindow* window = f.sim.system.remote().window();
        QVERIFY(window && window->isVisible());
        auto* note = window->findChild<QLabel*>(QStringLiteral("note"));
        QCOMPARE(note->text(), RemoteTexts::kOff);
        QVERIFY(window->qrCode().isNull());

        auto* startStop = window->findChild<QPushButton*>(QStringLiteral("startStop"));
        QTest::mouseClick(startStop, Qt::LeftButton);
        QVERIFY(f.sim.system.remote().isOn());
        QCOMPARE(startStop->text(), RemoteTexts::kStop);
        const QString address =
            window->findChild<QLineEdit*>(QStringLiteral("pageAddress"))->text();
        QCOMPARE(address, f.session().pageUrl().toString());
        QVERIFY(address.startsWith(QStringLiteral("http://127.0.0.1:")));
        // The code is decoded from the window's own picture and must give the same text as the
        // address field, its token included.
        QCOMPARE(QString::fromLatin1(readQrCode(window->qrCode())), address);
        QCOMPARE(note->text(), RemoteTexts::kOnThisComputer);
        // Whom the remote serves is settled at its start: the choice is locked while it is on.
        QVERIFY(!window->findChild<QRadioButton*>(QStringLiteral("localNetwork"))->isEnabled());

        // Read before the stop, since session() dereferences the session of the running remote.
        const uint16_t port = f.session().port();
        QTest::mouseClick(startStop, Qt::LeftButton);
        QVERIFY(!f.sim.system.remote().isOn());
        QCOMPARE(note->text(), RemoteTexts::kOff);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // Stopping has to free the port as well: with nothing listening there, the connection must
        // fail.
        QVERIFY(!socket.waitForConnected(1000));
    }

    void theLocalNetworkIsChosenOnPurpose() {
        RemoteFixture f;
        f.sim.system.remote().showWindow();
        RemoteWindow* window = f.sim.system.remote().window();
        // The choice has to be made before the start, as the button starts the remote with what is
        // selected at that moment.
        QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("localNetwork")),
                          Qt::LeftButton);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("startStop")),
                          Qt::LeftButton);
        auto* note = window->findChild<QLabel*>(QStringLiteral("note"));
        // Without a network there is no address to serve on. The window must say so and the remote
        // stay off, and the rest of the test cannot be run.
        if (!f.sim.system.remote().isOn()) {
            QCOMPARE(note->text(), RemoteTexts::kCannotStart + kNoNetworkText);
            QSKIP("this machine is on no network");
        }
        QCOMPARE(note->text(), RemoteTexts::kOnLocalNetwork);
        const QUrl page = f.session().pageUrl();
        QVERIFY(page.host() != QStringLiteral("127.0.0.1"));
        // This computer still reaches it by its loopback address.
        QUrl here = page;
        // exchange connects to the loopback address in any case; what changes here is the Host
        // header that requestFor builds from the URL. The token stays in the query.
        here.setHost(QStringLiteral("127.0.0.1"));
        const std::optional<HttpAnswer> answer =
            exchange(f.session().port(), requestFor(here, "/api/state"));
        QCOMPARE(answer->status, 200);
    }

    void theBoardsMenuAndKeyOpenTheWindow() {
        RemoteFixture f;
        QAction* entry = f.sim.system.remote().menuEntry();
        // Compares the action itself and not its text, so the menu must hold the very entry that
        // the remote owns.
        QVERIFY(f.sim.system.form1().createContextMenu()->actions().contains(entry));
        QTest::keyClick(&f.sim.system.form1(), Qt::Key_R);
        QVERIFY(f.sim.system.remote().window() && f.sim.system.remote().window()->isVisible());
    }

    void theCommandLineTurnsItOn() {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both point to an empty temporary folder, so the program does not pick up the settings of
        // whoever runs the tests.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("HOME"), home.path());
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        program.start(QStringLiteral(FAREBOARD_PROGRAM), {QStringLiteral("--remote")});
        QByteArray output;
        // The output may come in pieces, so it is gathered until the mirror's line has begun; by
        // then the line before it is whole.
        QVERIFY(QTest::qWaitFor(
            [&] {
                output += program.readAllStandardOutput();
                return output.contains("mirror ");
            },
            15000));
        // The output is no terminal: the addresses come without their token.
        QVERIFY2(!output.contains("token="), output.constData());
        const QByteArray line = output.split('\n').front();
        // The address starts at index 7 and runs to the next space: with that space at index 29 it
        // is 29 - 7 = 22 characters long.
        const QUrl page(QString::fromLatin1(line.mid(7, line.indexOf(' ', 7) - 7)));
        QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
        const std::optional<HttpAnswer> answer =
            exchange(uint16_t(page.port()), requestFor(page, "/api/state"));
        // Ended before the checks, because a failed QVERIFY leaves the test at once and would skip
        // this.
        program.kill();
        program.waitForFinished();
        QVERIFY(answer);
        // The printed address has no token to pass on, so a 403 is the right answer: it shows that
        // the server is up and still asks for one.
        QCOMPARE(answer->status, 403);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::RemoteServerTest)
#include "test_remote_server.moc"
