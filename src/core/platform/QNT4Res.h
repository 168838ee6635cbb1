// QNT4Res: the companion library's GetOsInfo, LenB_ASCII and MidB_ASCII.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace fareboard::QNT4Res {

// The operating system as "kernel-name release" from uname(2), e.g. "Linux 6.1.0-18-amd64";
// empty if the kernel will not say. Never "Windows Vista", so speech is never turned off by it.
QString GetOsInfo();

// The length in bytes of CP932 text. The bytes are taken whole: a zero byte counts as one byte.
int32_t LenB_ASCII(const QByteArray& bytes);

// The bytes at positions start … start + count − 1 (counted from 1) that exist: fewer at the
// end, empty beyond it. A start below 1 still covers the positions from 1 that the range
// reaches (start 0, count 2 gives byte 1); a count of 0 or less gives the empty text.
QByteArray MidB_ASCII(const QByteArray& bytes, int32_t start, int32_t count);

} // namespace fareboard::QNT4Res
