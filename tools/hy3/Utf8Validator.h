// Utf8Validator: where bytes given in pieces stop being UTF-8.
#pragma once

#include <QByteArrayView>

namespace fareboard::hy3 {

// Finds where bytes stop being UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF), across pieces that may cut a character anywhere. A decoder's replacement
// character cannot tell a bad byte from a real U+FFFD in the text; this can.
class Utf8Validator {
public:
    // The offset in `bytes` of the first byte that cannot continue the text so far, or -1.
    qsizetype firstBad(QByteArrayView bytes);
    // Whether the bytes so far end inside a character (at the end of a file, a cut one).
    bool insideCharacter() const { return m_continuations > 0; }

private:
    bool takeLead(unsigned char byte);

    int m_continuations = 0;    // bytes the character being read still needs
    unsigned char m_low = 0x80; // the range the next of them must be in
    unsigned char m_high = 0xBF;
};

} // namespace fareboard::hy3
