// BroadcastFile: a broadcast data file's lines split into rows, their problems told.
#include "core/broadcast/BroadcastFile.h"

#include "core/platform/Int16Field.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/platform/ShiftJis.h"

#include <algorithm>
#include <cstdint>

namespace fareboard {

namespace {

constexpr int kFieldsPerLine = 3;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The fields of one line as far as they could be split, with the first splitting fault.
struct SplitLine {
    std::vector<QString> fields; // the first kFieldsPerLine fields only
    int fieldCount = 0;
    std::optional<BroadcastProblem> fault;
};

class LineSplitter {
public:
    explicit LineSplitter(QStringView line) : m_line(line) {}

    SplitLine split() {
        SplitLine result;
        for (;;) {
            skipBlanks();
            ++result.fieldCount;
            QString text = atQuote() ? quotedField(result) : plainField();
            if (result.fieldCount <= kFieldsPerLine) {
                result.fields.push_back(std::move(text));
            }
            if (m_pos >= m_line.size()) {
                return result;
            }
            ++m_pos; // the comma
        }
    }

private:
    bool atQuote() const { return m_pos < m_line.size() && m_line[m_pos] == u'"'; }

    void skipBlanks() {
        while (m_pos < m_line.size() && isBlank(m_line[m_pos])) {
            ++m_pos;
        }
    }

    qsizetype nextComma() const {
        const qsizetype comma = m_line.indexOf(u',', m_pos);
        return comma < 0 ? m_line.size() : comma;
    }

    QString plainField() {
        const qsizetype end = nextComma();
        QString text = m_line.sliced(m_pos, end - m_pos).toString();
        m_pos = end;
        return text;
    }

    QString quotedField(SplitLine& result) {
        QString text;
        ++m_pos; // the opening quote
        for (;;) {
            if (m_pos >= m_line.size()) {
                noteFault(result, BroadcastProblem::Kind::UnclosedQuote);
                return text;
            }
            const QChar c = m_line[m_pos++];
            if (c != u'"') {
                text.append(c);
            } else if (atQuote()) {
                text.append(c); // a doubled quote stands for one
                ++m_pos;
            } else {
                break;
            }
        }
        skipBlanks();
        if (m_pos < m_line.size() && m_line[m_pos] != u',') {
            noteFault(result, BroadcastProblem::Kind::TextAfterQuote);
            m_pos = nextComma();
        }
        return text;
    }

    // Only the three fields a line has are named: a fault in a field beyond them is part of the
    // wrong field count, which the line reports.
    static void noteFault(SplitLine& result, BroadcastProblem::Kind kind) {
        if (!result.fault && result.fieldCount <= kFieldsPerLine) {
            result.fault = BroadcastProblem{0, result.fieldCount, kind, 0};
        }
    }

    QStringView m_line;
    qsizetype m_pos = 0;
};

// Lines split at LF, a CR before the LF dropped; blank lines at the end are no lines.
std::vector<QStringView> splitLines(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0) {
            end = text.size();
        }
        QStringView line = text.sliced(start, end - start);
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        lines.push_back(line);
        start = next;
    }
    while (!lines.empty() && lines.back().isEmpty()) {
        lines.pop_back();
    }
    return lines;
}

AppError tooLarge() {
    return AppError(ErrorNumber::OutOfMemory, QStringLiteral("ファイルが大きすぎます。"));
}

} // namespace

BroadcastFile BroadcastFile::read(const QString& path) {
    try {
        ReadOnlyFile in(path);
        return parse(in.read(kMaxBytes + 1));
    } catch (const AppError& error) {
        BroadcastFile file;
        file.m_error = error;
        return file;
    }
}

BroadcastFile BroadcastFile::parse(const QByteArray& bytes) {
    BroadcastFile file;
    if (bytes.size() > kMaxBytes) {
        file.m_error = tooLarge();
        return file;
    }
    const QString text = sjis::decode(bytes);
    const std::vector<QStringView> lines = splitLines(text);
    file.m_rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        file.parseLine(lines[i], static_cast<int>(i) + 1);
    }
    return file;
}

void BroadcastFile::addProblem(const BroadcastProblem& problem) {
    ++m_problemCount;
    if (m_problems.size() < kMaxProblems) {
        m_problems.push_back(problem);
    }
}

void BroadcastFile::parseLine(QStringView line, int lineNumber) {
    SplitLine split = LineSplitter(line).split();
    if (split.fault) {
        split.fault->line = lineNumber;
        addProblem(*split.fault);
    }
    // With fields missing or too many, the numbers are not where they belong: the count says
    // what is wrong, and the faults of misplaced numbers would only add noise.
    const bool countRight = split.fieldCount == kFieldsPerLine;
    if (!countRight) {
        addProblem({lineNumber, 0, BroadcastProblem::Kind::WrongFieldCount, split.fieldCount});
    }
    BroadcastRow row;
    row.AnnounceText = std::move(split.fields[0]);
    // CP932 has no U+FFFD of its own: the decoder put it for bytes it could not read.
    if (row.AnnounceText.contains(QChar(0xFFFD))) {
        addProblem({lineNumber, 1, BroadcastProblem::Kind::NotCp932, 0});
    }
    int16_t* flags[] = {&row.LinkFlag, &row.SoundFlag};
    for (int field = 2; field <= kFieldsPerLine && field <= split.fieldCount; ++field) {
        const Int16Field number = readInt16Field(split.fields[field - 1]);
        *flags[field - 2] = number.value;
        if (countRight && number.status == Int16Field::Status::NotAnInteger) {
            addProblem({lineNumber, field, BroadcastProblem::Kind::NotAnInteger, 0});
        } else if (countRight && number.status == Int16Field::Status::OutOfRange) {
            addProblem({lineNumber, field, BroadcastProblem::Kind::OutOfRange, 0});
        }
    }
    m_rows.push_back(std::move(row));
}

} // namespace fareboard
