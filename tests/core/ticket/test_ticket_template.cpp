// The texts a ticket prints: placeholders filled from a drawing's arguments.
#include "core/ticket/TicketTemplate.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

// Both tests go through TicketTemplate::parse(), which gives either a template or nothing and an
// error text. The first expands the template, the second looks at the error.
class TicketTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void placeholdersTakeTheArguments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QString>("printed");
        // Month first: this is 5 March 2008, as the "date parts" row shows.
        const QString today = QStringLiteral("03-05-2008");
        QTest::newRow("stop and route")
            << "{stop}前 {route}系統" << today << 7 << "市役所前 12系統";
        QTest::newRow("zero padding") << "{ticket:3}/{route:4}" << today << 7 << "007/0012";
        // The padding is a least width, so a longer number is printed in full and not cut.
        QTest::newRow("a wider number") << "{ticket:2}" << today << 1234 << "1234";
        // The sign is not counted: three digits follow the minus.
        QTest::newRow("a negative number") << "{ticket:3}" << today << -5 << "-005";
        QTest::newRow("date parts")
            << "{year}年{month}月{day:2}日" << today << 7 << "2008年3月05日";
        // The parts are also found in year/month/day order with slashes.
        QTest::newRow("a fixed date") << "{year}.{month:2}.{day:2}"
                                      << "2023/12/31" << 7 << "2023.12.31";
        QTest::newRow("the date text") << "{date}"
                                       << "2023/12/31" << 7 << "2023/12/31";
        // Parts of a date that cannot be read print as nothing, even between other text, and are
        // no error.
        QTest::newRow("no date in the text") << "[{year}{month}]"
                                             << "someday" << 7 << "[]";
        QTest::newRow("time parts")
            << "{hour:2}:{minute:2} ({time})" << today << 7 << "09:05 (09:05:30)";
        // Row 3 is padded to 03 and the direction is "1", which gives 031 after the operator.
        QTest::newRow("operator, row, direction")
            << "{operator}{row:2}{direction}" << today << 7 << "港交通031";
        // Doubled braces print as single ones, so {{ticket}} is plain text and not a placeholder.
        QTest::newRow("braces") << "{{ticket}} }}" << today << 7 << "{ticket} }";
    }
    void placeholdersTakeTheArguments() {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QFETCH(int, ticket);
        QString error;
        const std::optional<TicketTemplate> parsed = TicketTemplate::parse(text, error);
        QVERIFY2(parsed, qPrintable(error));
        // Route 12, row 3, the operator and the direction are fixed for all rows; only the date
        // and the ticket vary. The cast is needed because braces do not allow an int to narrow to
        // int16_t; the table's numbers, from -5 to 1234, fit.
        const PrintedTicket printed{
            {"市役所", date, "09:05:30", 12, int16_t(ticket), 3}, "港交通", "1"};
        QTEST(parsed->expand(printed), "printed");
    }

    void faultyPlaceholdersAreNamed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown") << "{fare}"
                                 << "{fare}";
        // The error names the placeholder without its padding, so the text to look for differs
        // from the input.
        QTest::newRow("padded text") << "{operator:2}"
                                     << "{operator}";
        QTest::newRow("padding zero") << "{ticket:0}"
                                      << "{ticket}";
        // Widths of 0 and of 10 are both refused, so the width is a single digit from 1 up.
        QTest::newRow("padding of two digits") << "{ticket:10}"
                                               << "{ticket}";
        QTest::newRow("unclosed") << "a{ticket"
                                  << "\"{\"";
        QTest::newRow("lone closing brace") << "a}b"
                                            << "\"}\"";
    }
    void faultyPlaceholdersAreNamed() {
        QFETCH(QString, text);
        QString error;
        // parse() must run before the next check, since it is what fills in the error.
        QVERIFY(!TicketTemplate::parse(text, error));
        QFETCH(QString, named);
        QVERIFY2(error.contains(named), qPrintable(error));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TicketTemplateTest)

#include "test_ticket_template.moc"
