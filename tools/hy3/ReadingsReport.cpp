// check's report on a readings list.
#include "ReadingsReport.h"

#include "Hy3Messages.h"
#include "core/speech/MecabReader.h"
#include "core/speech/ReadingsList.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechText.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace fareboard::hy3 {

// Turns a parsed readings list, and the script the speech reader makes of each broadcast row, into
// finished message lines for the caller to show. ReadingsReport::of looks at the list alone, while
// speechWarnings works from the rows and takes the list as an option. Neither prints: each gathers
// what it finds and returns it.
ReadingsReport ReadingsReport::of(const QByteArray& bytes, const QString& path) {
    const ReadingsList list = ReadingsList::parse(bytes, QFileInfo(path).absolutePath());
    ReadingsReport report;
    for (const ReadingsProblem& problem : list.problems()) {
        report.problems << message(Msg::AtLine, path, problem.line,
                                   readingsProblemText(problem.kind));
    }
    // The list can count more problems than it keeps: with 25 counted and 20 kept, one last line
    // says that 5 more exist.
    if (const int more = list.problemCount() - int(list.problems().size()); more > 0) {
        report.problems << message(Msg::MoreProblems, path, more);
    }
    const auto recorded =
        std::count_if(list.entries().begin(), list.entries().end(),
                      [](const ReadingEntry& e) { return !e.recording.isEmpty(); });
    report.summary = message(Msg::ReadingsSummary, path, list.entries().size(), recorded);
    return report;
}

// Within a row the reader's own notes come first, then the recordings that are not there. A null
// readings leaves the reader without a list.
QStringList speechWarnings(const std::vector<BroadcastRow>& rows, const QString& path,
                           MecabReader& mecab, const ReadingsList* readings) {
    SpeechReader reader(mecab);
    if (readings) {
        reader.setReadings(std::make_shared<const ReadingsList>(*readings));
    }
    QStringList warnings;
    int line = 0;
    for (const BroadcastRow& row : rows) {
        ++line;
        const SpeechScript script = reader.read(row.AnnounceText);
        for (const SpeechNote& note : script.notes) {
            warnings << message(Msg::Warning,
                                message(Msg::AtLine, path, line, speechNoteText(note)));
        }
        for (const SpeechPart& part : script.parts) {
            // isFile is false for a folder as well as for a missing path.
            if (!part.recording.isEmpty() && !QFileInfo(part.recording).isFile()) {
                const SpeechNote missing{SpeechNote::Kind::RecordingUnusable, part.recording,
                                         espeakKana(part.kana)};
                warnings << message(Msg::Warning,
                                    message(Msg::AtLine, path, line, speechNoteText(missing)));
            }
        }
    }
    return warnings;
}

} // namespace fareboard::hy3
