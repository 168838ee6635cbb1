// MecabReader: MeCab with the system dictionary and the bus words.
#pragma once

#include "core/speech/MorphemeReading.h"

#include <QString>

#include <memory>
#include <vector>

namespace MeCab {
class Model;
class Tagger;
class Lattice;
} // namespace MeCab

namespace fareboard {

// MeCab with a system dictionary in UTF-8 (ipadic) and, when it loads, a user dictionary of
// words it would misread. The dictionaries stay open for the reader's lifetime.
class MecabReader {
public:
    ~MecabReader();
    MecabReader(const MecabReader&) = delete;
    MecabReader& operator=(const MecabReader&) = delete;

    // None when the system dictionary does not load. A user dictionary that is missing or does
    // not load is left out: the reader works on the system dictionary alone.
    static std::unique_ptr<MecabReader> open(const QString& dictionaryFolder,
                                             const QString& userDictionary);

    bool hasUserDictionary() const { return m_hasUserDictionary; }

    // The words of a text as MeCab parses it. Each of `boundaries` (places in the text, in
    // UTF-16 units) is made the end of one word and the start of the next.
    std::vector<Morpheme> morphemes(const QString& text,
                                    const std::vector<qsizetype>& boundaries = {});
    // The katakana reading of a text: normalised, parsed, read (see readingOf); an unknown kanji
    // is read by the dictionary's reading of that character alone, or not at all.
    QString reading(const QString& text);
    // The dictionary's reading of one kanji on its own; empty when it has none.
    QString kanjiReading(const QString& kanji);

private:
    MecabReader(MeCab::Model* model, bool hasUserDictionary);

    std::unique_ptr<MeCab::Model> m_model;
    std::unique_ptr<MeCab::Tagger> m_tagger;
    std::unique_ptr<MeCab::Lattice> m_lattice;
    bool m_hasUserDictionary;
};

} // namespace fareboard
