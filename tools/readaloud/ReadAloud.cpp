// ReadAloud: texts and broadcast files read, said or written as WAVE files.
#include "ReadAloud.h"

#include "ReadAloudMessages.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"
#include "core/sound/GstAudio.h"
#include "core/sound/WaveFile.h"
#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace fareboard::readaloud {

namespace T = ReadAloudTexts;

namespace {

// Recorded words are checked at the synthesiser's rate, as the announcements decode them.
constexpr int kCheckRate = 22050;

// What the command line asked for. wav is a flag of its own, so the mode does not depend on what
// wavFile and wavText hold. With neither wav nor broadcast set, the lines come from standard
// input.
struct Arguments {
    QString readings;
    QString broadcast;
    QString wavFile;
    QString wavText;
    bool wav = false;
};

// Returns nullopt for wrong arguments, which run() answers with the usage. An option takes the
// arguments after it as they are, so a text after --wav may begin with a dash. An option with too
// few values falls through to the last branch, as do a second --wav and a second file. A repeated
// --readings is accepted, and the last one counts.
std::optional<Arguments> parseArguments(const QStringList& arguments) {
    Arguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--readings" && i + 1 < arguments.size()) {
            parsed.readings = arguments[++i];
        } else if (argument == u"--wav" && i + 2 < arguments.size() && !parsed.wav) {
            parsed.wav = true;
            parsed.wavFile = arguments[++i];
            parsed.wavText = arguments[++i];
        } else if (!argument.startsWith(u'-') && parsed.broadcast.isEmpty()) {
            parsed.broadcast = argument;
        } else {
            return std::nullopt;
        }
    }
    // Checked after the loop because the file and --wav may come in either order.
    if (parsed.wav && !parsed.broadcast.isEmpty()) {
        return std::nullopt;
    }
    return parsed;
}

// The readings list, with its faulty lines told.
std::shared_ptr<const ReadingsList> readingsList(const QString& path, QTextStream& err) {
    // Null means reading without a list, both when no path was given and when the list cannot be
    // read; the latter is told on err but does not stop the tool. A list with faulty lines is
    // still returned and used.
    if (path.isEmpty()) {
        return nullptr;
    }
    auto list = std::make_shared<const ReadingsList>(ReadingsList::read(path));
    if (list->error()) {
        err << T::kCannotRead.arg(QDir::toNativeSeparators(path), list->error()->description())
            << Qt::endl;
        return nullptr;
    }
    for (const ReadingsProblem& problem : list->problems()) {
        err << T::kListLine.arg(QDir::toNativeSeparators(path))
                   .arg(problem.line)
                   .arg(readingsProblemText(problem.kind))
            << Qt::endl;
    }
    // problems() may hold fewer entries than problemCount() counts. With 25 counted and 20 held,
    // 20 lines are told one by one and the last message says 5 more.
    if (const int more = list->problemCount() - int(list->problems().size()); more > 0) {
        err << T::kMoreListProblems.arg(QDir::toNativeSeparators(path)).arg(more) << Qt::endl;
    }
    return list;
}

// What the tool reads with: MeCab with the bus words, the readings list, and the recorded
// words decoded by the sound module, which opens with the first of them.
class Reading {
public:
    // The decoder given to m_recordings captures this, so a Reading must stay where it was built:
    // pass it by reference, and do not copy or move it.
    Reading(std::unique_ptr<MecabReader> mecab, const QString& executableFolder, int sampleRate)
        : m_mecab(std::move(mecab)), m_reader(*m_mecab),
          m_recordings(
              [executableFolder, this](const QString& path,
                                       int rate) -> std::optional<std::vector<int16_t>> {
                  // The flag is set before the attempt, so a sound module that fails to open is
                  // not tried again for each recording. From then on the decoder returns nullopt.
                  if (!m_audioTried) {
                      m_audioTried = true;
                      m_audio = GstAudio::open(executableFolder);
                  }
                  return m_audio ? m_audio->decodeSound(path, rate) : std::nullopt;
              },
              sampleRate) {}

    SpeechReader& reader() { return m_reader; }

    // The text's script with its recordings resolved; its notes told, after `where`.
    SpeechScript script(const QString& text, const QString& where, QTextStream& err) {
        SpeechScript script = m_reader.read(text);
        // Recordings are resolved before the notes are told, so a recording that cannot be played
        // can be among them.
        resolveRecordings(script, m_recordings);
        for (const SpeechNote& note : script.notes) {
            // The values go into one arg() call, which fills all the places at once. In a chain of
            // calls, a "%1" inside the text itself would be taken for a place to fill.
            err << (where.isEmpty() ? T::kNoteOfText.arg(text, speechNoteText(note))
                                    : T::kNote.arg(where, text, speechNoteText(note)))
                << Qt::endl;
        }
        return script;
    }

    RecordedWords& recordings() { return m_recordings; }

private:
    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: m_reader refers to *m_mecab, and the decoder in m_recordings uses m_audio and
    // m_audioTried.
    std::unique_ptr<MecabReader> m_mecab;
    SpeechReader m_reader;
    std::optional<GstAudio> m_audio;
    bool m_audioTried = false;
    RecordedWords m_recordings;
};

// Reads until the input ends. A line that is not UTF-8 makes the status 1 but does not stop the
// rest; it gives no line on out, though it still counts in the line numbers.
int readLines(Reading& reading, QIODevice& in, QTextStream& out, QTextStream& err) {
    int status = 0;
    int lineNumber = 0;
    while (!in.atEnd()) {
        QByteArray bytes = in.readLine();
        ++lineNumber;
        // The line feed goes first, then the carriage return before it, so "A\r\n", "A\n" and a
        // last line "A" without an ending all give "A".
        if (bytes.endsWith('\n')) {
            bytes.chop(1);
        }
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        // A decoder keeps its state and its error between calls, so each line gets a new one;
        // otherwise one bad line would condemn those after it.
        QStringDecoder utf8(QStringConverter::Utf8);
        // decode() does its work when its result becomes a QString, so hasError() is only
        // meaningful after this line.
        const QString text = utf8.decode(bytes);
        if (utf8.hasError()) {
            err << T::kNotUtf8.arg(lineNumber) << Qt::endl;
            status = 1;
            continue;
        }
        // script() writes its notes to err before the line itself goes to out, and both streams
        // are flushed at each line, so on a terminal the notes stand above their line.
        const SpeechScript script = reading.script(text, QString::number(lineNumber), err);
        out << text << u'\t' << script.shown() << Qt::endl;
    }
    return status;
}

// A file that cannot be read ends the command at once. One with faulty rows is still read through
// the rows it yields, and the fault is told at the end with status 1. Row numbers start at 1 and
// count the rows that rows() gives.
int readBroadcast(Reading& reading, const QString& path, QTextStream& out, QTextStream& err) {
    const BroadcastFile file = BroadcastFile::read(path);
    if (file.error()) {
        err << T::kCannotRead.arg(QDir::toNativeSeparators(path), file.error()->description())
            << Qt::endl;
        return 1;
    }
    const QString name = QFileInfo(path).fileName();
    int row = 0;
    for (const BroadcastRow& line : file.rows()) {
        ++row;
        const SpeechScript script =
            reading.script(line.AnnounceText, name + u' ' + QString::number(row), err);
        out << line.AnnounceText << u'\t' << script.shown() << Qt::endl;
    }
    if (!file.isSound()) {
        err << T::kFaultyBroadcast.arg(QDir::toNativeSeparators(path)) << Qt::endl;
        return 1;
    }
    return 0;
}

// Says one text into a WAVE file. The recordings were decoded at synthesizer.sampleRate(), the
// rate run() gave to Reading, and the file is written with that same rate, so spoken and recorded
// parts fit together.
int writeWave(Reading& reading, EspeakSynthesizer& synthesizer, const Arguments& arguments,
              const ReadAloudSetup& setup, QTextStream& err) {
    const SpeechScript script = reading.script(arguments.wavText, QString(), err);
    const VoiceSettings voice =
        synthesizer.effective(VoiceSettings::load(*VoiceSettings::store(setup.voiceFile)));
    const auto samples = scriptSamples(script, synthesizer, reading.recordings(), voice);
    if (!samples) {
        err << T::kSynthesisFailed << Qt::endl;
        return 1;
    }
    try {
        writeWholeFile(arguments.wavFile, waveFileBytes(*samples, synthesizer.sampleRate()));
    } catch (const AppError& error) {
        err << T::kCannotWrite.arg(QDir::toNativeSeparators(arguments.wavFile), error.description())
            << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace

ReadAloudSetup ReadAloudSetup::forThisProgram() {
    const QString folder = QCoreApplication::applicationDirPath();
    // The values are matched to the fields by position. All five are QStrings, so reordering the
    // fields of ReadAloudSetup would shift them without a compile error.
    return {systemDictionaryFolder(), busWordsDictionary(folder), QString(), folder, QString()};
}

int run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err,
        const ReadAloudSetup& setup) {
    const std::optional<Arguments> parsed = parseArguments(arguments);
    if (!parsed) {
        err << T::kUsage << Qt::endl;
        return 2;
    }
    std::unique_ptr<MecabReader> mecab = MecabReader::open(setup.dictionary, setup.userDictionary);
    if (!mecab) {
        err << T::kNoDictionary.arg(QDir::toNativeSeparators(setup.dictionary)) << Qt::endl;
        return 1;
    }
    // Recorded words decode at the synthesiser's rate; a check without audio needs only to know
    // that they decode.
    std::unique_ptr<EspeakSynthesizer> synthesizer;
    // Only --wav needs a voice, so texts and broadcast files can be checked where espeak-ng's
    // Japanese voice cannot be opened.
    if (parsed->wav) {
        synthesizer = EspeakSynthesizer::open(setup.espeakData);
        if (!synthesizer) {
            err << T::kNoVoice << Qt::endl;
            return 1;
        }
    }
    Reading reading(std::move(mecab), setup.executableFolder,
                    synthesizer ? synthesizer->sampleRate() : kCheckRate);
    QString listPath = parsed->readings;
    // A list named with --readings comes first. Otherwise a broadcast file uses the list in its
    // own folder: for "routes/12tp.csv" that is kReadingsFile in "routes". Standard input and
    // --wav have no list of their own.
    if (listPath.isEmpty() && !parsed->broadcast.isEmpty()) {
        listPath = QFileInfo(parsed->broadcast).dir().filePath(kReadingsFile);
    }
    // Only a list the user named must exist; the path derived from the broadcast file is passed on
    // without this check.
    if (!parsed->readings.isEmpty() && !QFileInfo(parsed->readings).isFile()) {
        err << T::kCannotRead.arg(QDir::toNativeSeparators(parsed->readings),
                                  errorDescription(ErrorNumber::FileNotFound))
            << Qt::endl;
        return 1;
    }
    // Set before any of the three commands runs, as each reads its texts through this reader.
    reading.reader().setReadings(readingsList(listPath, err));
    if (parsed->wav) {
        // The synthesizer is not null here: with wav set, run() has already returned if it could
        // not be opened.
        return writeWave(reading, *synthesizer, *parsed, setup, err);
    }
    if (!parsed->broadcast.isEmpty()) {
        return readBroadcast(reading, parsed->broadcast, out, err);
    }
    return readLines(reading, in, out, err);
}

} // namespace fareboard::readaloud
