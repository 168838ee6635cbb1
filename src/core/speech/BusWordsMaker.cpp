// Writes the source of the bus-words dictionary that mecab-dict-index compiles:
// - the bus words of BusWords.csv;
// - the place and station names of ENAMDICT that ipadic does not know, each with its one
//   reading (a name the list reads in several ways is left to ipadic and the rules), as place
//   names that cost more than ipadic's own words, so a word ipadic knows keeps its reading;
// - one entry for each kanji of KANJIDIC with its first reading, so that a kanji no word reads
//   is still said. These cost more than any word of ipadic, so they are taken only where nothing
//   else reads the kanji; they carry the kanji list's mark, by which the speech tells the user
//   that a kanji was read on its own.
//
//   bus_words_maker OUT BusWords.csv KANJIDIC ENAMDICT IPADIC-SOURCE-FOLDER
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"
#include "core/speech/MorphemeReading.h"
#include "core/speech/ReadingAlignment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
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
// A place name: dearer than most words of ipadic, cheaper than an unknown word.
constexpr int kPlaceCost = 7000;
// 名詞,固有名詞,地域,一般 in ipadic's contexts.
constexpr int kPlaceContext = 1293;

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

// Every reading KANJIDIC gives a kanji: on and kun readings (a kun reading with its okurigana
// and without), then the readings of names (after T1), up to the radical's names (T2) or the
// meanings.
QStringList allReadings(const QStringList& fields) {
    QStringList readings;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field == u"T2" || field.startsWith(u'{')) {
            break;
        }
        QString kana = field;
        kana.remove(u'-');
        if (kana.isEmpty() || !(isKatakana(kana.front()) || isHiragana(kana.front()))) {
            continue;
        }
        for (const QString& reading :
             {readingKana(field), fareboard::katakanaOf(kana.remove(u'.'))}) {
            if (!readings.contains(reading)) {
                readings.append(reading);
            }
        }
    }
    return readings;
}

fareboard::KanjiReadings kanjiReadingsOf(const QString& kanjidic) {
    fareboard::KanjiReadings readings;
    for (const QStringView line : QStringView(kanjidic).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList fields = line.toString().split(u' ', Qt::SkipEmptyParts);
        const QList<uint> kanji = fields.isEmpty() ? QList<uint>() : fields.front().toUcs4();
        if (kanji.size() == 1) {
            readings.insert(kanji.front(), allReadings(fields));
        }
    }
    return readings;
}

// A name's reading as its pronunciation: a ウ that lengthens the vowel before it is ー, unless
// every way the reading falls to the name's kanji starts a kanji there (大内 オオ|ウチ).
QString namePronunciation(const QString& name, const QString& reading,
                          const fareboard::KanjiReadings& kanjiReadings) {
    const std::vector<bool> starts =
        fareboard::characterStarts({.written = name, .reading = reading}, kanjiReadings);
    return fareboard::longVowelsOf(reading, [&starts](qsizetype at) {
        return size_t(at) < starts.size() && starts[size_t(at)];
    });
}

bool hasKanji(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han) {
            return true;
        }
    }
    return false;
}

// The words of ipadic's sources (EUC-JP CSV files), by their surface.
std::optional<QSet<QString>> ipadicWords(const QString& folder) {
    QSet<QString> words;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files);
    if (files.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& name : files) {
        const std::optional<QByteArray> bytes =
            readFile(QFile::encodeName(QDir(folder).filePath(name)).constData());
        const std::optional<QString> text = bytes ? fromEucJp(*bytes) : std::nullopt;
        if (!text) {
            return std::nullopt;
        }
        for (const QStringView line : QStringView(*text).split(u'\n')) {
            const qsizetype comma = line.indexOf(u',');
            if (comma > 0) {
                words.insert(line.left(comma).toString());
            }
        }
    }
    return words;
}

// ENAMDICT's lines are "表記 [よみ] /(p,s) Romaji/": the place (p) and station (st) names of
// two or more characters holding a kanji, with their readings.
QString placeEntries(const QString& enamdict, const QSet<QString>& ipadic,
                     const fareboard::KanjiReadings& kanjiReadings) {
    QHash<QString, QStringList> readings;
    QStringList order;
    for (const QStringView line : QStringView(enamdict).split(u'\n')) {
        const qsizetype open = line.indexOf(u" [");
        const qsizetype close = line.indexOf(u"] /(");
        if (open <= 0 || close <= open) {
            continue;
        }
        const qsizetype tagsEnd = line.indexOf(u')', close);
        if (tagsEnd < 0) {
            continue;
        }
        const QStringList tags = line.sliced(close + 4, tagsEnd - close - 4).toString().split(u',');
        if (!tags.contains(QStringLiteral("p")) && !tags.contains(QStringLiteral("st"))) {
            continue;
        }
        const QString written = line.left(open).toString();
        const QString reading =
            fareboard::katakanaOf(line.sliced(open + 2, close - open - 2).toString());
        if (written.size() < 2 || !hasKanji(written) || ipadic.contains(written) ||
            written.contains(u',') || reading.isEmpty()) {
            continue;
        }
        QStringList& known = readings[written];
        if (known.isEmpty()) {
            order.append(written);
        }
        if (!known.contains(reading)) {
            known.append(reading);
        }
    }
    QString out;
    for (const QString& written : order) {
        const QStringList& known = readings[written];
        if (known.size() != 1) {
            continue;
        }
        out += QStringLiteral("%1,%2,%2,%3,名詞,固有名詞,地域,一般,*,*,%1,%4,%5\n")
                   .arg(written)
                   .arg(kPlaceContext)
                   .arg(kPlaceCost)
                   .arg(known.front(), namePronunciation(written, known.front(), kanjiReadings));
    }
    return out;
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
                   .arg(fareboard::kKanjiListMark, reading, fareboard::longVowelsOf(reading));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: bus_words_maker OUT BusWords.csv KANJIDIC ENAMDICT IPADIC\n");
        return 2;
    }
    const std::optional<QByteArray> busWords = readFile(argv[2]);
    if (!busWords) {
        std::fprintf(stderr, "bus_words_maker: cannot read %s\n", argv[2]);
        return 1;
    }
    std::optional<QString> lists[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<QByteArray> bytes = readFile(argv[3 + i]);
        lists[i] = bytes ? fromEucJp(*bytes) : std::nullopt;
        if (!lists[i]) {
            std::fprintf(stderr, "bus_words_maker: cannot read %s as EUC-JP\n", argv[3 + i]);
            return 1;
        }
    }
    const std::optional<QSet<QString>> ipadic = ipadicWords(QString::fromLocal8Bit(argv[5]));
    if (!ipadic) {
        std::fprintf(stderr, "bus_words_maker: cannot read ipadic's sources in %s\n", argv[5]);
        return 1;
    }
    QByteArray source = *busWords;
    if (!source.endsWith('\n')) {
        source += '\n';
    }
    source += placeEntries(*lists[1], *ipadic, kanjiReadingsOf(*lists[0])).toUtf8();
    source += kanjiEntries(*lists[0]).toUtf8();
    try {
        fareboard::writeWholeFile(QString::fromLocal8Bit(argv[1]), source);
    } catch (const fareboard::AppError& error) {
        std::fprintf(stderr, "bus_words_maker: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
