// ReadingsList: the readings list read, its faulty lines told, and its words applied to a text.
#include "core/speech/ReadingsList.h"

#include "core/platform/CsvLine.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/platform/ShiftJis.h"
#include "core/speech/MorphemeReading.h"
#include "core/speech/SpeechText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace fareboard {

namespace {

// Reads a CSV list of written forms, their kana readings and optional recordings, and looks words
// up in it. read loads the file and hands its bytes to parse, which decodes them, has parseLine
// check and add each line, and calls index at the end. Entries and their normalised keys sit at
// the same places in two vectors, and the lookup tables hold those places. find works as soon as
// an entry is added, while longestAt and withReading need index first. fileBytes and withAdded go
// the other way, from entries to bytes.
const QString kHeaderWritten = QStringLiteral("表記");
const QString kHeaderLine = QStringLiteral("表記,よみ,音声");
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

QStringView trimmed(QStringView text) {
    // The result is a view into the caller's text, which must outlive it.
    while (!text.isEmpty() && isBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// The fields of one line, each without the blanks around it, even inside quotes. None when a
// quote does not close.
std::optional<std::vector<QString>> splitFields(QStringView line) {
    const CsvLineFields split = splitCsvLine(line);
    if (split.unclosedQuote) {
        return std::nullopt;
    }
    std::vector<QString> fields;
    fields.reserve(size_t(split.fields.size()));
    for (const QString& field : split.fields) {
        fields.push_back(trimmed(field).toString());
    }
    return fields;
}

bool isSoundFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Goes by the name alone: the file is not opened, nor need it exist.
    return suffix == u"wav" || suffix == u"mp3";
}

// The text of the file: UTF-8 when all of it is, else Shift_JIS.
QString decodeList(const QByteArray& bytes, bool& shiftJis) {
    const QByteArrayView body =
        bytes.startsWith(kUtf8Bom) ? QByteArrayView(bytes).sliced(kUtf8Bom.size()) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    shiftJis = utf8.hasError();
    // A single invalid sequence turns the whole file to Shift_JIS, not just its line. Plain ASCII
    // has no error and counts as UTF-8.
    return shiftJis ? sjis::decode(bytes) : text;
}

QString csvField(const QString& text) {
    // Quotes are added only where needed, and inner ones doubled: a"b is written as "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && trimmed(text).size() == text.size()) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString entryLine(const ReadingEntry& entry) {
    QString line = csvField(entry.written) + u',' + csvField(entry.reading);
    if (!entry.recording.isEmpty()) {
        line += u',' + csvField(entry.recording);
    }
    return line;
}

} // namespace

QString readingsProblemText(ReadingsProblem::Kind kind) {
    using Kind = ReadingsProblem::Kind;
    // The messages must agree with parseLine: the kinds said to drop the line return there at
    // once, while NotASoundFile still adds the entry without its recording.
    switch (kind) {
    case Kind::WrongFieldCount:
        return QStringLiteral(
            "列が「表記,よみ」か「表記,よみ,音声」ではありません（この行は使いません）");
    case Kind::EmptyWritten:
        return QStringLiteral("表記がありません（この行は使いません）");
    case Kind::WrittenTooLong:
        return QStringLiteral("表記が %1 文字を超えています（この行は使いません）")
            .arg(ReadingsList::kMaxWrittenLength);
    case Kind::NotKana:
        return QStringLiteral(
            "よみがかな（カタカナ・ひらがな）ではありません（この行は使いません）");
    case Kind::UnclosedQuote:
        return QStringLiteral("引用符 \" が閉じていません（この行は使いません）");
    case Kind::NotReadable:
        return QStringLiteral("UTF-8 でも Shift_JIS でもない文字があります（この行は使いません）");
    case Kind::Duplicate:
        return QStringLiteral("同じ表記が前の行にあります（前の行を使います）");
    case Kind::NotASoundFile:
        return QStringLiteral("音声が WAV でも MP3 でもありません（よみだけを使います）");
    }
    return {};
}

std::optional<QString> listReading(const QString& reading) {
    // Half-width kana, hiragana and the full-width space are brought to one form first, so ｺｳｴﾝ
    // and こうえん are both stored as コウエン.
    const QString kana = katakanaOf(reading.normalized(QString::NormalizationForm_KC));
    bool any = false;
    for (const QChar c : kana) {
        const bool katakana = c >= u'ァ' && c <= u'ヺ';
        if (katakana) {
            // Marks and blanks alone are no reading: at least one kana is required, which also
            // rejects an empty cell.
            any = true;
        } else if (c != u'ー' && c != u'・' && c != u' ' && c != u'、') {
            return std::nullopt;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    return kana;
}

ReadingsList ReadingsList::read(const QString& path) {
    ReadingsList list;
    // A file that does not exist gives an empty list without an error.
    if (!QFileInfo::exists(path)) {
        list.m_path = path;
        return list;
    }
    try {
        ReadOnlyFile in(path);
        // One byte more than allowed is asked for, so that a file of exactly kMaxBytes passes and
        // a longer one is noticed without reading it all.
        const QByteArray bytes = in.read(kMaxBytes + 1);
        if (bytes.size() > kMaxBytes) {
            list.m_error =
                AppError(ErrorNumber::OutOfMemory, QStringLiteral("ファイルが大きすぎます。"));
        } else {
            list = parse(bytes, QFileInfo(path).absolutePath());
        }
    } catch (const AppError& error) {
        list.m_error = error;
    }
    // Set last because parse's result replaces the whole list; a list with an error gets its path
    // here too.
    list.m_path = path;
    return list;
}

ReadingsList ReadingsList::parse(const QByteArray& bytes, const QString& folder) {
    ReadingsList list;
    const QString text = decodeList(bytes, list.m_shiftJis);
    const QStringView all(text);
    int lineNumber = 0;
    bool first = true;
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        QStringView line = all.sliced(start, (end < 0 ? all.size() : end) - start);
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        // Moved on before any continue, or a blank line would be read forever.
        start = next;
        // Blank and comment lines are counted too, so the numbers match those an editor shows.
        ++lineNumber;
        const QStringView content = trimmed(line);
        if (content.isEmpty() || content.startsWith(u'#')) {
            continue;
        }
        // Only the first line with content can be the header, so comments may stand above it. 表記
        // must be followed by a comma, with blanks allowed between: a word that merely begins with
        // 表記 is an entry.
        const bool header = first && content.startsWith(kHeaderWritten) &&
                            trimmed(content.sliced(kHeaderWritten.size())).startsWith(u',');
        first = false;
        if (!header) {
            list.parseLine(line, lineNumber, folder);
        }
    }
    list.index();
    return list;
}

void ReadingsList::addProblem(int line, ReadingsProblem::Kind kind) {
    // The count goes on after the stored problems reach kMaxProblems, so it can exceed their
    // number.
    ++m_problemCount;
    if (m_problems.size() < size_t(kMaxProblems)) {
        m_problems.push_back({line, kind});
    }
}

void ReadingsList::parseLine(QStringView line, int lineNumber, const QString& folder) {
    using Kind = ReadingsProblem::Kind;
    // Checked only for Shift_JIS: a file accepted as UTF-8 decoded without error, so this
    // character there was really written in it.
    if (m_shiftJis && line.contains(QChar(0xFFFD))) {
        addProblem(lineNumber, Kind::NotReadable);
        return;
    }
    const std::optional<std::vector<QString>> fields = splitFields(line);
    if (!fields) {
        addProblem(lineNumber, Kind::UnclosedQuote);
        return;
    }
    // A spreadsheet saves empty trailing cells as commas: they are no fields.
    std::vector<QString> cells = *fields;
    // Two cells are always left, so a line such as 駅,, is reported for its empty reading and not
    // for its field count.
    while (cells.size() > 2 && cells.back().isEmpty()) {
        cells.pop_back();
    }
    if (cells.size() < 2 || cells.size() > 3) {
        addProblem(lineNumber, Kind::WrongFieldCount);
        return;
    }
    ReadingEntry entry;
    entry.written = cells[0];
    entry.line = lineNumber;
    if (entry.written.isEmpty()) {
        addProblem(lineNumber, Kind::EmptyWritten);
        return;
    }
    if (entry.written.size() > kMaxWrittenLength) {
        addProblem(lineNumber, Kind::WrittenTooLong);
        return;
    }
    const std::optional<QString> reading = listReading(cells[1]);
    if (!reading) {
        addProblem(lineNumber, Kind::NotKana);
        return;
    }
    entry.reading = *reading;
    // Comes after the reading is checked, so a line with a bad reading does not block a later good
    // one for the same word. The comparison is by normalised form, so different spellings can be
    // duplicates.
    if (find(entry.written)) {
        addProblem(lineNumber, Kind::Duplicate);
        return;
    }
    if (cells.size() == 3 && !cells[2].isEmpty()) {
        if (isSoundFile(cells[2])) {
            // A relative path is taken from the list's own folder; without a folder it stays as
            // written.
            entry.recording = QDir::isAbsolutePath(cells[2]) || folder.isEmpty()
                                  ? cells[2]
                                  : QDir(folder).filePath(cells[2]);
        } else {
            addProblem(lineNumber, Kind::NotASoundFile);
        }
    }
    add(std::move(entry));
}

void ReadingsList::add(ReadingEntry entry) {
    const QString key = normalizeSpeechText(entry.written);
    // The size before the push is the place the entry is about to take. An insert would replace an
    // equal key, so parseLine and withAdded ask find first.
    m_byKey.insert(key, m_entries.size());
    m_keys.push_back(key);
    m_entries.push_back(std::move(entry));
}

void ReadingsList::index() {
    m_byFirst.clear();
    m_byReading.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // A written form that normalises to nothing has no first character and can never match in
        // a text.
        if (!m_keys[i].isEmpty()) {
            m_byFirst[m_keys[i].front()].push_back(i);
        }
        // Of several entries with one reading, the first in the list is kept.
        if (!m_byReading.contains(m_entries[i].reading)) {
            m_byReading.insert(m_entries[i].reading, i);
        }
    }
    for (auto it = m_byFirst.begin(); it != m_byFirst.end(); ++it) {
        // Longest first, so that longestAt can stop at its first match.
        std::stable_sort(it->begin(), it->end(), [this](size_t a, size_t b) {
            return m_keys[a].size() > m_keys[b].size();
        });
    }
}

const ReadingEntry* ReadingsList::longestAt(QStringView text, qsizetype position,
                                            qsizetype* length) const {
    if (position < 0 || position >= text.size()) {
        return nullptr;
    }
    const auto found = m_byFirst.constFind(text[position]);
    if (found == m_byFirst.cend()) {
        return nullptr;
    }
    const QStringView rest = text.sliced(position);
    // The text must be normalised as the keys are, since the comparison is exact. With the keys 大,
    // 大阪 and 大阪駅, the text 大阪城 fails on 大阪駅 and then matches 大阪 with length 2. The length is set
    // only on a match.
    for (const size_t i : *found) {
        if (rest.startsWith(m_keys[i])) {
            if (length) {
                *length = m_keys[i].size();
            }
            return &m_entries[i];
        }
    }
    return nullptr;
}

const ReadingEntry* ReadingsList::find(const QString& written) const {
    const auto found = m_byKey.constFind(normalizeSpeechText(written));
    return found == m_byKey.cend() ? nullptr : &m_entries[*found];
}

const ReadingEntry* ReadingsList::withReading(const QString& reading) const {
    // An exact match, so the reading has to be in the form listReading gives.
    const auto found = m_byReading.constFind(reading);
    return found == m_byReading.cend() ? nullptr : &m_entries[*found];
}

QByteArray ReadingsList::fileBytes(const std::vector<ReadingEntry>& entries) {
    QString text = kHeaderLine + u'\n';
    for (const ReadingEntry& entry : entries) {
        text += entryLine(entry) + u'\n';
    }
    // parse strips this mark again and skips the header line, so the bytes read back as the
    // entries alone.
    return kUtf8Bom.toByteArray() + text.toUtf8();
}

QByteArray ReadingsList::withAdded(const QByteArray& existing,
                                   const std::vector<ReadingEntry>& entries, int* added) {
    if (added) {
        *added = 0;
    }
    if (existing.isEmpty()) {
        if (added) {
            *added = int(entries.size());
        }
        return fileBytes(entries);
    }
    ReadingsList list = parse(existing);
    // One CRLF anywhere decides the line ends of all added lines.
    const bool crlf = existing.contains("\r\n");
    const QByteArray lineEnd = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray lines;
    for (const ReadingEntry& entry : entries) {
        if (list.find(entry.written)) {
            continue;
        }
        const QString line = entryLine(entry);
        QByteArray encoded;
        if (list.m_shiftJis) {
            const std::optional<QByteArray> sjisLine = sjis::encode(line);
            // An entry that Shift_JIS cannot express is left out and not counted, since one line
            // in another encoding would spoil the file.
            if (!sjisLine) {
                continue;
            }
            encoded = *sjisLine;
        } else {
            encoded = line.toUtf8();
        }
        lines += encoded + lineEnd;
        // Lets find see this entry, so a repeat later in the same call is skipped. index is not
        // needed for that.
        list.add(entry);
        if (added) {
            ++*added;
        }
    }
    if (lines.isEmpty()) {
        return existing;
    }
    // The old bytes are kept as they are, comments and faulty lines included. A last line without
    // a line end gets one first, or the first new entry would run into it.
    return existing + (existing.endsWith('\n') ? QByteArray() : lineEnd) + lines;
}

} // namespace fareboard
