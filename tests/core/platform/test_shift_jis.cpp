// Tests of Shift_JIS: decoding and encoding, against the C library's converter.
#include "core/platform/ShiftJis.h"
#include "support/TestMain.h"

#include <QTest>

#include <iconv.h>

namespace fareboard::test {

namespace {

// Checks the Shift_JIS decoder and encoder against fixed byte strings, and the decoder also
// against iconv for single bytes and lead-trail pairs. Decoding replaces what it cannot read with
// U+FFFD and carries on. Encoding comes in a strict form, which gives no result if any character
// is missing from CP932, and a lossy form, which writes a question mark. The list of missing
// characters has to agree with both, and the stop names have to survive a full round trip.
QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

// The C library's own reading of the bytes, U+FFFD where it has none.
QString iconvDecode(iconv_t cd, const QByteArray& bytes) {
    // Room for more than one unit, so that a code producing several can be noticed below and not
    // just cut off.
    char16_t out[4] = {};
    // iconv takes a non-const input pointer for historical reasons but does not write through it.
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outAt = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    // Resets the conversion state, because the same descriptor serves every code and an earlier
    // call may have failed midway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Success needs both no error and no input left over.
    const bool done = iconv(cd, &in, &inLeft, &outAt, &outLeft) != size_t(-1) && inLeft == 0;
    const auto units = qsizetype((sizeof out - outLeft) / sizeof(char16_t));
    // A code counts as readable only if it gives exactly one UTF-16 unit.
    return done && units == 1 ? QString(QChar(out[0])) : QStringLiteral("\uFFFD");
}

} // namespace

class ShiftJisTest : public QObject {
    Q_OBJECT

private slots:
    void decodesCp932_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ascii keeps backslash and tilde") << QByteArray("Ab1\\~") << "Ab1\\~";
        QTest::newRow("stop name") << hex("938c8b9e897793ec") << "東京駅南";
        QTest::newRow("long vowel") << hex("815b") << "ー";
        QTest::newRow("brackets") << hex("8169816a") << "（）";
        QTest::newRow("half-width katakana") << hex("b6c0b6c5") << "ｶﾀｶﾅ";
        QTest::newRow("full-width latin") << hex("826082618262") << "ＡＢＣ";
        // 81 60 becomes U+FF5E, not the wave dash U+301C that other Shift_JIS tables use. The
        // minus in the next row likewise becomes U+FF0D, not U+2212.
        QTest::newRow("wave dash is the full-width tilde") << hex("8160") << "～";
        QTest::newRow("minus is the full-width hyphen-minus") << hex("817c") << "－";
        QTest::newRow("NEC special") << hex("8740") << "①";
        QTest::newRow("IBM extension") << hex("fbfc") << "髙";
        QTest::newRow("bad single byte") << hex("80") << "\uFFFD";
        // Each of the three bad bytes gets its own replacement, and the 41 after them is still
        // read as A.
        QTest::newRow("bad bytes each replaced") << hex("a0fdff41") << "\uFFFD\uFFFD\uFFFDA";
        QTest::newRow("lone lead byte at the end") << hex("4181") << "A\uFFFD";
        // 20 cannot be a trail byte, so only the lead byte is replaced and the space survives.
        // Swallowing both would lose good text.
        QTest::newRow("lead byte before ascii keeps the ascii") << hex("812041") << "\uFFFD A";
        // 40 is a possible trail byte, so the pair is consumed together and gives one replacement
        // even though the code is unassigned.
        QTest::newRow("unassigned pair is one character") << hex("854041") << "\uFFFDA";
        QTest::newRow("first trail byte") << hex("8140") << "\u3000";
        // 7F lies inside the trail byte range but is excluded from it, so it stays a character of
        // its own.
        QTest::newRow("0x7f is no trail byte") << hex("817f") << "\uFFFD\u007F";
        QTest::newRow("good text after a bad byte") << hex("80815b") << "\uFFFDー";
    }
    void decodesCp932() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(sjis::decode(bytes), text);
    }

    // The decoder's table against the C library's converter, over every one- and two-byte code.
    void decodesEveryCodeAsTheCLibraryDoes() {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        // The byte order is named to match the host, because the output is read directly as
        // char16_t. Plain "UTF-16" could also put a byte order mark in front.
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
#else
        iconv_t cd = iconv_open("UTF-16BE", "CP932");
#endif
        QVERIFY(cd != reinterpret_cast<iconv_t>(-1)); // NOLINT(performance-no-int-to-ptr)
        for (int first = 0; first < 256; ++first) {
            const QByteArray one(1, char(first));
            // A lead byte means nothing alone, so it is tested only together with its trail bytes.
            if (!sjis::isLeadByte(uchar(first))) {
                QCOMPARE(sjis::decode(one), iconvDecode(cd, one));
                continue;
            }
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const QByteArray pair = one + char(trail);
                // 7F is skipped because the decoder returns two characters for such a pair, while
                // iconvDecode can report only one.
                if (trail != 0x7F && sjis::decode(pair) != iconvDecode(cd, pair)) {
                    // Closed by hand first, because QFAIL returns from the function.
                    iconv_close(cd);
                    QFAIL(qPrintable(QStringLiteral("%1 decodes differently")
                                         .arg(QString::fromLatin1(pair.toHex()))));
                }
            }
        }
        iconv_close(cd);
    }

    void encodesCp932_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Empty text is a success with zero bytes, distinct from the absent result that means
        // refusal.
        QTest::newRow("empty") << QString() << QByteArray("");
        QTest::newRow("ascii") << "Ab1\\~" << QByteArray("Ab1\\~");
        QTest::newRow("stop name") << "東京駅南" << hex("938c8b9e897793ec");
        QTest::newRow("long vowel") << "ー" << hex("815b");
        // CP932 holds this character at two codes, and the encoder has to choose the one in the
        // IBM extension range.
        QTest::newRow("vertical stroke") << "丨" << hex("fa68");
        QTest::newRow("brackets") << "（）" << hex("8169816a");
        QTest::newRow("half-width katakana") << "ｶﾀｶﾅ" << hex("b6c0b6c5");
        QTest::newRow("full-width latin") << "ＡＢＣ" << hex("826082618262");
        QTest::newRow("full-width tilde") << "～" << hex("8160");
        // Both this character and the full-width tilde encode to 81 60, so a typed wave dash comes
        // back from decoding as the tilde. The two minus forms below share 81 7C in the same way.
        QTest::newRow("wave dash as typed on Linux") << "〜" << hex("8160");
        QTest::newRow("minus sign") << "−" << hex("817c");
        QTest::newRow("full-width hyphen-minus") << "－" << hex("817c");
    }
    void encodesCp932() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = sjis::encode(text);
        QVERIFY(encoded);
        QCOMPARE(*encoded, bytes);
        // For text that CP932 can hold in full, the lossy form must give the same bytes as the
        // strict one.
        QCOMPARE(sjis::encodeLossy(text), bytes);
    }

    void refusesCharactersCp932Lacks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("lossy");
        QTest::addColumn<QList<char32_t>>("missing");
        QTest::newRow("euro") << "€" << QByteArray("?") << QList<char32_t>{U'€'};
        QTest::newRow("between good characters")
            << "A€駅" << QByteArray("A?") + hex("8977") << QList<char32_t>{U'€'};
        // The emoji takes two UTF-16 units but is one character, so it gives one question mark and
        // one entry in the list.
        QTest::newRow("outside the BMP") << "駅😀" << hex("8977") + "?" << QList<char32_t>{U'😀'};
        // An unpaired surrogate is reported by its own value, and the A after it must not be
        // consumed as its other half.
        QTest::newRow("lone surrogate")
            << QString(QChar(0xD800)) + "A" << QByteArray("?A") << QList<char32_t>{0xD800};
        // Here no unit follows the surrogate, so looking for its partner must not run past the end
        // of the text.
        QTest::newRow("lone surrogate at the end")
            << "A" + QString(QChar(0xD800)) << QByteArray("A?") << QList<char32_t>{0xD800};
        // Text that was damaged in decoding contains U+FFFD, so the strict encoder refuses to
        // write it back.
        QTest::newRow("replacement character")
            << "\uFFFD" << QByteArray("?") << QList<char32_t>{0xFFFD};
        // The lossy bytes have a question mark for each of the four missing characters, while the
        // list names the two distinct ones in order of first appearance.
        QTest::newRow("each missing character once, in order")
            << "€駅😀€€"
            << "?" + hex("8977") + "???" << QList<char32_t>{U'€', U'😀'};
    }
    void refusesCharactersCp932Lacks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, lossy);
        QFETCH(QList<char32_t>, missing);
        QVERIFY(!sjis::encode(text));
        QCOMPARE(sjis::encodeLossy(text), lossy);
        QCOMPARE(sjis::missingCharacters(text, 5), missing);
        // The second argument caps the list: 5 is more than any row needs, and 1 keeps just the
        // first missing character.
        QCOMPARE(sjis::missingCharacters(text, 1), missing.first(1));
    }

    void findsNoMissingCharactersInCp932Text() {
        QCOMPARE(sjis::missingCharacters(QStringLiteral("第2ﾀｰﾐﾅﾙ・ＪＲ駅～"), 5),
                 QList<char32_t>());
        QCOMPARE(sjis::missingCharacters(QStringLiteral("ascii"), 5), QList<char32_t>());
    }

    void stopNamesRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("kanji and brackets") << "市役所前（北口）";
        QTest::newRow("half-width voiced") << "ﾊﾞｽﾀｰﾐﾅﾙ";
        // Ends in the full-width tilde, the form that decoding returns; a wave dash here would not
        // come back unchanged.
        QTest::newRow("mixed widths") << "第2ﾀｰﾐﾅﾙ・ＪＲ駅～";
    }
    void stopNamesRoundTrip() {
        QFETCH(QString, name);
        // If encoding is refused, the empty fallback shows up as a failed comparison and no empty
        // optional is dereferenced.
        QCOMPARE(sjis::decode(sjis::encode(name).value_or(QByteArray())), name);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ShiftJisTest)

#include "test_shift_jis.moc"
