// Tests of CsvReader: records of RFC 4180, given in pieces.
#include "CsvReader.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

using hy3::CsvFault;
using hy3::CsvReader;
using hy3::CsvRecord;

namespace {

// What one reading gave: lines[i] belongs to records[i], and fault is empty when the text was read
// to its end.
struct ReadAll {
    QList<QStringList> records;
    QList<int> lines;
    std::optional<CsvFault> fault;
};

// A text's UTF-8 bytes handed out `size` at a time, as a long file is read: a block may end
// inside a character.
class Pieces : public hy3::CsvSource {
public:
    // size must be above 0, or more() hands out nothing and the text seems to have ended.
    // readAll() therefore gives the reader the bytes themselves when pieces is 0.
    Pieces(QByteArray text, qsizetype size) : m_text(std::move(text)), m_size(size) {}
    // mid() cuts the last piece short and gives an empty array once m_pos is at the end, so
    // further calls keep giving empty arrays.
    QByteArray more() override {
        const QByteArray piece = m_text.mid(m_pos, m_size);
        m_pos += piece.size();
        return piece;
    }

private:
    QByteArray m_text;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// Pieces of 0 bytes: the text read whole.
ReadAll readAll(const QString& text, qsizetype pieces = 0, int maxFields = 10) {
    ReadAll all;
    const QByteArray bytes = text.toUtf8();
    Pieces source(bytes, pieces);
    CsvReader reader = pieces == 0 ? CsvReader(bytes, maxFields) : CsvReader(source, maxFields);
    // next() gives null at the end of the text and at a fault alike; fault(), asked after the
    // loop, tells the two apart.
    while (const CsvRecord* record = reader.next()) {
        QStringList fields;
        for (const auto& field : record->fields) {
            fields.append(field.text());
        }
        all.records.append(fields);
        all.lines.append(record->line);
    }
    all.fault = reader.fault();
    return all;
}

} // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsRecords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QList<int>>("lines");
        using R = QList<QStringList>;
        using L = QList<int>;
        QTest::newRow("plain, LF") << "a,b\nc,d\n" << R{{"a", "b"}, {"c", "d"}} << L{1, 2};
        QTest::newRow("CRLF") << "a,b\r\nc,d\r\n" << R{{"a", "b"}, {"c", "d"}} << L{1, 2};
        QTest::newRow("CR alone") << "a\rb\r" << R{{"a"}, {"b"}} << L{1, 2};
        QTest::newRow("no line end at the end") << "a\nb" << R{{"a"}, {"b"}} << L{1, 2};
        QTest::newRow("empty fields") << ",,\n" << R{{"", "", ""}} << L{1};
        QTest::newRow("quoted comma") << "\"a,b\",c\n" << R{{"a,b", "c"}} << L{1};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x\n"
                                        << R{{"say \"hi\"", "x"}} << L{1};
        QTest::newRow("only a doubled quote") << "\"\"\"\"\n" << R{{"\""}} << L{1};
        QTest::newRow("empty quoted") << "\"\",1\n" << R{{"", "1"}} << L{1};
        QTest::newRow("LF inside quotes") << "\"a\nb\",1\nc,2\n"
                                          << R{{"a\nb", "1"}, {"c", "2"}} << L{1, 3};
        QTest::newRow("CRLF inside quotes") << "\"a\r\nb\",1\r\nc,2\r\n"
                                            << R{{"a\r\nb", "1"}, {"c", "2"}} << L{1, 3};
        // A quote opens a quoted field at the field's very start; further in it is plain text and
        // stays.
        QTest::newRow("quote inside a plain field") << "ab\"c,d\n" << R{{"ab\"c", "d"}} << L{1};
        // A blank line is not skipped: it gives a record with one empty field and counts as a
        // line.
        QTest::newRow("blank line") << "a\n\nb\n" << R{{"a"}, {""}, {"b"}} << L{1, 2, 3};
        QTest::newRow("Japanese") << "駅前,１\n" << R{{"駅前", "１"}} << L{1};
        QTest::newRow("U+FEFF starting a field stays")
            << "a\n\uFEFFb,\"\uFEFFc\"\n"
            << R{{"a"}, {QStringLiteral("\uFEFFb"), QStringLiteral("\uFEFFc")}} << L{1, 2};
        QTest::newRow("quotes and line ends in long fields")
            << "\"\"\"駅\"\"\r\n前\",停留所の名前,\"x\"\r\ny\r\n"
            << R{{"\"駅\"\r\n前", "停留所の名前", "x"}, {"y"}} << L{1, 3};
    }
    void readsRecords() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QList<int>, lines);
        // Read whole, and in pieces that end anywhere: inside a field, a quote pair, a CRLF.
        for (const qsizetype pieces : {0, 1, 2, 3}) {
            // With pieces of 0 the reader is built from the bytes, otherwise from a source; the
            // same records are expected both ways.
            const ReadAll all = readAll(text, pieces);
            QVERIFY(!all.fault);
            QCOMPARE(all.records, records);
            QCOMPARE(all.lines, lines);
        }
    }

    void stopsAtAFault_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("recordsBefore");
        const int unclosed = static_cast<int>(CsvFault::Kind::UnclosedQuote);
        const int after = static_cast<int>(CsvFault::Kind::TextAfterQuote);
        QTest::newRow("unclosed at the end") << "a\nb,\"cd\nef\n" << unclosed << 2 << 2 << 1;
        QTest::newRow("text after the quote") << "a\n\"x\"y,1\n" << after << 2 << 1 << 1;
        QTest::newRow("text after a multi-line field") << "\"x\ny\" z\n" << after << 2 << 1 << 0;
    }
    void stopsAtAFault() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, recordsBefore);
        for (const qsizetype pieces : {0, 1, 2}) {
            const ReadAll all = readAll(text, pieces);
            QVERIFY(all.fault);
            QCOMPARE(static_cast<int>(all.fault->kind), kind);
            QCOMPARE(all.fault->line, line);
            QCOMPARE(all.fault->column, column);
            QCOMPARE(all.records.size(), recordsBefore);
        }
    }

    // Read from a source, a record holds no more than a field's worth of text at a time: a
    // field beyond the bound stops the reader, quoted or not. The bound counts characters as
    // UTF-16 holds them, whatever their bytes.
    void boundsAStreamedField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("tooLong");
        // The rows are built from the reader's own bound, so they follow a change of it as long as
        // it stays even; the last row halves it.
        const qsizetype most = CsvReader::kMaxStreamedField;
        const QString longest(most, u'x');
        QTest::newRow("plain") << longest + u'x' << true;
        // The quotes count towards the bound: the text between them is exactly at the bound, and
        // the field is still too long.
        QTest::newRow("quoted") << u'"' + longest + u'"' << true;
        QTest::newRow("the longest") << longest << false;
        // Three bytes a character make three times the bound in bytes, yet the field fits, since
        // its UTF-16 length is exactly the bound.
        QTest::newRow("the longest in three-byte characters") << QString(most, u'駅') << false;
        // most / 2 characters of two units reach the bound, and the x goes one over it.
        QTest::newRow("four-byte characters, two units each")
            << QStringLiteral("\U0001F68C").repeated(most / 2) + u'x' << true;
    }
    void boundsAStreamedField() {
        QFETCH(QString, field);
        QFETCH(bool, tooLong);
        // Pieces of 4096 bytes make the reader read from a source; the bound under test is the one
        // for streamed fields, so the text must not be given whole.
        const ReadAll all = readAll("a,b\nc," + field + "\n", 4096);
        QCOMPARE(bool(all.fault), tooLong);
        if (tooLong) {
            QCOMPARE(all.fault->kind, CsvFault::Kind::FieldTooLong);
            QCOMPARE(all.fault->line, 2);
            QCOMPARE(all.fault->column, 2);
        }
        // The record a,b ends before the long field and is given either way; the second record
        // counts when its field fits.
        QCOMPARE(all.records.size(), tooLong ? 1 : 2);
    }

    // 152 is the number of columns in a fare CSV line. The reader keeps that many fields and still
    // counts to 200, and it has to name field 180, counted from 1, although that field's text is
    // not kept.
    void countsFieldsPastTheLimitWithoutKeepingThem() {
        QString line = QString(",").repeated(199); // 200 fields
        line.insert(179, u'7');                    // field 180 holds 7
        CsvReader reader((line + u'\n').toUtf8(), 152);
        const CsvRecord* record = reader.next();
        QVERIFY(record);
        QCOMPARE(record->fieldCount, 200);
        QCOMPARE(record->fields.size(), size_t{152});
        QCOMPARE(record->firstFilledExtra, 180);

        CsvReader empty(QByteArray(",").repeated(199), 152); // empty extras are not "filled"
        // 0 means that no field past the limit held text.
        QCOMPARE(empty.next()->firstFilledExtra, 0);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::CsvReaderTest)

#include "test_csv_reader.moc"
