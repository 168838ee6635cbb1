// The timetable of a route's trip (NUMBERtt.csv): when the bus arrives at and leaves each stop.
#include "core/trip/Timetable.h"

#include "core/platform/CsvLine.h"
#include "core/platform/ReadOnlyFile.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

constexpr int kFieldsPerLine = 3;
// Field numbers count from 1, as a problem stores them; parseLine subtracts 1 to index the split
// fields.
constexpr int kArrivalField = 2;
constexpr int kDepartureField = 3;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// Left in place, these three bytes would become part of the first line's first field.
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

using Kind = TimetableProblem::Kind;

// What each problem says after the file's label (%1) and its line (%2); %3 and %4 are the
// problem's own.
struct ProblemText {
    Kind kind;
    const char16_t* text;
};
// describe indexes this table by the kind's value, so the entries must keep the enum's order.
// QString::arg fills the lowest-numbered marker still present, which is why texts that start at %3
// work.
constexpr std::array kProblemTexts{
    ProblemText{Kind::NotUtf8, u"UTF-8 ではありません"},
    ProblemText{Kind::WrongFieldCount, u"項目が %3 個あります（停留所,到着,出発 の 3 個です）"},
    ProblemText{Kind::UnclosedQuote, u"引用符「\"」が行の中で閉じていません"},
    ProblemText{Kind::BadTime, u"%3「%4」は時刻ではありません（HH:MM:SS で書いてください）"},
    ProblemText{Kind::DepartsBeforeArrival, u"出発が到着より前です"},
    ProblemText{Kind::EarlierThanBefore, u"時刻が前の行より前に戻っています"},
    ProblemText{Kind::NoTimeAtEnd, u"始発と終着の停留所には時刻が要ります"},
    ProblemText{Kind::NoRows, u"停留所の行がありません"},
    ProblemText{Kind::TooManyRows, u"停留所が %3 あります（運賃データは 301 停留所までです）"},
    ProblemText{Kind::RowCountDiffers, u"停留所が %3 ありますが、運賃データは %4 停留所です"},
    ProblemText{Kind::NameDiffers, u"停留所「%3」は運賃データでは「%4」です"},
};
constexpr const char16_t* kLineText = u"%1: %2 行目: ";
constexpr const char16_t* kFileText = u"%1: ";
constexpr const char16_t* kMoreProblems = u"%1: ほかに %2 か所あります";
constexpr std::array<const char16_t*, 2> kTimeFields{u"到着", u"出発"};

// Compares each entry's position with its kind, then the table's size with the last kind.
// NameDiffers has to stay the last enumerator for the size test to cover them all; a new kind goes
// before it, with its text at the same position.
constexpr bool everyProblemHasItsText() {
    for (size_t i = 0; i < kProblemTexts.size(); ++i) {
        if (kProblemTexts[i].kind != Kind(i)) {
            return false;
        }
    }
    return kProblemTexts.size() == size_t(Kind::NameDiffers) + 1;
}
static_assert(everyProblemHasItsText(), "the texts follow the problems' order, one each");

// Accepts only ASCII 0 to 9, so signs, spaces and full-width digits are refused, and so is an
// empty text.
bool isDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return !text.isEmpty();
}

// The lines of the bytes, a CR before each LF dropped, blank lines at the end left out.
std::vector<QByteArrayView> splitLines(QByteArrayView bytes) {
    // The views point into bytes, which must outlive them. Cutting before decoding is sound
    // because the LF byte never occurs inside a multi-byte UTF-8 character.
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The last line may lack its LF and then runs to the end of the bytes.
        if (end < 0) {
            end = bytes.size();
        }
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    // Only trailing blank lines go. One in the middle stays in the list, so an index plus 1 is
    // still the line number in the file.
    while (!lines.empty() && lines.back().trimmed().isEmpty()) {
        lines.pop_back();
    }
    return lines;
}

std::optional<QString> decodedUtf8(QByteArrayView bytes) {
    // Stateless makes each line complete in itself: a character cut off at its end is an error,
    // not the start of more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString quotedName(const QString& name) {
    // A comma or quote would break the field, and outer spaces are quoted to mark them as part of
    // the name. The name A"B is written as "A""B".
    if (!name.contains(u',') && !name.contains(u'"') && name.trimmed() == name) {
        return name;
    }
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString timeOrEmpty(const std::optional<int>& seconds) {
    return seconds ? Timetable::timeText(*seconds) : QString();
}

} // namespace

std::optional<int> Timetable::parseTime(QStringView text) {
    const QList<QStringView> parts = text.split(u':');
    // The count is tested first because the later tests index the parts. The hour may have one
    // digit, but minutes and seconds need two: "9:05:30" passes and "9:5:30" does not.
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() != 2 || parts[2].size() != 2 ||
        !isDigits(parts[0]) || !isDigits(parts[1]) || !isDigits(parts[2])) {
        return std::nullopt;
    }
    const int hours = parts[0].toInt();
    const int minutes = parts[1].toInt();
    const int seconds = parts[2].toInt();
    if (hours > kMaxHours || minutes >= kSecondsPerMinute || seconds >= kSecondsPerMinute) {
        return std::nullopt;
    }
    // "9:05:30" gives 9 × 3600 + 5 × 60 + 30 = 32730 seconds from midnight.
    return hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}

QString Timetable::timeText(int seconds) {
    const int hours = seconds / kSecondsPerHour;
    // Whole minutes first, then the hours removed: 32730 / 60 = 545, and 545 % 60 = 5, so the text
    // is "09:05:30". A time of one-digit hour is thus written back with two.
    const int minutes = seconds / kSecondsPerMinute % kSecondsPerMinute;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QChar(u'0'))
        .arg(minutes, 2, 10, QChar(u'0'))
        .arg(seconds % kSecondsPerMinute, 2, 10, QChar(u'0'));
}

Timetable Timetable::read(const QString& path) {
    try {
        ReadOnlyFile file(path);
        // One byte beyond the limit is asked for so that parse can tell a file that is too large
        // from one that just fits.
        return parse(file.read(kMaxBytes + 1));
    } catch (const AppError& error) {
        // The AppError is kept in the returned object instead of thrown on, so callers must look
        // at error() before they use the rows.
        Timetable unread;
        unread.m_error = error;
        return unread;
    }
}

Timetable Timetable::parse(const QByteArray& bytes) {
    Timetable table;
    // A fault of the whole file goes into m_error; faults in its lines go into the problem list.
    if (bytes.size() > kMaxBytes) {
        table.m_error =
            AppError(ErrorNumber::OutOfMemory, QStringLiteral("ファイルが大きすぎます。"));
        return table;
    }
    QByteArrayView text(bytes);
    if (text.startsWith(kByteOrderMark)) {
        text = text.sliced(kByteOrderMark.size());
    }
    const std::vector<QByteArrayView> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const std::optional<QString> line = decodedUtf8(lines[i]);
        if (!line) {
            table.addProblem({Kind::NotUtf8, lineNumber});
            // The line yields no row, but reading goes on so that one pass can report the faults
            // of later lines too.
            continue;
        }
        table.parseLine(*line, lineNumber, i == 0);
        // Reading stops at the first row beyond the limit, so the count reported is kMaxRows + 1
        // however long the file is.
        if (table.m_rows.size() > size_t(kMaxRows)) {
            break;
        }
    }
    if (table.m_rows.size() > size_t(kMaxRows)) {
        table.addProblem({Kind::TooManyRows, 0, 0, int(table.m_rows.size())});
        return table;
    }
    // This has to come before checkOrder, which takes the index of the last row.
    if (table.m_rows.empty()) {
        table.addProblem({Kind::NoRows});
        return table;
    }
    table.checkOrder();
    // The order checks come last; the user reads the lines from the top.
    std::stable_sort(
        table.m_problems.begin(), table.m_problems.end(),
        [](const TimetableProblem& a, const TimetableProblem& b) { return a.line < b.line; });
    return table;
}

// A line with the wrong number of fields or an unclosed quote adds no row. A line with a bad time
// still adds one, so the row count stays in step with the stops for the checks that follow.
void Timetable::parseLine(QStringView line, int lineNumber, bool mayBeHeader) {
    const CsvLineFields split = splitCsvLine(line);
    const QStringList& fields = split.fields;
    // A header is optional and is known by its second field: text that is not a time. A first line
    // whose arrival is empty or a valid time is read as a stop.
    if (mayBeHeader && fields.size() >= 2 && !fields[1].isEmpty() && !parseTime(fields[1])) {
        return;
    }
    if (fields.size() != kFieldsPerLine) {
        addProblem({Kind::WrongFieldCount, lineNumber, 0, int(fields.size())});
        return;
    }
    if (split.unclosedQuote) {
        addProblem({Kind::UnclosedQuote, lineNumber});
        return;
    }
    TimetableRow row{fields[0], std::nullopt, std::nullopt};
    bool sound = true;
    for (const int field : {kArrivalField, kDepartureField}) {
        const QString& text = fields[field - 1];
        // An empty field means no time is given, which is no fault here; checkOrder requires one
        // only at the two ends.
        if (text.isEmpty()) {
            continue;
        }
        const std::optional<int> time = parseTime(text);
        if (!time) {
            addProblem({Kind::BadTime, lineNumber, field, 0, text});
            sound = false;
            continue;
        }
        (field == kArrivalField ? row.arrival : row.departure) = time;
    }
    // Skipped when either time failed to parse, since that is already reported. Equal times are
    // allowed: the bus need not wait.
    if (sound && row.arrival && row.departure && *row.departure < *row.arrival) {
        addProblem({Kind::DepartsBeforeArrival, lineNumber, kDepartureField});
    }
    m_rows.push_back(row);
    // m_lines runs parallel to m_rows, so the two must grow together. It is needed because a
    // header or a rejected line makes a row's index differ from its line.
    m_lines.push_back(lineNumber);
}

void Timetable::checkOrder() {
    // Needs at least one row, as size() - 1 would wrap round on an empty list.
    for (const size_t end : {size_t(0), m_rows.size() - 1}) {
        if (!m_rows[end].arrival && !m_rows[end].departure) {
            addProblem({Kind::NoTimeAtEnd, m_lines[end]});
        }
    }
    std::optional<int> last;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TimetableRow& row = m_rows[i];
        // Either time can stand for the row: its arrival is compared with the row before, its
        // departure with the row after, each falling back to the other.
        const std::optional<int> first = row.arrival ? row.arrival : row.departure;
        if (!first) {
            continue;
        }
        if (last && *first < *last) {
            addProblem({Kind::EarlierThanBefore, m_lines[i]});
        }
        // Moves on even after a row that went back, so one slip is reported once: 08:00, 07:00,
        // 07:10 flags only the second row.
        last = row.departure ? row.departure : row.arrival;
    }
}

bool Timetable::matchRoute(const std::vector<QString>& stopNames) {
    // The counter is compared, not the list's size, because the list stops growing at
    // kMaxProblems.
    const int before = m_problemCount;
    if (m_rows.size() != stopNames.size()) {
        addProblem({Kind::RowCountDiffers, 0, 0, int(m_rows.size()), QString(),
                    QString::number(stopNames.size())});
        // With different counts the names would be compared out of step and the index could pass
        // the end of stopNames.
        return false;
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const QString& name = m_rows[i].stopName;
        // An empty name matches whatever stop is in its place; any other must be equal character
        // for character.
        if (!name.isEmpty() && name != stopNames[i]) {
            addProblem({Kind::NameDiffers, m_lines[i], 1, 0, name, stopNames[i]});
        }
    }
    return m_problemCount == before;
}

std::vector<StopTime> Timetable::times() const {
    return isSound() ? spread(m_rows) : std::vector<StopTime>();
}

std::vector<StopTime> Timetable::spread(const std::vector<TimetableRow>& rows) {
    const auto timed = [](const TimetableRow& row) { return row.arrival || row.departure; };
    // Without a time at both ends, the stops before the first or after the last known time would
    // have nothing to be spread between.
    if (rows.empty() || !timed(rows.front()) || !timed(rows.back())) {
        return {};
    }
    std::vector<StopTime> times(rows.size());
    // Row 0 is a valid start because the check above made sure that it has a time.
    size_t known = 0; // the last row with a time
    for (size_t i = 0; i < rows.size(); ++i) {
        const TimetableRow& row = rows[i];
        if (!row.arrival && !row.departure) {
            continue;
        }
        // A row with a single time uses it for both, so arrival and departure are always filled
        // in.
        times[i].arrival = row.arrival ? *row.arrival : *row.departure;
        times[i].departure = row.departure ? *row.departure : *row.arrival;
        // The stops passed without a time since the last one that has one, spread evenly.
        const int from = times[known].departure;
        const int span = times[i].arrival - from;
        // This is 0 for the first row, but the loop below then makes no pass and nothing is
        // divided by it.
        const auto gap = qint64(i - known);
        for (size_t k = known + 1; k < i; ++k) {
            // Multiplying before dividing keeps the rounding from adding up. With a departure at
            // 36000, the next known arrival at 36100 and two stops between, gap is 3 and they get
            // 36033 and 36066. The product is taken in 64 bits so that it cannot overflow.
            const int at = from + int(qint64(span) * qint64(k - known) / gap);
            times[k] = {at, at};
        }
        known = i;
    }
    return times;
}

QByteArray Timetable::write(const std::vector<TimetableRow>& rows) {
    QString text = kHeader + u'\n';
    for (const TimetableRow& row : rows) {
        // A missing time is written as an empty field, so each row keeps its two commas and parse
        // reads it back as no time.
        text += quotedName(row.stopName) + u',' + timeOrEmpty(row.arrival) + u',' +
                timeOrEmpty(row.departure) + u'\n';
    }
    return text.toUtf8();
}

void Timetable::addProblem(TimetableProblem problem) {
    // Counted even when the list is full, so that describeAll can say how many were left out. The
    // ones kept are the first found.
    ++m_problemCount;
    if (m_problems.size() < size_t(kMaxProblems)) {
        m_problems.push_back(std::move(problem));
    }
}

QString Timetable::describe(const TimetableProblem& problem, const QString& label) {
    const QString where =
        problem.line > 0 ? QString::fromUtf16(kLineText).arg(label, QString::number(problem.line))
                         : QString::fromUtf16(kFileText).arg(label);
    // The index is within the table because the static_assert above ties the texts to the kinds.
    QString what = QString::fromUtf16(kProblemTexts[size_t(problem.kind)].text);
    switch (problem.kind) {
    case Kind::WrongFieldCount:
    case Kind::TooManyRows:
        what = what.arg(problem.count);
        break;
    case Kind::RowCountDiffers:
        what = what.arg(QString::number(problem.count), problem.expected);
        break;
    case Kind::BadTime:
        // The text comes from the file and may contain a percent sign and digits; passing it
        // together with the field's name keeps it from being taken for a marker.
        what = what.arg(QString::fromUtf16(kTimeFields[problem.field == kArrivalField ? 0 : 1]),
                        problem.text);
        break;
    case Kind::NameDiffers:
        what = what.arg(problem.text, problem.expected);
        break;
    default:
        break;
    }
    return where + what;
}

QStringList Timetable::describeAll(const QString& label) const {
    QStringList lines;
    for (const TimetableProblem& problem : m_problems) {
        lines.append(describe(problem, label));
    }
    // The difference is what addProblem counted but did not store, so the last line gives the
    // number of problems not listed.
    if (m_problemCount > int(m_problems.size())) {
        lines.append(QString::fromUtf16(kMoreProblems)
                         .arg(label, QString::number(m_problemCount - int(m_problems.size()))));
    }
    return lines;
}

} // namespace fareboard
