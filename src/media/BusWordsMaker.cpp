// Writes the source of the bus-words dictionary that mecab-dict-index compiles: the bus words
// of BusWords.csv, then one entry for each kanji of KANJIDIC with its first reading, so that a
// kanji no word of ipadic reads is still said. The kanji entries cost more than any word of
// ipadic, so they are taken only where nothing else reads the kanji; they carry the kanji list's
// mark, by which the speech tells the user that a kanji was read on its own.
//
//   bus_words_maker OUT BusWords.csv KANJIDIC
#include "media/MorphemeReading.h"
#include "platform/AppError.h"
#include "platform/WholeFileWrite.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <iconv.h>

#include <cstdio>
#include <optional>

namespace {

// What a single kanji of the list costs: above an unknown kanji word of ipadic (11426), so a
// word of the dictionary always wins where there is one.
constexpr int kKanjiCost = 13000;
// 名詞,一般 in ipadic's left and right contexts, as the bus words use.
constexpr int kNounContext = 1285;

std::optional<QByteArray> readFile(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// KANJIDIC is EUC-JP; the C library converts it.
std::optional<QString> fromEucJp(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    }
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outAt = out.data();
    size_t outLeft = size_t(out.size());
    const size_t done = iconv(cd, &in, &inLeft, &outAt, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1)) {
        return std::nullopt;
    }
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

bool isKatakana(QChar c) {
    return c >= u'ァ' && c <= u'ヺ';
}
bool isHiragana(QChar c) {
    return c >= u'ぁ' && c <= u'ゖ';
}

// The kana of a KANJIDIC reading: its okurigana (after ".") and affix marks ("-") left out.
QString readingKana(const QString& field) {
    QString kana = field.section(u'.', 0, 0);
    kana.remove(u'-');
    return fareboard::katakanaOf(kana);
}

// A reading as ipadic's pronunciation field writes it: オウ and ウウ as a long vowel.
QString pronunciation(const QString& reading) {
    static const QString oRow = QStringLiteral("オコゴソゾトドノホボポモヨョロヲ");
    static const QString uRow = QStringLiteral("ウクグスズツヅヌフブプムユュルゥ");
    QString out;
    for (qsizetype i = 0; i < reading.size(); ++i) {
        const QChar c = reading[i];
        if (c == u'ウ' && i > 0 &&
            (oRow.contains(reading[i - 1]) || uRow.contains(reading[i - 1]))) {
            out += u'ー';
        } else {
            out += c;
        }
    }
    return out;
}

// The reading a kanji is said by when nothing else reads it: its first on reading (in
// katakana), else its first kun reading.
QString kanjiReading(const QStringList& fields) {
    QString kun;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field == u"T1" || field == u"T2" || field.startsWith(u'{')) {
            break; // name readings and meanings follow
        }
        if (field.isEmpty()) {
            continue;
        }
        if (isKatakana(field.front()) ||
            (field.front() == u'-' && field.size() > 1 && isKatakana(field[1]))) {
            return readingKana(field);
        }
        if (kun.isEmpty() &&
            (isHiragana(field.front()) ||
             (field.front() == u'-' && field.size() > 1 && isHiragana(field[1])))) {
            kun = readingKana(field);
        }
    }
    return kun;
}

QString kanjiEntries(const QString& kanjidic) {
    QString out;
    const QStringList lines = kanjidic.split(u'\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty()) {
            continue;
        }
        const QString reading = kanjiReading(fields);
        if (reading.isEmpty()) {
            continue;
        }
        const QString& kanji = fields.front();
        out += QStringLiteral("%1,%2,%2,%3,名詞,一般,*,%4,*,*,%1,%5,%6\n")
                   .arg(kanji)
                   .arg(kNounContext)
                   .arg(kKanjiCost)
                   .arg(fareboard::kKanjiListMark, reading, pronunciation(reading));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bus_words_maker OUT BusWords.csv KANJIDIC\n");
        return 2;
    }
    const std::optional<QByteArray> busWords = readFile(argv[2]);
    const std::optional<QByteArray> kanjidicBytes = readFile(argv[3]);
    if (!busWords || !kanjidicBytes) {
        std::fprintf(stderr, "bus_words_maker: cannot read %s\n", busWords ? argv[3] : argv[2]);
        return 1;
    }
    const std::optional<QString> kanjidic = fromEucJp(*kanjidicBytes);
    if (!kanjidic) {
        std::fprintf(stderr, "bus_words_maker: %s is not EUC-JP\n", argv[3]);
        return 1;
    }
    QByteArray source = *busWords;
    if (!source.endsWith('\n')) {
        source += '\n';
    }
    source += kanjiEntries(*kanjidic).toUtf8();
    try {
        fareboard::writeWholeFile(QString::fromLocal8Bit(argv[1]), source);
    } catch (const fareboard::AppError& error) {
        std::fprintf(stderr, "bus_words_maker: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
