// Writes the CP932 decoding table that the Shift_JIS decoder looks characters up in, made at
// build time from the C library's own "CP932" converter, so the table and the encoder agree.
#include "core/platform/ShiftJis.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <iconv.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr unsigned kNone = 0xFFFF; // no character: the decoder puts U+FFFD

// The one UTF-16 unit the bytes decode to, or kNone when CP932 has no such character.
unsigned decodeOne(iconv_t cd, const unsigned char* bytes, size_t count) {
    char in[2] = {char(bytes[0]), count > 1 ? char(bytes[1]) : '\0'};
    char16_t out[4] = {};
    char* inAt = in;
    size_t inLeft = count;
    char* outAt = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
    const size_t units = (sizeof out - outLeft) / sizeof(char16_t);
    if (done == size_t(-1) || inLeft != 0 || units != 1) {
        return kNone;
    }
    return out[0];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
#else
    iconv_t cd = iconv_open("UTF-16BE", "CP932");
#endif
    if (cd == reinterpret_cast<iconv_t>(-1)) { // NOLINT(performance-no-int-to-ptr)
        std::perror("iconv_open CP932");
        return 1;
    }
    const auto entry = [](unsigned unit) {
        return QStringLiteral("0x%1,").arg(unit, 4, 16, QLatin1Char('0'));
    };
    QString text = QStringLiteral("// Made at build time by Cp932TableMaker: do not edit.\n"
                                  "inline constexpr uint16_t kCp932Single[256] = {\n");
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        text += entry(fareboard::sjis::isLeadByte(b) ? kNone : decodeOne(cd, &byte, 1));
        text += b % 16 == 15 ? u'\n' : u' ';
    }
    // Rows by lead byte (0x81 ... 0x9F, then 0xE0 ... 0xFC), columns by trail byte 0x40 ... 0xFC.
    text += QStringLiteral("};\ninline constexpr uint16_t kCp932Double[60][189] = {\n");
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!fareboard::sjis::isLeadByte(lead)) {
            continue;
        }
        text += u'{';
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)};
            text += entry(trail == 0x7F ? kNone : decodeOne(cd, pair, 2));
            text += (trail - 0x40) % 12 == 11 ? u'\n' : u' ';
        }
        text += QStringLiteral("},\n");
    }
    text += QStringLiteral("};\n");
    iconv_close(cd);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = text.toLatin1();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
