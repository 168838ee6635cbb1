// Tests of the committed sample routes.
#include "ToolRunner.h"

#include "FareCsv.h"
#include "core/broadcast/BroadcastFile.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>

namespace fareboard::test {

namespace {

constexpr int kFareCells = 40;
constexpr int kSoundColumn = 41; // the step-sound selector the samples use

} // namespace

// The committed sample routes: what `make run` starts on and what users copy from.
class SamplesTest : public QObject {
    Q_OBJECT

private slots:
    void routes_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("12") << "12";
        QTest::newRow("305") << "305";
    }

    void routes() {
        QFETCH(QString, route);
        TempFolder folder;
        const QString csv = sourcePath("samples/" + route + ".csv");
        const QString hy3 = sourcePath("samples/" + route + ".hy3");

        // The fare data file is exactly what hy3tool makes of its table, and back; every stop
        // name shows clean on the display (no warning).
        const ToolRun encoded = runHy3Tool({"encode", csv, folder.path("made.hy3")});
        QCOMPARE(encoded.exitCode, 0);
        QCOMPARE(encoded.errText(), QString());
        QCOMPARE(readAll(folder.path("made.hy3")), readAll(hy3));
        const ToolRun decoded = runHy3Tool({"decode", hy3});
        QCOMPARE(decoded.exitCode, 0);
        QCOMPARE(decoded.out, readAll(csv));

        const hy3::FareCsv table = hy3::FareCsv::read(readAll(csv), csv);
        QVERIFY(table.problems.isEmpty());
        checkFares(table.rows);

        const QString tp = sourcePath("samples/" + route + "tp.csv");
        const BroadcastFile broadcast = BroadcastFile::read(tp);
        QVERIFY(broadcast.isSound());
        QCOMPARE(readAll(tp).count("\r\n"), qsizetype(broadcast.rows().size()));
        // Pressing "送り" through the whole tape steps from the first stop to the last.
        const auto links = std::count_if(broadcast.rows().begin(), broadcast.rows().end(),
                                         [](const BroadcastRow& row) { return row.LinkFlag == 1; });
        QCOMPARE(links, qsizetype(table.rows.size()) - 1);
        const ToolRun check = runHy3Tool({"check", tp});
        QCOMPARE(check.exitCode, 0);

        // The timetable is the route's, stop for stop, as the automatic run takes it.
        const QString tt = sourcePath("samples/" + route + "tt.csv");
        const ToolRun timetable = runHy3Tool({"check", tt});
        QCOMPARE(timetable.exitCode, 0);
        QVERIFY(timetable.outText().startsWith(tt + ": " + hy3 + " の停留所と合っています\n"));
    }

private:
    // Fares of tickets already issued rise along the route; tickets not yet issued read 0.
    static void checkFares(const std::vector<FareRow>& rows) {
        QVERIFY(rows.size() >= 10 && rows.size() <= 25);
        int issued = 0;
        QList<int16_t> sounds;
        for (size_t r = 0; r < rows.size(); ++r) {
            issued = std::max<int>(issued, rows[r].TicketNo);
            for (int ticket = 1; ticket <= kFareCells; ++ticket) {
                const int16_t fare = rows[r].Cols[ticket - 1];
                QCOMPARE(fare != 0, ticket <= issued);
                if (fare != 0 && r > 0 && rows[r - 1].Cols[ticket - 1] != 0) {
                    QVERIFY(fare >= rows[r - 1].Cols[ticket - 1]);
                }
            }
            sounds.append(rows[r].Cols[kSoundColumn - 1]);
        }
        for (const int16_t sound : {1, 2, 3}) {
            QVERIFY(sounds.contains(sound));
        }
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::SamplesTest)

#include "test_samples.moc"
