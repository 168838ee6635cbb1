// MecabReader: MeCab opened with its dictionaries, and a text read into words.
#include "core/speech/MecabReader.h"

#include "core/platform/SharedLibrary.h"
#include "core/speech/SpeechText.h"

#include <QFileInfo>

#include <mecab.h>

namespace fareboard {

namespace {

using CreateModel = MeCab::Model*(int, char**);

// MeCab is opened with the first reader, not linked, as espeak-ng is (EspeakFunctions.h). Its
// one entry point is looked up by its C++ name: the function mecab.h declares as
// MeCab::createModel(int, char**); all else is reached through the model's virtual functions.
CreateModel* openMecab() {
    const std::optional<SharedLibrary> library = SharedLibrary::open("libmecab.so.2");
    CreateModel* create = nullptr;
    return library && library->resolve(create, "_ZN5MeCab11createModelEiPPc") ? create : nullptr;
}

MeCab::Model* createModel(CreateModel* create, const QString& dictionaryFolder,
                          const QString& userDictionary) {
    // The resource file is empty so that no user's ~/.mecabrc or /etc/mecabrc can change the
    // dictionaries; the folder is always named.
    QList<QByteArray> args{QByteArrayLiteral("mecab"), QByteArrayLiteral("-r"),
                           QByteArrayLiteral("/dev/null"), QByteArrayLiteral("-d"),
                           QFile::encodeName(dictionaryFolder)};
    if (!userDictionary.isEmpty()) {
        args << QByteArrayLiteral("-u") << QFile::encodeName(userDictionary);
    }
    std::vector<char*> argv;
    for (QByteArray& arg : args) {
        argv.push_back(arg.data());
    }
    return create(int(argv.size()), argv.data());
}

} // namespace

MecabReader::MecabReader(MeCab::Model* model, bool hasUserDictionary)
    : m_model(model), m_tagger(model->createTagger()), m_lattice(model->createLattice()),
      m_hasUserDictionary(hasUserDictionary) {}

MecabReader::~MecabReader() = default;

std::unique_ptr<MecabReader> MecabReader::open(const QString& dictionaryFolder,
                                               const QString& userDictionary) {
    CreateModel* create = dictionaryFolder.isEmpty() ? nullptr : openMecab();
    if (create == nullptr) {
        return nullptr;
    }
    MeCab::Model* model = nullptr;
    bool withUserDictionary = false;
    if (!userDictionary.isEmpty() && QFileInfo(userDictionary).isFile()) {
        model = createModel(create, dictionaryFolder, userDictionary);
        withUserDictionary = model != nullptr;
    }
    if (!model) {
        model = createModel(create, dictionaryFolder, QString());
    }
    if (!model) {
        return nullptr;
    }
    std::unique_ptr<MecabReader> reader(new MecabReader(model, withUserDictionary));
    if (!reader->m_tagger || !reader->m_lattice) {
        return nullptr;
    }
    return reader;
}

std::vector<Morpheme> MecabReader::morphemes(const QString& text,
                                             const std::vector<qsizetype>& boundaries) {
    std::vector<Morpheme> words;
    const QByteArray bytes = text.toUtf8();
    m_lattice->set_sentence(bytes.constData(), size_t(bytes.size()));
    for (const qsizetype boundary : boundaries) {
        const qsizetype at = QStringView(text).left(boundary).toUtf8().size();
        if (at > 0 && at < bytes.size()) {
            m_lattice->set_boundary_constraint(size_t(at), MECAB_TOKEN_BOUNDARY);
        }
    }
    if (!m_tagger->parse(m_lattice.get())) {
        return words;
    }
    for (const MeCab::Node* node = m_lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
            continue;
        }
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const bool spaceBefore = node->rlength > node->length;
        // An unknown word's features are guesses: it reads by its characters.
        words.push_back(node->stat != MECAB_UNK_NODE && node->feature
                            ? morphemeOf(surface, QString::fromUtf8(node->feature), spaceBefore)
                            : Morpheme{surface, QString(), spaceBefore});
    }
    return words;
}

QString MecabReader::kanjiReading(const QString& kanji) {
    const std::vector<Morpheme> words = morphemes(kanji);
    return words.size() == 1 ? words.front().pronunciation : QString();
}

QString MecabReader::reading(const QString& text) {
    return readingOf(morphemes(normalizeSpeechText(text)),
                     [this](const QString& kanji) { return kanjiReading(kanji); });
}

} // namespace fareboard
