// The alignment of a name's reading to its kanji, by KANJIDIC's readings.
#include "core/speech/ReadingAlignment.h"

#include "core/speech/MorphemeReading.h"

namespace fareboard {

namespace {

// The voiced kana of a voiceless one (カ ガ, ハ バ and パ), for a reading's start in a compound.
QStringList voicedForms(QChar c) {
    static const QString plain = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホ");
    static const QString voiced = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボ");
    static const QString halfVoiced = QStringLiteral("パピプペポ");
    const qsizetype at = plain.indexOf(c);
    if (at < 0) {
        return {};
    }
    QStringList forms{QString(voiced[at])};
    if (at >= 15) {
        forms << QString(halfVoiced[at - 15]);
    }
    return forms;
}

// Kana that sound alike: ヂ and ジ, ヅ and ズ, ヲ and オ.
QChar plainSound(QChar c) {
    if (c == u'ヂ') {
        return u'ジ';
    }
    if (c == u'ヅ') {
        return u'ズ';
    }
    return c == u'ヲ' ? QChar(u'オ') : c;
}

bool soundsAt(const QString& reading, qsizetype at, const QString& kana) {
    if (at + kana.size() > reading.size()) {
        return false;
    }
    for (qsizetype i = 0; i < kana.size(); ++i) {
        if (plainSound(reading[at + i]) != plainSound(kana[i])) {
            return false;
        }
    }
    return true;
}

// The forms a character's reading takes within a name.
QStringList formsInAName(const QStringList& readings) {
    QStringList forms;
    for (const QString& reading : readings) {
        if (reading.isEmpty()) {
            continue;
        }
        QStringList starts{reading};
        for (const QString& voiced : voicedForms(reading.front())) {
            starts << voiced + reading.mid(1);
        }
        for (const QString& form : starts) {
            forms << form;
            if (form.size() > 1 && QStringLiteral("ツチクキ").contains(form.back())) {
                forms << form.left(form.size() - 1) + u'ッ';
            }
        }
    }
    return forms;
}

// The readings of each character of the name, or an empty list for a character without any.
std::vector<QStringList> characterReadings(const QString& name,
                                           const KanjiReadings& kanjiReadings) {
    std::vector<QStringList> readings;
    char32_t previous = 0;
    for (const char32_t c : name.toUcs4()) {
        const char32_t kanji = c == U'々' ? previous : c;
        if (const auto found = kanjiReadings.constFind(kanji); found != kanjiReadings.cend()) {
            readings.push_back(formsInAName(*found));
        } else if (c == U'ヶ' || c == U'ヵ' || c == U'ケ' || c == U'け') {
            readings.push_back({QStringLiteral("カ"), QStringLiteral("ガ"), QStringLiteral("ケ")});
        } else if ((c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー') {
            readings.push_back({katakanaOf(QString(QChar(char16_t(c))))});
        } else {
            readings.push_back({});
        }
        previous = c;
    }
    return readings;
}

} // namespace

std::vector<bool> characterStarts(const WrittenReading& name, const KanjiReadings& kanjiReadings) {
    const QString& reading = name.reading;
    const std::vector<QStringList> readings = characterReadings(name.written, kanjiReadings);
    std::vector<bool> kanji;
    for (const char32_t c : name.written.toUcs4()) {
        kanji.push_back(c == U'々' || kanjiReadings.contains(c));
    }
    const size_t n = readings.size();
    const qsizetype m = reading.size();
    // ways[i][j]: the ways the first i characters say the first j kana; back[i][j]: the ways
    // the characters from i say the kana from j.
    std::vector<std::vector<double>> ways(n + 1, std::vector<double>(size_t(m) + 1, 0.0));
    std::vector<std::vector<double>> back = ways;
    ways[0][0] = 1;
    for (size_t i = 0; i < n; ++i) {
        for (qsizetype j = 0; j < m; ++j) {
            if (ways[i][size_t(j)] == 0) {
                continue;
            }
            for (const QString& form : readings[i]) {
                if (soundsAt(reading, j, form)) {
                    ways[i + 1][size_t(j + form.size())] += ways[i][size_t(j)];
                }
            }
        }
    }
    const double all = ways[n][size_t(m)];
    if (all == 0) {
        return {};
    }
    back[n][size_t(m)] = 1;
    for (size_t i = n; i-- > 0;) {
        for (qsizetype j = 0; j < m; ++j) {
            for (const QString& form : readings[i]) {
                if (soundsAt(reading, j, form)) {
                    back[i][size_t(j)] += back[i + 1][size_t(j + form.size())];
                }
            }
        }
    }
    std::vector<bool> starts(size_t(m), false);
    for (qsizetype j = 0; j < m; ++j) {
        double through = 0;
        for (size_t i = 0; i < n; ++i) {
            through += kanji[i] ? ways[i][size_t(j)] * back[i][size_t(j)] : 0.0;
        }
        starts[size_t(j)] = through == all;
    }
    return starts;
}

} // namespace fareboard
