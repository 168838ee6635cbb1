// The settings file's bytes, without windows.
#include "core/platform/AppError.h"
#include "core/settings/SettingsFile.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

// Every value away from its default: texts, both positions negative, the custom colours, the
// cells and the count.
SettingsRecord unusualRecord() {
    SettingsRecord record;
    for (int i = 0; i < kOptionFieldCount; ++i) {
        OptionValue& value = record.options[size_t(i)];
        if (kOptionFields[size_t(i)].type == FieldType::Text) {
            value.text = QStringLiteral("／運賃%1ｶﾅ").arg(i);
        } else {
            value.number =
                kOptionFields[size_t(i)].type == FieldType::Colour ? 0x00ABCDEF - i : -2 + i % 5;
        }
    }
    record.panel = {1, 2000, 3000, 1, 1, -450, -15};
    record.board = {-1800, 123456};
    for (size_t i = 0; i < record.customColors.size(); ++i) {
        record.customColors[i] = OleColor(0x010101 * (i + 1));
    }
    for (int n = 0; n < 40; ++n) {
        record.degits[size_t(n)] = {int16_t(n - 20), int16_t(n % 3), int16_t(n % 2)};
    }
    return record;
}

int decodeError(const QByteArray& bytes) {
    try {
        decodeSettings(bytes);
        return 0;
    } catch (const AppError& error) {
        return error.code();
    }
}

} // namespace

class SettingsCodecTest : public QObject {
    Q_OBJECT
private slots:
    // Three single-byte and two double-byte characters: a byte count of 7, then the bytes.
    void textIsItsShiftJisBytesAfterTheirCount() {
        SettingsRecord record;
        record.options[size_t(optionField("Text2(0)"))].text = QStringLiteral("a/運賃b");
        const QByteArray bytes = encodeSettings(record);
        QCOMPARE(bytes.left(9).toHex(' '), QByteArray("07 00 61 2f 89 5e 92 c0 62"));
        QCOMPARE(bytes.size(), 488 - 10 + 7); // no date in this record
        QCOMPARE(decodeSettings(bytes).options[0].text, QStringLiteral("a/運賃b"));
    }

    void everyValueComesBack() {
        const SettingsRecord record = unusualRecord();
        const QByteArray bytes = encodeSettings(record);
        SettingsRecord read = decodeSettings(bytes);
        QCOMPARE(read.degitCount, int16_t(40));
        QVERIFY(read == record);
        QCOMPARE(encodeSettings(read), bytes);
        // Text bytes that are not Shift_JIS read as U+FFFD; a character Shift_JIS lacks is
        // written as '?'.
        QByteArray bad = bytes;
        bad[2] = '\x81';
        bad[3] = '\x20';
        QVERIFY(decodeSettings(bad).options[0].text.contains(QChar(0xFFFD)));
        SettingsRecord emoji;
        emoji.options[0].text = QStringLiteral("/bus/😀");
        QCOMPARE(encodeSettings(emoji).left(8), QByteArray("\x06\x00/bus/?", 8));
    }

    // The file states its 40 cells, whatever count a record read from a hand-made file held.
    void theCellCountWrittenIsForty() {
        SettingsRecord record = unusualRecord();
        record.degitCount = 7;
        const QByteArray bytes = encodeSettings(record);
        QCOMPARE(decodeSettings(bytes).degitCount, int16_t(40));
        record.degitCount = 40;
        QCOMPARE(bytes, encodeSettings(record));
    }

    // The reader never invents what is not there: any file shorter than the sequence is
    // refused as input past its end, whatever it stops in.
    void everyShortFileIsRefused() {
        const QByteArray bytes = encodeSettings(unusualRecord());
        for (qsizetype size = 0; size < bytes.size(); ++size) {
            QVERIFY2(decodeError(bytes.left(size)) == 62, qPrintable(QString::number(size)));
        }
        QCOMPARE(decodeError(bytes + QByteArray(1000, '\x7F')), 0);
    }

    // The longest file the reader can meet fits the bound it reads to; a longer text cannot
    // be written at all.
    void textsOfTheLongestLengthFit() {
        SettingsRecord record;
        for (size_t i = 0; i < kOptionFields.size(); ++i) {
            if (kOptionFields[i].type == FieldType::Text) {
                record.options[i].text = QString(65535, u'a');
            }
        }
        const QByteArray bytes = encodeSettings(record);
        QCOMPARE(bytes.size(), maxSettingsBytes());
        QVERIFY(decodeSettings(bytes) == record);

        record.options[0].text = QString(32768, u'運');
        try {
            encodeSettings(record);
            QFAIL("a text of 65536 bytes was written");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), ErrorNumber::Overflow);
        }
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::SettingsCodecTest)

#include "test_settings_codec.moc"
