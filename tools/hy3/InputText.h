#pragma once

#include <QByteArray>
#include <QString>

namespace fareboard::hy3 {

// The text of a file that a user saved from a spreadsheet: valid UTF-8 (a leading byte-order
// mark dropped) is read as UTF-8, anything else as Shift_JIS (CP932).
struct InputText {
    QString text;
    bool shiftJis = false;

    static InputText decode(const QByteArray& bytes);

    // A U+FFFD in a Shift_JIS text stands for bytes that are not CP932 either: CP932 has no
    // such character of its own.
    bool isUnreadable(const QString& part) const {
        return shiftJis && part.contains(QChar(0xFFFD));
    }
};

} // namespace fareboard::hy3
