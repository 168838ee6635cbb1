// Tests of the timetable a run takes for the route shown: none, usable, or refused by line.
#include "core/trip/RouteTimetable.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

class RouteTimetableTest : public QObject {
    Q_OBJECT

private slots:
    // No file: the run steps at its interval. A sound file of the route's rows: its times.
    void aMissingFileMeansNoTimetableAndAGoodOneIsTaken() {
        const TempFolder folder;
        const std::vector<QString> names{QStringLiteral("駅前"), QStringLiteral("本町")};
        const QString fareFolder = folder.folder() + u'/';
        QCOMPARE(RouteTimetable::forRoute(fareFolder, QStringLiteral("7"), names).kind,
                 RouteTimetable::Kind::None);
        folder.write(QStringLiteral("7tt.csv"),
                     "停留所,到着,出発\n駅前,07:00:00,07:00:00\n本町,07:02:00,\n");
        const RouteTimetable route =
            RouteTimetable::forRoute(fareFolder, QStringLiteral("7"), names);
        QCOMPARE(route.kind, RouteTimetable::Kind::Usable);
        QCOMPARE(route.times, (std::vector<StopTime>{{25200, 25200}, {25320, 25320}}));
    }

    // Rows that are not the route's, times going backwards, a file that is no file: refused,
    // the message naming the file and the line.
    void aFaultyTimetableIsRefusedNamingItsLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first");
        QTest::newRow("fewer rows")
            << QByteArray("駅前,07:00:00,07:00:00\n")
            << QStringLiteral("7tt.csv: 停留所が 1 ありますが、運賃データは 2 停留所です");
        QTest::newRow("another name")
            << QByteArray("停留所,到着,出発\n駅前,07:00:00,\n市場,07:02:00,\n")
            << QStringLiteral("7tt.csv: 3 行目: 停留所「市場」は運賃データでは「本町」です");
        QTest::newRow("backwards")
            << QByteArray("駅前,07:00:00,07:05:00\n本町,07:02:00,07:02:00\n")
            << QStringLiteral("7tt.csv: 2 行目: 時刻が前の行より前に戻っています");
        QTest::newRow("no time")
            << QByteArray("駅前,07:00:00,\n本町,7時,\n")
            << QStringLiteral(
                   "7tt.csv: 2 行目: 到着「7時」は時刻ではありません（HH:MM:SS で書いてください）");
    }
    void aFaultyTimetableIsRefusedNamingItsLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first);
        const TempFolder folder;
        folder.write(QStringLiteral("7tt.csv"), bytes);
        const RouteTimetable route =
            RouteTimetable::forRoute(folder.folder() + u'/', QStringLiteral("7"),
                                     {QStringLiteral("駅前"), QStringLiteral("本町")});
        QCOMPARE(route.kind, RouteTimetable::Kind::Refused);
        QVERIFY(route.times.empty());
        QCOMPARE(route.problems.value(0), first);
    }

    void aFolderInPlaceOfTheFileIsRefused() {
        const TempFolder folder;
        QVERIFY(QDir(folder.folder()).mkdir(QStringLiteral("7tt.csv")));
        const RouteTimetable route =
            RouteTimetable::forRoute(folder.folder() + u'/', QStringLiteral("7"), {});
        QCOMPARE(route.kind, RouteTimetable::Kind::Refused);
        QVERIFY(route.problems.value(0).startsWith(QStringLiteral("7tt.csv: ")));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::RouteTimetableTest)

#include "test_route_timetable.moc"
