/*
 * Makes the remote's token from random words and compares a given token with it.
 */
#include "core/remote/RemoteToken.h"

#include <QRandomGenerator>

#include <array>
#include <cstdint>

namespace fareboard {

namespace {

constexpr size_t kTokenWords = 4; // 128 bits

} // namespace

QByteArray makeRemoteToken() {
    std::array<quint32, kTokenWords> words{};
    // The system generator reads the kernel's cryptographic source (getrandom).
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words)));
    // 16 bytes encode to 24 characters, the last two being '=' padding, which is dropped.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool tokensMatch(QByteArrayView given, QByteArrayView expected) {
    // Without this an empty given token would match an empty expected one.
    if (expected.isEmpty()) {
        return false;
    }
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Past the end of a shorter token the complement stands in, which always differs, so the
        // loop runs its full length without reading out of bounds.
        const char other = i < given.size() ? given[i] : char(~expected[i]);
        difference |= unsigned(uint8_t(other) ^ uint8_t(expected[i]));
    }
    return difference == 0;
}

} // namespace fareboard
