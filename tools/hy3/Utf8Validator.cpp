// Utf8Validator: where bytes stop being UTF-8.
#include "Utf8Validator.h"

#include <cstring>

namespace fareboard::hy3 {

namespace {

constexpr quint64 kHighBits = 0x8080808080808080;

// The end of the run of ASCII bytes at `from`, found eight at a time: a feed is mostly ASCII.
qsizetype asciiRunEnd(QByteArrayView bytes, qsizetype from) {
    quint64 word = 0;
    while (bytes.size() - from >= qsizetype{sizeof word}) {
        std::memcpy(&word, bytes.data() + from, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
        from += qsizetype{sizeof word};
    }
    while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80) {
        ++from;
    }
    return from;
}

// Each lead byte: how many continuation bytes follow and the range of the first of them
// (narrower after E0, ED, F0 and F4, which would otherwise start overlong forms, surrogates
// or code points past U+10FFFF).
struct Lead {
    int continuations;
    unsigned char from;
    unsigned char to;
    unsigned char low;
    unsigned char high;
};

constexpr Lead kLeads[] = {
    {1, 0xC2, 0xDF, 0x80, 0xBF}, {2, 0xE0, 0xE0, 0xA0, 0xBF}, {2, 0xE1, 0xEC, 0x80, 0xBF},
    {2, 0xED, 0xED, 0x80, 0x9F}, {2, 0xEE, 0xEF, 0x80, 0xBF}, {3, 0xF0, 0xF0, 0x90, 0xBF},
    {3, 0xF1, 0xF3, 0x80, 0xBF}, {3, 0xF4, 0xF4, 0x80, 0x8F},
};

} // namespace

bool Utf8Validator::takeLead(unsigned char byte) {
    for (const Lead& lead : kLeads) {
        if (byte >= lead.from && byte <= lead.to) {
            m_continuations = lead.continuations;
            m_low = lead.low;
            m_high = lead.high;
            return true;
        }
    }
    return false;
}

qsizetype Utf8Validator::firstBad(QByteArrayView bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (m_continuations == 0) {
            i = asciiRunEnd(bytes, i);
            if (i == bytes.size()) {
                break;
            }
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (m_continuations > 0) {
            if (byte < m_low || byte > m_high) {
                return i;
            }
            --m_continuations;
            m_low = 0x80;
            m_high = 0xBF;
        } else if (byte >= 0x80 && !takeLead(byte)) {
            return i;
        }
    }
    return -1;
}

} // namespace fareboard::hy3
