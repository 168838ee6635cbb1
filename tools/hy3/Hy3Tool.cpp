// Hy3Tool: the commands encode, decode and check.
#include "Hy3Tool.h"

#include "BroadcastReport.h"
#include "FareCsv.h"
#include "Hy3File.h"
#include "Hy3Messages.h"
#include "ReadingsReport.h"
#include "SplitNames.h"
#include "WideText.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/fares/FareFileFormat.h"
#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/platform/WholeFileWrite.h"
#include "core/speech/MecabReader.h"
#include "core/speech/ReadingsList.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/trip/Timetable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

namespace fareboard::hy3 {

namespace {

// Carries out one command line and gives its exit status. The words are checked against a table of
// commands before one is run; each command then reads its whole input under a size limit, has it
// judged, and writes only when no problem was found. Failures to read or write become a message
// and a status, not an exception. All text goes through write(), which remembers the first failure
// of standard output, and run() looks at that last, so a command need not check its own printing.
constexpr qint64 kMiB = qint64{1024} * 1024;

// The commands and how many file names each takes.
struct Command {
    QStringView name;
    qsizetype fewestFiles;
    // For gtfs, options and their values count as well: a full import with every option has 12
    // words.
    qsizetype mostFiles;
};
constexpr std::array kCommands{
    Command{u"encode", 2, 2}, Command{u"decode", 1, 2}, Command{u"check", 1, 1},
    Command{u"gtfs", 2, 16}, // its own words say the rest
};

bool isHelp(const QString& word) {
    return word == u"-h" || word == u"--help" || word == u"help";
}

} // namespace

int Hy3Tool::run(const QStringList& args) {
    const int status = runCommand(args);
    // What was said on standard output has to have reached it: a full disk or a closed stream
    // behind it is a failure like any other, not a silent success.
    errno = 0;
    // Skipped when a write has already failed, so the first cause is the one told. A flush that
    // fails without setting errno counts as EIO.
    if (m_outErrno == 0 && !flushOut()) {
        m_outErrno = errno != 0 ? errno : EIO;
    }
    if (m_outErrno == 0) {
        return status;
    }
    say(m_err, m_outErrno == EBADF ? text(Msg::OutputClosed)
                                   : message(Msg::CannotWriteOutput,
                                             AppError::fromErrno(m_outErrno).description()));
    // Lost output turns a success into a failure, but a command that had already failed keeps its
    // own status.
    return status == Success ? BadInput : status;
}

int Hy3Tool::runCommand(const QStringList& words) {
    // encode's one option may stand anywhere after the command.
    QStringList args = words;
    // Every --widen is taken out, so the count of files below sees file names only. With another
    // command the word stays and counts as a file.
    const bool widen =
        !args.isEmpty() && args[0] == u"encode" && args.removeAll(QStringLiteral("--widen")) > 0;
    // Help that was asked for is a success on standard output; no words at all bring the same text
    // on the error stream, as a usage error.
    if (args.size() == 1 && isHelp(args[0])) {
        say(m_out, text(Msg::Usage));
        return Success;
    }
    if (args.isEmpty()) {
        say(m_err, text(Msg::Usage));
        return BadUsage;
    }
    const QString& command = args[0];
    const auto known = std::find_if(kCommands.begin(), kCommands.end(),
                                    [&](const Command& c) { return c.name == command; });
    if (known == kCommands.end()) {
        return badUsage(message(Msg::UnknownCommand, command));
    }
    const qsizetype files = args.size() - 1;
    // This count is what lets the branches below index args[1], and encode args[2], without a
    // further test.
    if (files < known->fewestFiles || files > known->mostFiles) {
        return badUsage(message(Msg::WrongArguments, command));
    }
    if (command == u"encode") {
        return encode(args[1], args[2], widen);
    }
    if (command == u"decode") {
        return decode(args[1], files == 2 ? std::optional(args[2]) : std::nullopt);
    }
    if (command == u"gtfs") {
        return gtfs(args.mid(1));
    }
    // Only check is left here. A command added to kCommands without a branch above would also end
    // up here.
    return check(args[1]);
}

int Hy3Tool::badUsage(const QString& reason) {
    say(m_err, reason);
    say(m_err, text(Msg::Usage));
    return BadUsage;
}

// The command line's IN and OUT, which its one caller passes as they stand.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
int Hy3Tool::encode(const QString& in, const QString& out, bool widen) {
    std::optional<QByteArray> bytes = readInput(in, kMaxCsvBytes);
    if (!bytes) {
        return BadInput;
    }
    FareCsv csv = FareCsv::read(std::move(*bytes), in);
    if (!csv.problems.isEmpty()) {
        sayAll(m_err, csv.problems);
        return BadInput;
    }
    sayAll(m_err, csv.warnings);
    if (widen) {
        int widened = 0;
        for (FareRow& row : csv.rows) {
            // The hy3:: is needed, as the counter `widened` hides the function of that name.
            QString name = hy3::widened(row.StopName);
            widened += name != row.StopName ? 1 : 0;
            row.StopName = std::move(name);
        }
        if (widened > 0) {
            say(m_err, message(Msg::Note, message(Msg::NamesWidened, in, widened)));
        }
    }
    // Comes after the widening, so the warnings are about the names as they will be written.
    sayAll(m_err, splitNameWarnings(csv.rows, in));
    // The whole file is encoded in memory first, so a failure here leaves the output path
    // untouched.
    const FareFileEncoding encoding = encodeFareFile(csv.rows);
    if (encoding.error) {
        say(m_err, message(Msg::Internal, in, encoding.error->reason));
        return BadInput;
    }
    if (!writeOutput(out, encoding.bytes)) {
        return BadInput;
    }
    say(m_out, message(Msg::Written, out, csv.rows.size()));
    return Success;
}

int Hy3Tool::decode(const QString& in, const std::optional<QString>& out) {
    const std::optional<QByteArray> bytes = readInput(in, kMaxHy3Bytes);
    if (!bytes) {
        return BadInput;
    }
    const Hy3File file = Hy3File::read(*bytes, in);
    if (!file.problems.isEmpty()) {
        sayAll(m_err, file.problems);
        return BadInput;
    }
    sayAll(m_err, file.warnings);
    const QByteArray csv = FareCsv::write(file.rows);
    if (!out) {
        // Standard output gets the CSV and nothing else: the warnings went to the error stream,
        // and no line about a written file follows. A failed write is picked up by run().
        write(m_out, csv);
        return Success;
    }
    if (!writeOutput(*out, csv)) {
        return BadInput;
    }
    say(m_out, message(Msg::Written, *out, file.rows.size()));
    return Success;
}

int Hy3Tool::check(const QString& file) {
    // Only the end of the name decides, in either case of letters, so "12TP.CSV" is taken as
    // broadcast data.
    if (file.endsWith(u"tp.csv", Qt::CaseInsensitive)) {
        return checkBroadcastFile(file);
    }
    if (file.endsWith(Timetable::kFileSuffix, Qt::CaseInsensitive)) {
        return checkTimetable(file);
    }
    if (file.endsWith(kReadingsFile, Qt::CaseInsensitive)) {
        return checkReadingsList(file);
    }
    if (file.endsWith(u".hy3", Qt::CaseInsensitive)) {
        return checkFareFile(file);
    }
    return badUsage(message(Msg::UnknownFileKind, file));
}

int Hy3Tool::checkFareFile(const QString& file) {
    const std::optional<QByteArray> bytes = readInput(file, kMaxHy3Bytes);
    if (!bytes) {
        return BadInput;
    }
    const Hy3File fare = Hy3File::read(*bytes, file);
    // For a check the findings are the result, so they go to standard output, where encode and
    // decode use the error stream.
    sayAll(m_out, fare.problems);
    sayAll(m_out, fare.warnings);
    sayAll(m_out, splitNameWarnings(fare.rows, file));
    // Has to stand before summary(), which needs a first and a last row.
    if (!fare.problems.isEmpty()) {
        return BadInput;
    }
    say(m_out, fare.summary(file));
    return Success;
}

int Hy3Tool::checkBroadcastFile(const QString& file) {
    const std::optional<QByteArray> bytes = readInput(file, BroadcastFile::kMaxBytes);
    if (!bytes) {
        return BadInput;
    }
    const BroadcastReport report = BroadcastReport::of(*bytes, file);
    if (!report.problems.isEmpty()) {
        sayAll(m_out, report.problems);
        return BadInput;
    }
    checkSpeech(file, *bytes);
    say(m_out, report.summary);
    return Success;
}

// A kanji no word reads, or a recording that is not there, leaves the file usable: warnings.
void Hy3Tool::checkSpeech(const QString& file, const QByteArray& bytes) {
    const std::unique_ptr<MecabReader> mecab = MecabReader::open(
        systemDictionaryFolder(), busWordsDictionary(QCoreApplication::applicationDirPath()));
    if (!mecab) {
        say(m_out, message(Msg::SpeechUnchecked, file));
        return;
    }
    // The readings list is looked for beside the checked file, not in the current folder.
    const QString listPath = QFileInfo(file).dir().filePath(kReadingsFile);
    const ReadingsList list = ReadingsList::read(listPath);
    // A list that has an error is left out by passing null.
    sayAll(m_out, speechWarnings(BroadcastFile::parse(bytes).rows(), file, *mecab,
                                 list.error() ? nullptr : &list));
}

int Hy3Tool::checkReadingsList(const QString& file) {
    const std::optional<QByteArray> bytes = readInput(file, ReadingsList::kMaxBytes);
    if (!bytes) {
        return BadInput;
    }
    const ReadingsReport report = ReadingsReport::of(*bytes, file);
    sayAll(m_out, report.problems);
    say(m_out, report.summary);
    return report.problems.isEmpty() ? Success : BadInput;
}

// The timetable alone, then against the route's fare data beside it (NUMBER.hy3) when there is
// one: as many stops, the same names.
int Hy3Tool::checkTimetable(const QString& file) {
    const std::optional<QByteArray> bytes = readInput(file, Timetable::kMaxBytes);
    if (!bytes) {
        return BadInput;
    }
    Timetable timetable = Timetable::parse(*bytes);
    // Cut by length, as check() accepted the ending in either case of letters: both "12tt.csv" and
    // "12TT.CSV" lead to "12.hy3".
    const QString fareFile = file.chopped(Timetable::kFileSuffix.size()) + QStringLiteral(".hy3");
    std::optional<QString> matched;
    if (timetable.isSound() && QFileInfo::exists(fareFile)) {
        const std::optional<QByteArray> fare = readInput(fareFile, kMaxHy3Bytes);
        const Hy3File route = fare ? Hy3File::read(*fare, fareFile) : Hy3File();
        // `fare` is tested first because an unread file leaves an empty Hy3File, which has no
        // problems either. A route that cannot be read is only reported; the timetable is still
        // judged by itself.
        if (!fare || !route.problems.isEmpty()) {
            say(m_out, message(Msg::TimetableRouteUnread, file, fareFile));
        } else {
            std::vector<QString> names;
            for (const FareRow& row : route.rows) {
                names.push_back(row.StopName);
            }
            if (timetable.matchRoute(names)) {
                matched = fareFile;
            }
        }
    }
    // Asked again after matchRoute(), so that faults found in the comparison are reported along
    // with the file's own.
    if (!timetable.isSound()) {
        sayAll(m_out, timetable.describeAll(file));
        return BadInput;
    }
    const std::vector<StopTime> times = timetable.times();
    if (matched) {
        say(m_out, message(Msg::TimetableMatchesRoute, file, *matched));
    }
    say(m_out, message(Msg::TimetableSummary, file, times.size(),
                       Timetable::timeText(times.front().departure),
                       Timetable::timeText(times.back().arrival)));
    return Success;
}

std::optional<QByteArray> Hy3Tool::readInput(const QString& path, qint64 maxBytes) {
    try {
        ReadOnlyFile in(path);
        // One byte more than allowed is asked for: a file of exactly maxBytes passes, and a larger
        // one is noticed without being read whole.
        QByteArray bytes = in.read(maxBytes + 1);
        if (bytes.size() > maxBytes) {
            say(m_err, message(Msg::TooLarge, path, maxBytes / kMiB));
            return std::nullopt;
        }
        return bytes;
    } catch (const AppError& error) {
        say(m_err, message(Msg::CannotRead, path, error.description()));
        return std::nullopt;
    }
}

bool Hy3Tool::writeOutput(const QString& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path, bytes);
        return true;
    } catch (const AppError& error) {
        say(m_err, message(Msg::CannotWrite, path, error.description()));
        return false;
    }
}

void Hy3Tool::write(QIODevice& to, const QByteArray& bytes) {
    errno = 0;
    // A short write counts as a failure too. Only the first failure on standard output is kept;
    // those on the error stream are passed over, as there is nowhere left to tell them.
    if (to.write(bytes) != bytes.size() && &to == &m_out && m_outErrno == 0) {
        m_outErrno = errno != 0 ? errno : EIO;
    }
}

bool Hy3Tool::flushOut() {
    auto* file = qobject_cast<QFileDevice*>(&m_out);
    // A device that is not a file, such as a memory buffer, has nothing to flush here and counts
    // as done.
    return file == nullptr || file->flush();
}

void Hy3Tool::say(QIODevice& to, const QString& line) {
    write(to, line.toUtf8() + '\n');
}

void Hy3Tool::sayAll(QIODevice& to, const QStringList& lines) {
    for (const QString& line : lines) {
        say(to, line);
    }
}

} // namespace fareboard::hy3
