// Hy3Tool: the commands of hy3tool.
#pragma once

#include "core/platform/WholeFileWrite.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace fareboard::hy3 {

struct GtfsArguments;

enum ExitStatus : int {
    Success = 0,
    BadInput = 1, // a file that cannot be read, converted or written
    BadUsage = 2, // wrong command or arguments; the usage text follows
};

// The commands of hy3tool: encode (CSV to fare data file), decode (fare data file to CSV),
// check (a fare data file, a broadcast data file, a timetable or a readings list) and gtfs (a
// route's files from a GTFS-JP feed). A command that fails writes nothing: outputs are built whole
// in memory and replace a file only once every byte is on the disk (writeWholeFile). A write to
// standard output that fails makes the command fail.
class Hy3Tool {
public:
    // Readers refuse files beyond any real route, so no input can exhaust memory.
    static constexpr qint64 kMaxCsvBytes = qint64{64} * 1024 * 1024;
    // A full route is at most 19.8 MB.
    static constexpr qint64 kMaxHy3Bytes = qint64{32} * 1024 * 1024;

    Hy3Tool(QIODevice& out, QIODevice& err) : Hy3Tool(out, err, m_ownReplacement) {}
    // `replacement` puts the files gtfs writes in place.
    Hy3Tool(QIODevice& out, QIODevice& err, FileReplacement& replacement)
        : m_out(out), m_err(err), m_replacement(replacement) {}

    // Runs one command; args are the words after the program name.
    int run(const QStringList& args);

private:
    int runCommand(const QStringList& args);
    int encode(const QString& in, const QString& out, bool widen);
    int decode(const QString& in, const std::optional<QString>& out);
    int check(const QString& file);
    int checkFareFile(const QString& file);
    int checkBroadcastFile(const QString& file);
    int checkReadingsList(const QString& file);
    int checkTimetable(const QString& file);
    // The warnings on how the announcements say the rows, with the readings list beside them.
    void checkSpeech(const QString& file, const QByteArray& bytes);
    int badUsage(const QString& reason);
    int gtfs(const QStringList& words);
    int listFeed(const GtfsArguments& arguments);
    int importTrip(const GtfsArguments& arguments);

    std::optional<QByteArray> readInput(const QString& path, qint64 maxBytes);
    bool writeOutput(const QString& path, const QByteArray& bytes);
    // Writes to either stream; the first failure on standard output is kept.
    void write(QIODevice& to, const QByteArray& bytes);
    bool flushOut();
    void say(QIODevice& to, const QString& line);
    void sayAll(QIODevice& to, const QStringList& lines);

    QIODevice& m_out;
    QIODevice& m_err;
    FileReplacement m_ownReplacement;
    FileReplacement& m_replacement;
    int m_outErrno = 0; // why standard output failed, 0 while it has not
};

} // namespace fareboard::hy3
