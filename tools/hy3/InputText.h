// InputText: a CSV file's text, UTF-8 or Shift_JIS, and the lines that disagree.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace fareboard::hy3 {

// The lines of a file that disagree on its encoding: some are UTF-8 beyond ASCII, others are
// not UTF-8 at all. Each list holds the first kShown line numbers (from 1) of its kind; the
// counts, all of them.
struct MixedLines {
    static constexpr int kShown = 10;
    QList<int> utf8;
    QList<int> other;
    int utf8Count = 0;
    int otherCount = 0;
};

// The text of a file that a user saved from a spreadsheet: valid UTF-8 (a leading byte-order
// mark dropped) is read as UTF-8, anything else as Shift_JIS (CP932). A file whose lines mix
// both is not read: reading it either way would garble some names.
struct InputText {
    QString text;
    bool shiftJis = false;
    std::optional<MixedLines> mixed; // set, with an empty text, when the lines disagree

    static InputText decode(const QByteArray& bytes);

    // A U+FFFD in a Shift_JIS text stands for bytes that are not CP932 either: CP932 has no
    // such character of its own.
    bool isUnreadable(const QString& part) const {
        return shiftJis && part.contains(QChar(0xFFFD));
    }
};

} // namespace fareboard::hy3
