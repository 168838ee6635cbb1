// ticketcheck: one line a file, what it prints or why it is refused, and the exit status.
#include "TicketCheck.h"

#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

// Calls ticketcheck::run directly with streams that write into strings, so the printed text and
// the exit status can be compared exactly. Three calls in a row take a valid file, a refused file
// followed by the valid one, and no file at all, and expect 0, 1 and 2. They share both strings,
// so each call's text is added to what the calls before it left.
class TicketCheckTest : public QObject {
    Q_OBJECT
private slots:
    void eachFileGetsItsLine() {
        TempFolder folder;
        const QString sample = sourcePath(QStringLiteral("samples/plugins/barcode.4SP"));
        const QString bad =
            folder.write(QStringLiteral("bad.4SP"), R"({"format": "fareboard-ticket",
            "version": 1, "width": 100, "height": 50, "elements": [{"kind": "star"}]})");
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        QCOMPARE(ticketcheck::run({sample}, outStream, errStream), 0);
        QCOMPARE(out, sample + QStringLiteral(": a valid ticket plug-in, 230 × 112, prints the "
                                              "ticket number, the date, the time, the route "
                                              "number, 2 bar codes (route number and direction, "
                                              "routes 1 … 999, tickets 1 … 99), 3 operator "
                                              "names\n"));
        // The stream goes on appending to this string, so the first call's line has to go before
        // lines are counted.
        out.clear();
        // The refused file comes first: the second line shows that the run goes on after it,
        // though the status stays 1.
        QCOMPARE(ticketcheck::run({bad, sample}, outStream, errStream), 1);
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], bad + QStringLiteral(": a value is not one of those the field takes: "
                                                "elements[0].kind is \"star\", not text, number, "
                                                "line, box, fill, image or barcode"));
        QVERIFY(lines[1].startsWith(sample + QStringLiteral(": a valid")));
        // Refusals go to the output stream, so err is still empty before the usage text.
        QVERIFY(err.isEmpty());
        QCOMPARE(ticketcheck::run({}, outStream, errStream), 2);
        QVERIFY(err.startsWith(QStringLiteral("usage: ticketcheck")));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TicketCheckTest)

#include "test_ticket_check.moc"
