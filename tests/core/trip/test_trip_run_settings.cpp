// Tests of trip.ini: the run's speed and interval kept, a faulty file never in the way.
#include "core/trip/TripRunSettings.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

class TripRunSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Written into a folder not made yet, and read back as they were.
    void settingsWrittenAreReadBack() {
        const TempFolder folder;
        const QString path = folder.path(QStringLiteral("fareboard/trip.ini"));
        const TripRunSettings settings{10, 45};
        settings.write(path);
        QCOMPARE(TripRunSettings::read(path), settings);
        QCOMPARE(readAll(path), readAll(sourcePath(QStringLiteral("tests/data/trip.ini"))));
    }

    // Each value that is missing, no number, not offered or beyond its bounds is the default;
    // the other keeps its own.
    void faultyValuesFallBackToTheirDefaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("interval");
        QTest::newRow("empty") << QByteArray() << 1 << 60;
        QTest::newRow("both, CRLF")
            << QByteArray("[TripRun]\r\nSpeed=5\r\nIntervalSeconds=90\r\n") << 5 << 90;
        QTest::newRow("speed not offered") << QByteArray("Speed=3\nIntervalSeconds=90") << 1 << 90;
        QTest::newRow("interval too short")
            << QByteArray("Speed=60\nIntervalSeconds=1") << 60 << 60;
        QTest::newRow("no numbers") << QByteArray("Speed=fast\nIntervalSeconds=\n=5\n") << 1 << 60;
        QTest::newRow("binary") << QByteArray("\x00\xff=\x01\nSpeed", 10) << 1 << 60;
    }
    void faultyValuesFallBackToTheirDefaults() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, speed);
        QFETCH(int, interval);
        QCOMPARE(TripRunSettings::parse(bytes), (TripRunSettings{speed, interval}));
    }

    // Missing, or a folder in its place: the defaults; writing over a folder is refused.
    void aFileThatCannotBeReadGivesTheDefaults() {
        const TempFolder folder;
        QCOMPARE(TripRunSettings::read(folder.path(QStringLiteral("none.ini"))), TripRunSettings{});
        QVERIFY(QDir(folder.folder()).mkdir(QStringLiteral("trip.ini")));
        const QString path = folder.path(QStringLiteral("trip.ini"));
        QCOMPARE(TripRunSettings::read(path), TripRunSettings{});
        QVERIFY_THROWS_EXCEPTION(AppError, TripRunSettings{}.write(path));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TripRunSettingsTest)

#include "test_trip_run_settings.moc"
