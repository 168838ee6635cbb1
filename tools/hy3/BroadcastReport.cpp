// check's report on a broadcast data file.
#include "BroadcastReport.h"

#include "Hy3Messages.h"
#include "ProblemList.h"
#include "core/broadcast/BroadcastFile.h"

#include <algorithm>
#include <array>

namespace fareboard::hy3 {

namespace {

QString fieldName(int field) {
    constexpr std::array kNames{Msg::FieldAnnounceText, Msg::FieldLinkFlag, Msg::FieldSoundFlag};
    return text(kNames[static_cast<size_t>(std::clamp(field, 1, 3) - 1)]);
}

QString reason(const BroadcastProblem& problem) {
    using Kind = BroadcastProblem::Kind;
    switch (problem.kind) {
    case Kind::WrongFieldCount:
        return message(Msg::FieldCount, problem.fieldCount);
    case Kind::NotAnInteger:
        return message(Msg::FieldNotAnInteger, fieldName(problem.field));
    case Kind::OutOfRange:
        return message(Msg::FieldOutOfRange, fieldName(problem.field));
    case Kind::UnclosedQuote:
        return message(Msg::FieldUnclosedQuote, fieldName(problem.field));
    case Kind::TextAfterQuote:
        return message(Msg::FieldTextAfterQuote, fieldName(problem.field));
    case Kind::NotCp932:
        return message(Msg::FieldNotCp932, fieldName(problem.field));
    }
    return {};
}

// Japanese text in CP932 is, in practice, never valid UTF-8 as well: its two-byte characters
// do not fall into UTF-8's lead and continuation pattern for long. So valid UTF-8 beyond ASCII
// means the file was saved in the wrong code.
bool savedAsUtf8(const QByteArray& bytes) {
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    return !ascii && bytes.isValidUtf8();
}

bool picksSound(const BroadcastRow& row) {
    return row.SoundFlag >= 1 && row.SoundFlag <= 3;
}

} // namespace

BroadcastReport BroadcastReport::of(const QByteArray& bytes, const QString& label) {
    BroadcastReport report;
    // A file saved as UTF-8 reads as nonsense in CP932: say so once, not for every line.
    if (savedAsUtf8(bytes)) {
        report.problems.append(message(Msg::InFile, label, text(Msg::SavedAsUtf8)));
        return report;
    }
    const BroadcastFile file = BroadcastFile::parse(bytes);
    if (file.error()) {
        report.problems.append(message(Msg::CannotRead, label, file.error()->description()));
        return report;
    }
    ProblemList problems(label);
    for (const BroadcastProblem& problem : file.problems()) {
        problems.add(message(Msg::AtLine, label, problem.line, reason(problem)));
    }
    problems.addUnseen(file.problemCount() - static_cast<int>(file.problems().size()));
    if (file.rows().empty()) {
        problems.add(message(Msg::InFile, label, text(Msg::NoLines)));
    }
    report.problems = problems.lines();
    const auto& rows = file.rows();
    const auto linked = std::count_if(rows.begin(), rows.end(),
                                      [](const BroadcastRow& row) { return row.LinkFlag == 1; });
    const auto sounds = std::count_if(rows.begin(), rows.end(), picksSound);
    report.summary = message(Msg::BroadcastSummary, label, rows.size(), linked, sounds);
    return report;
}

} // namespace fareboard::hy3
