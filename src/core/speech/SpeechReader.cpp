// SpeechReader: an announcement read into kana and recordings, with its notes for a user.
#include "core/speech/SpeechReader.h"

#include "core/speech/MecabReader.h"
#include "core/speech/SpeechText.h"
#include "core/speech/StopNameRules.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace fareboard {

namespace {

bool isKanji(QChar c) {
    return QChar::script(c.unicode()) == QChar::Script_Han || c == u'々';
}

// Katakana that a text says as written: full-width katakana (NFKC has widened the half-width
// ones) and the long-vowel mark.
bool isKatakana(QChar c) {
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー' || c == u'ヽ' || c == u'ヾ';
}

// A lone ヶ or ヵ, or one katakana between kanji (烏ケ江, 八ッ役, 一ノ瀬), is a part of a place
// name, not katakana said as written: the dictionary and the rules of stop names read it.
bool isPartOfAName(const QString& text, qsizetype start, qsizetype end) {
    if (end - start != 1) {
        return false;
    }
    const QChar c = text[start];
    if (c == u'ヶ' || c == u'ヵ') {
        return true;
    }
    return start > 0 && end < text.size() && isKanji(text[start - 1]) && isKanji(text[end]);
}

// Variants of kanji that names keep (髙島屋, 山﨑) and that no dictionary reads: read as the
// common form. Most come from Shift_JIS's vendor extensions.
struct KanjiVariant {
    const char16_t* variant;
    const char16_t* common;
};
constexpr std::array<KanjiVariant, 7> kKanjiVariants{{
    {u"髙", u"高"},
    {u"﨑", u"崎"},
    {u"德", u"徳"},
    {u"栁", u"柳"},
    {u"濵", u"浜"},
    {u"邉", u"辺"},
    {u"𠮷", u"吉"},
}};

QString withCommonKanji(QString text) {
    for (const KanjiVariant& kanji : kKanjiVariants) {
        text.replace(QString::fromUtf16(kanji.variant), QString::fromUtf16(kanji.common));
    }
    return text;
}

// The runs of katakana that the text says as written.
std::vector<TextRun> katakanaRuns(const QString& text) {
    std::vector<TextRun> runs;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype end = pos;
        while (end < text.size() && isKatakana(text[end])) {
            ++end;
        }
        if (end > pos && !isPartOfAName(text, pos, end)) {
            runs.push_back({pos, end});
        }
        pos = std::max(end, pos + 1);
    }
    return runs;
}

bool opens(QChar c) {
    return c == u'(' || c == u'[' || c == u'〔' || c == u'【';
}
bool closes(QChar c) {
    return c == u')' || c == u']' || c == u'〕' || c == u'】';
}

// A dash after katakana that a name writes for the long-vowel mark (センタ－).
bool isDash(QChar c) {
    return c == u'-' || c == u'‐' || c == u'−' || c == u'―' || c == u'—';
}

void addNote(SpeechScript& script, const SpeechNote& note) {
    if (std::find(script.notes.begin(), script.notes.end(), note) == script.notes.end()) {
        script.notes.push_back(note);
    }
}

// Adds kana to the script's last synthesised part, or starts one.
void addSpeech(SpeechScript& script, const QString& kana, const QString& written) {
    if (kana.isEmpty() && written.isEmpty()) {
        return;
    }
    if (script.parts.empty() || !script.parts.back().recording.isEmpty()) {
        script.parts.push_back({});
    }
    script.parts.back().kana += kana;
    script.parts.back().written += written;
}

// Words that a name always holds whole, where a name or surname of the dictionary would take
// a part of them: 東小学校 is 東 and 小学校, not the place 東小 and 学校.
constexpr std::array<const char16_t*, 6> kWholeWords{
    u"小学校", u"中学校", u"高等学校", u"神社", u"入口", u"団地",
};

// Where each word starts in the text it was parsed from; -1 once a word cannot be found.
std::vector<qsizetype> wordStarts(const QString& text, const std::vector<Morpheme>& words) {
    std::vector<qsizetype> starts;
    qsizetype at = 0;
    for (const Morpheme& word : words) {
        at = at < 0 ? at : text.indexOf(word.surface, at);
        starts.push_back(at);
        if (at >= 0) {
            at += word.surface.size();
        }
    }
    return starts;
}

// Whether a word that holds part of a run of katakana and more says that part as written: the
// katakana at the word's start begins its pronunciation, at its end ends it (バス停 バステイ).
bool saysAsWritten(const QString& text, qsizetype start, const Morpheme& word, TextRun run) {
    const qsizetype end = start + word.surface.size();
    const QString heard = katakanaOf(word.pronunciation);
    const qsizetype from = std::max(start, run.start);
    const qsizetype to = std::min(end, run.end);
    const qsizetype length = to - from;
    if ((from != start && to != end) || heard.size() < length) {
        return false;
    }
    const qsizetype heardAt = from == start ? 0 : heard.size() - length;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[from + i] != heard[heardAt + i]) {
            return false;
        }
    }
    return true;
}

// The starts and ends of the whole words in the text that a word of the parse holds a part of
// and more.
std::vector<qsizetype> wholeWordsCut(const QString& text, const std::vector<Morpheme>& words) {
    std::vector<qsizetype> ends;
    const std::vector<qsizetype> starts = wordStarts(text, words);
    for (const char16_t* word : kWholeWords) {
        const QStringView whole(word);
        for (qsizetype at = text.indexOf(whole); at >= 0; at = text.indexOf(whole, at + 1)) {
            const qsizetype end = at + whole.size();
            for (size_t i = 0; i < words.size(); ++i) {
                const qsizetype wordEnd = starts[i] + words[i].surface.size();
                const bool cuts =
                    starts[i] >= 0 && ((starts[i] < at && wordEnd > at && wordEnd < end) ||
                                       (starts[i] > at && starts[i] < end && wordEnd > end));
                if (cuts) {
                    ends.push_back(at);
                    ends.push_back(end);
                    break;
                }
            }
        }
    }
    return ends;
}

// The ends of the runs of katakana that a word joins to what stands beside it while saying the
// katakana otherwise than written.
std::vector<qsizetype> runEndsCrossed(const QString& text, const std::vector<TextRun>& runs,
                                      const std::vector<Morpheme>& words) {
    std::vector<qsizetype> ends;
    const std::vector<qsizetype> starts = wordStarts(text, words);
    for (size_t i = 0; i < words.size(); ++i) {
        const qsizetype start = starts[i];
        const qsizetype end = start + words[i].surface.size();
        for (const TextRun& run : runs) {
            const bool overlaps = start >= 0 && start < run.end && end > run.start;
            const bool within = start >= run.start && end <= run.end;
            if (overlaps && !within && !saysAsWritten(text, start, words[i], run)) {
                ends.push_back(run.start);
                ends.push_back(run.end);
            }
        }
    }
    return ends;
}

} // namespace

QString speechNoteText(const SpeechNote& note) {
    switch (note.kind) {
    case SpeechNote::Kind::KanjiFromList:
        return QStringLiteral("「%1」を読む語が辞書になく、漢字の読み「%2」で読みます")
            .arg(note.subject, note.reading);
    case SpeechNote::Kind::KanjiUnread:
        return QStringLiteral(
                   "「%1」は読みがわからず、読まれません。readings.csv に読みを書いてください")
            .arg(note.subject);
    case SpeechNote::Kind::RecordingUnusable:
        return QStringLiteral("録音「%1」が再生できないため、よみ「%2」を合成します")
            .arg(note.subject, note.reading);
    }
    return {};
}

QString withoutQualifiers(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype depth = 0;
    qsizetype outerOpen = -1; // where the outermost open bracket stands in `out`
    for (const QChar c : text) {
        if (opens(c)) {
            if (depth++ == 0) {
                outerOpen = out.size();
            }
        } else if (closes(c) && depth > 0) {
            if (--depth == 0) {
                out.truncate(outerOpen);
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString SpeechScript::shown() const {
    QStringList shownParts;
    for (const SpeechPart& part : parts) {
        const QString shownPart = part.recording.isEmpty()
                                      ? espeakKana(part.kana)
                                      : u'[' + QFileInfo(part.recording).fileName() + u']';
        if (!shownPart.isEmpty()) {
            shownParts << shownPart;
        }
    }
    return shownParts.join(u' ');
}

void SpeechScript::joinSpeech() {
    std::vector<SpeechPart> joined;
    for (SpeechPart& part : parts) {
        if (part.recording.isEmpty() && !joined.empty() && joined.back().recording.isEmpty()) {
            joined.back().kana += part.kana;
            joined.back().written += part.written;
        } else {
            joined.push_back(std::move(part));
        }
    }
    parts = std::move(joined);
}

SpeechReader::SpeechReader(MecabReader& mecab) : m_mecab(mecab) {}

void SpeechReader::setReadings(std::shared_ptr<const ReadingsList> readings) {
    m_readings = std::move(readings);
}

SpeechScript SpeechReader::read(const QString& text) {
    SpeechScript script;
    const QString normalized = normalizeSpeechText(text);
    QString plain;
    for (qsizetype pos = 0; pos < normalized.size();) {
        qsizetype length = 0;
        const ReadingEntry* entry =
            m_readings ? m_readings->longestAt(normalized, pos, &length) : nullptr;
        if (!entry || length <= 0) {
            plain += normalized[pos++];
            continue;
        }
        readPlain(std::exchange(plain, QString()), script);
        const QString written = normalized.mid(pos, length);
        const QString said = saidAsListed({.written = written, .reading = entry->reading})
                                 .value_or(longVowelsOf(entry->reading));
        if (entry->recording.isEmpty()) {
            addSpeech(script, said, written);
        } else {
            script.parts.push_back({said, entry->recording, written});
        }
        pos += length;
    }
    readPlain(plain, script);
    return script;
}

std::optional<QString> SpeechReader::saidAsListed(const WrittenReading& text) {
    const QString& reading = text.reading;
    SpeechScript heard;
    readPlain(text.written, heard, false);
    QString kana;
    for (const SpeechPart& part : heard.parts) {
        kana += part.kana;
    }
    return soundOf(kana) == soundOf(reading) ? std::optional(kana) : std::nullopt;
}

void SpeechReader::sayRunsAsWritten(const QString& text, const std::vector<TextRun>& runs,
                                    std::vector<Morpheme>& words, bool byTheList) {
    const std::vector<qsizetype> starts = wordStarts(text, words);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        size_t first = words.size();
        size_t last = 0;
        for (size_t i = 0; i < words.size(); ++i) {
            if (starts[i] >= run->start && starts[i] + words[i].surface.size() <= run->end) {
                first = std::min(first, i);
                last = i;
            }
        }
        if (first > last) {
            continue;
        }
        Morpheme joined(QString(), QString(), words[first].spaceBefore);
        joined.partOfSpeech = QStringLiteral("名詞");
        for (size_t i = first; i <= last; ++i) {
            joined.surface += words[i].surface;
            joined.spoken += longVowelsOf(words[i].surface);
        }
        const ReadingEntry* entry =
            byTheList && m_readings && joined.surface.size() == run->end - run->start
                ? m_readings->withReading(joined.surface)
                : nullptr;
        if (entry) {
            joined.spoken = saidAsListed({.written = normalizeSpeechText(entry->written),
                                          .reading = joined.surface})
                                .value_or(joined.spoken);
        }
        words.erase(words.begin() + qsizetype(first) + 1, words.begin() + qsizetype(last) + 1);
        words[first] = std::move(joined);
    }
}

void SpeechReader::readPlain(const QString& text, SpeechScript& script, bool byTheList) {
    QString said = withCommonKanji(withoutQualifiers(text));
    for (qsizetype i = 1; i < said.size(); ++i) {
        if (isDash(said[i]) && isKatakana(said[i - 1])) {
            said[i] = u'ー';
        }
    }
    QString kana;
    if (!said.isEmpty()) {
        // The text goes to MeCab in one piece, so the words beside katakana are read in their
        // context (スケート場 ジョー, not 場 alone バ). Where a word of the dictionary joins
        // katakana to what stands beside it and says the katakana otherwise, the text is read
        // again with the katakana's ends as word boundaries.
        const std::vector<TextRun> runs = katakanaRuns(said);
        QString parsed = said;
        std::vector<Morpheme> words = morphemesOf(parsed, {});
        std::vector<qsizetype> ends = runEndsCrossed(parsed, runs, words);
        const std::vector<qsizetype> whole = wholeWordsCut(parsed, words);
        ends.insert(ends.end(), whole.begin(), whole.end());
        if (!ends.empty()) {
            parsed = said;
            words = morphemesOf(parsed, ends);
        }
        sayRunsAsWritten(parsed, runs, words, byTheList);
        readWords(words, kana, script);
    }
    addSpeech(script, kana, said);
}

// A ヶ that no word of the dictionary holds links two parts of a place name (梅ヶ島): read as
// the particle が, it lets the dictionary read the part after it as a word of its own (シマ)
// rather than as a kanji alone (トー). The text with each such ヶ as が, or empty when none is.
QString withGaForLoneKe(const QString& text, const std::vector<Morpheme>& words) {
    QString changed;
    qsizetype at = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        at = text.indexOf(words[i].surface, at);
        if (at < 0) {
            return {};
        }
        const QString& surface = words[i].surface;
        const bool ke = surface == u"ヶ" || surface == u"ヵ" || surface == u"ケ";
        if (ke && i > 0 && i + 1 < words.size() && !words[i - 1].surface.isEmpty() &&
            !words[i + 1].surface.isEmpty() && isKanji(words[i - 1].surface.back()) &&
            isKanji(words[i + 1].surface.front())) {
            if (changed.isEmpty()) {
                changed = text;
            }
            changed[at] = u'が';
        }
        at += surface.size();
    }
    return changed;
}

std::vector<Morpheme> SpeechReader::morphemesOf(QString& text,
                                                const std::vector<qsizetype>& boundaries) {
    std::vector<Morpheme> words = m_mecab.morphemes(text, boundaries);
    if (QString withGa = withGaForLoneKe(text, words); !withGa.isEmpty()) {
        text = std::move(withGa);
        words = m_mecab.morphemes(text, boundaries);
    }
    return words;
}

void SpeechReader::readWords(std::vector<Morpheme>& words, QString& kana, SpeechScript& script) {
    applyStopNameRules(words);
    QStringList unread;
    kana += readingOf(
        words, [this](const QString& kanji) { return m_mecab.kanjiReading(kanji); }, &unread);
    for (const Morpheme& word : words) {
        if (word.fromKanjiList && word.spoken.isEmpty()) {
            addNote(script, {SpeechNote::Kind::KanjiFromList, word.surface,
                             katakanaOf(word.pronunciation)});
        }
    }
    for (const QString& kanji : unread) {
        addNote(script, {SpeechNote::Kind::KanjiUnread, kanji, QString()});
    }
}

} // namespace fareboard
