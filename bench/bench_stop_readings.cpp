// How many real stop names the announcements say as their operators publish them
// (tests/data/readings/stop-readings.csv: GTFS-JP feeds' ja-Hrkt readings): the reading as the
// announcements make it now (the bus words with the kanji list, the rules of stop names) against
// ipadic's reading alone, as they read before. Also that a reading given by the readings list or
// written in katakana by a feed import is said exactly as given.
//
// Two readings count as the same when they are said the same: kana only, long vowels written
// either way (おう, おお and オー alike), ヲ as オ, ヂ and ヅ as ジ and ズ.
//
//   bench_stop_readings [SET.csv] [--misses] [--lost]
//     --misses prints each name read otherwise, --lost each one ipadic alone read as published
#include "BenchTable.h"
#include "core/speech/MecabReader.h"
#include "core/speech/MorphemeReading.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Name {
    QString written;
    QString reading;
};

std::vector<Name> readSet(const QString& path) {
    std::vector<Name> names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return names;
    }
    bool header = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (std::exchange(header, false) || line.isEmpty()) {
            continue;
        }
        const QStringList fields = line.split(u',');
        if (fields.size() >= 2) {
            names.push_back({fields[0], fields[1]});
        }
    }
    return names;
}

// The features of a name that a rule of stop names is for.
std::vector<std::string> features(const QString& name) {
    std::vector<std::string> found;
    static const QString numerals =
        QStringLiteral("0123456789０１２３４５６７８９一二三四五六七八九十");
    for (const QString& counter : {QStringLiteral("丁目"), QStringLiteral("番"),
                                   QStringLiteral("号"), QStringLiteral("条")}) {
        const qsizetype at = name.indexOf(counter);
        if (at > 0 && numerals.contains(name[at - 1])) {
            found.push_back("a number before " + counter.toStdString());
        }
    }
    if (name.contains(u"前")) {
        found.emplace_back("前");
    }
    if (name.contains(u'ヶ') || name.contains(u'ケ') || name.contains(u'ヵ')) {
        found.emplace_back("ヶ, ケ or ヵ");
    }
    if (name.endsWith(u"通") || name.endsWith(u"通り")) {
        found.emplace_back("通 at the end");
    }
    if (name.contains(u'(') || name.contains(u'（')) {
        found.emplace_back("a bracketed qualifier");
    }
    return found;
}

struct Tally {
    int names = 0;
    int before = 0;
    int after = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard;
    QString setPath = QStringLiteral(FAREBOARD_READINGS_SET);
    bool misses = false;
    bool lost = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--misses") == 0) {
            misses = true;
        } else if (qstrcmp(argv[i], "--lost") == 0) {
            lost = true;
        } else {
            setPath = QString::fromLocal8Bit(argv[i]);
        }
    }
    const std::vector<Name> names = readSet(setPath);
    auto plain = MecabReader::open(systemDictionaryFolder(), QString());
    auto mecab = MecabReader::open(systemDictionaryFolder(),
                                   busWordsDictionary(QCoreApplication::applicationDirPath()));
    if (names.empty() || !plain || !mecab) {
        std::printf("bench_stop_readings: no names in %s or no MeCab dictionary, nothing "
                    "measured\n",
                    qPrintable(setPath));
        return 0;
    }
    SpeechReader reader(*mecab);
    Tally all;
    std::map<std::string, Tally> byFeature;
    int kanjiLeft = 0;
    for (const Name& name : names) {
        const QString published = fareboard::soundOf(name.reading);
        const bool before =
            fareboard::soundOf(espeakKana(plain->reading(name.written))) == published;
        const SpeechScript script = reader.read(name.written);
        const bool after = fareboard::soundOf(script.shown()) == published;
        for (Tally* tally : {&all}) {
            ++tally->names;
            tally->before += before ? 1 : 0;
            tally->after += after ? 1 : 0;
        }
        for (const std::string& feature : features(name.written)) {
            Tally& tally = byFeature[feature];
            ++tally.names;
            tally.before += before ? 1 : 0;
            tally.after += after ? 1 : 0;
        }
        kanjiLeft += std::any_of(script.notes.begin(), script.notes.end(), [](const SpeechNote& n) {
            return n.kind == SpeechNote::Kind::KanjiUnread;
        });
        if ((misses || (lost && before)) && !after) {
            std::printf("%s\t%s\t%s\t%s\n", before ? "lost" : "miss", qPrintable(name.written),
                        qPrintable(published), qPrintable(fareboard::soundOf(script.shown())));
        }
    }
    const auto share = [](int part, int whole) { return whole ? 100.0 * part / whole : 0.0; };
    bench::printRow("stop names said as published (" + std::to_string(all.names) + ")",
                    share(all.after, all.names), "%", "ipadic alone, as before",
                    share(all.before, all.names));
    for (const auto& [feature, tally] : byFeature) {
        bench::printRow("  of them with " + feature + " (" + std::to_string(tally.names) + ")",
                        share(tally.after, tally.names), "%", "ipadic alone, as before",
                        share(tally.before, tally.names));
    }

    // A reading the list or a feed gives is said as given, whatever MeCab would make of it (its
    // long vowels as the dictionary has the 表記's words, which sounds the same).
    std::vector<ReadingEntry> entries;
    for (const Name& name : names) {
        if (const auto kana = listReading(name.reading)) {
            entries.push_back({name.written, *kana, QString(), 0});
        }
    }
    auto list =
        std::make_shared<ReadingsList>(ReadingsList::parse(ReadingsList::fileBytes(entries)));
    int fromList = 0;
    int fromFeed = 0;
    SpeechReader listed(*mecab);
    listed.setReadings(list);
    SpeechReader feed(*mecab);
    for (const ReadingEntry& entry : list->entries()) {
        const QString given = soundOf(espeakKana(entry.reading));
        fromList +=
            soundOf(espeakKana(listed.read(entry.written).parts.front().kana)) == given ? 1 : 0;
        fromFeed += soundOf(feed.read(entry.reading).shown()) == given ? 1 : 0;
    }
    const int given = int(list->entries().size());
    bench::printRow("readings of the list said as listed (" + std::to_string(given) + ")",
                    share(fromList, given), "%", "the goal", 100);
    bench::printRow("feed readings in katakana said as written (" + std::to_string(given) + ")",
                    share(fromFeed, given), "%", "the goal", 100);
    std::printf("bench_stop_readings: %d names keep a kanji nothing reads\n", kanjiLeft);
    return 0;
}
