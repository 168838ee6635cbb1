// BoardShowingFile: reading the board's showing leniently, and writing it whole.
#include "core/settings/BoardShowingFile.h"

#include "core/board/BoardZoom.h"
#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/platform/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace fareboard::BoardShowingFile {

namespace {

const QString kFileName = QStringLiteral("board.ini");
const QByteArray kSection = QByteArrayLiteral("[Board]");
const QByteArray kZoom = QByteArrayLiteral("Zoom");
const QByteArray kScreen = QByteArrayLiteral("Screen");
const QByteArray kBackground = QByteArrayLiteral("Background");
const QByteArray kAlwaysOnTop = QByteArrayLiteral("AlwaysOnTop");

// Any other word gives nullopt, which lets readEntry tell an unreadable value from a plain "false"
// and keep the setting it had.
std::optional<bool> readBool(const QByteArray& value) {
    const QByteArray word = value.toLower();
    if (word == "true" || word == "1" || word == "yes" || word == "on") {
        return true;
    }
    if (word == "false" || word == "0" || word == "no" || word == "off") {
        return false;
    }
    return std::nullopt;
}

// "#RRGGBB", as colours are written for people.
std::optional<OleColor> readColour(const QByteArray& value) {
    if (value.size() != 7 || value.at(0) != '#') {
        return std::nullopt;
    }
    bool ok = false;
    // The six digits are read as one hexadecimal number: "#FF8000" gives 0xFF8000, red 255, green
    // 128, blue 0.
    const uint rgb = value.mid(1).toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return fromQColor(QColor::fromRgb(rgb));
}

// The counterpart of readColour: it must write exactly '#' and six digits, or the colour would be
// refused on the next load.
QByteArray colourText(OleColor colour) {
    return toQColor(colour).name(QColor::HexRgb).toUpper().toLatin1();
}

// A screen's name as one line of the file: a name that cannot be one is not kept.
QString keptScreenName(const QString& name) {
    // A line break would split the entry in two, and parse() trims values, so a name with outer
    // spaces would come back as a different one.
    const bool fits = name.size() <= kMaxScreenName && !name.contains(u'\n') &&
                      !name.contains(u'\r') && name.trimmed() == name;
    return fits ? name : QString();
}

// One "key=value" line of the board's section.
void readEntry(BoardShowing& showing, const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    // Skips a line without '=' or with nothing before it. Only the first '=' divides, so
    // "Screen=A=B" names the screen "A=B".
    if (equals <= 0) {
        return;
    }
    const QByteArray key = line.left(equals).trimmed();
    const QByteArray value = line.mid(equals + 1).trimmed();
    if (key.compare(kZoom, Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int zoom = value.toInt(&ok);
        // A value that is no number leaves the zoom as it was, while a number out of range is
        // brought within bounds.
        if (ok) {
            showing.zoom = BoardZoom::bounded(zoom);
        }
    } else if (key.compare(kScreen, Qt::CaseInsensitive) == 0) {
        // Unlike the other keys, an unfit value here clears the name instead of keeping the
        // earlier one.
        showing.screen = keptScreenName(QString::fromUtf8(value));
    } else if (key.compare(kBackground, Qt::CaseInsensitive) == 0) {
        // Falls back to the value held so far, so when a key is repeated the last readable one
        // counts.
        showing.background = readColour(value).value_or(showing.background);
    } else if (key.compare(kAlwaysOnTop, Qt::CaseInsensitive) == 0) {
        showing.alwaysOnTop = readBool(value).value_or(showing.alwaysOnTop);
    }
}

} // namespace

// An empty folder gives an empty path, which load() answers with the default showing.
QString path(const QString& configFolder) {
    return configFolder.isEmpty() ? QString() : QDir(configFolder).filePath(kFileName);
}

// Starts from the defaults and overwrites only what the file states readably, so a damaged or
// partial file still gives a usable showing.
BoardShowing parse(const QByteArray& bytes) {
    BoardShowing showing;
    // Keys before any section count as the board's; another section's keys are not ours.
    bool inBoard = true;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also removes the '\r' of files with Windows line ends.
        const QByteArray line = raw.trimmed();
        // Only a line that begins with '#' is a comment; the '#' of a colour comes after its key
        // and is kept.
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[')) {
            // Set anew at each header, so a second [Board] section further down is read as well.
            inBoard = line.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inBoard) {
            readEntry(showing, line);
        }
    }
    return showing;
}

// Applies the same zoom bounds and name check as reading does, so a value outside them never
// reaches the file.
QByteArray format(const BoardShowing& showing) {
    QByteArray text = kSection + '\n';
    text += kZoom + '=' + QByteArray::number(BoardZoom::bounded(showing.zoom)) + '\n';
    text += kScreen + '=' + keptScreenName(showing.screen).toUtf8() + '\n';
    text += kBackground + '=' + colourText(showing.background) + '\n';
    text += kAlwaysOnTop + '=' + (showing.alwaysOnTop ? "true" : "false") + '\n';
    return text;
}

BoardShowing load(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    try {
        ReadOnlyFile file(path);
        // A file over the limit is refused whole, not cut off, which could leave half an entry to
        // be read as a value.
        if (file.size() > kMaxBytes) {
            return {};
        }
        return parse(file.read(kMaxBytes));
    } catch (const AppError&) {
        // A file that cannot be opened or read counts as having no settings; the caller is not
        // told why.
        return {};
    }
}

// Reports failure by throwing, unlike load(), so the caller has to handle AppError.
void save(const QString& path, const BoardShowing& showing) {
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath creates missing parent folders too, so a first save works before the configuration
    // folder exists.
    if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        throw AppError(ErrorNumber::PathNotFound);
    }
    writeWholeFile(path, format(showing));
}

} // namespace fareboard::BoardShowingFile
