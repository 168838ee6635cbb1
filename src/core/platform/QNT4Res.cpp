// QNT4Res: the operating system's name, and CP932 text measured and cut by bytes.
#include "core/platform/QNT4Res.h"

#include <algorithm>
#include <sys/utsname.h>

namespace fareboard::QNT4Res {

QString GetOsInfo() {
    struct utsname name {};
    if (::uname(&name) != 0) {
        return {};
    }
    return QString::fromLocal8Bit(name.sysname) + u' ' + QString::fromLocal8Bit(name.release);
}

int32_t LenB_ASCII(const QByteArray& bytes) {
    return static_cast<int32_t>(bytes.size());
}

QByteArray MidB_ASCII(const QByteArray& bytes, int32_t start, int32_t count) {
    // Positions counted from 1, in 64 bits so that start + count cannot overflow.
    const qint64 first = std::max<qint64>(start, 1);
    const qint64 end = std::min<qint64>(static_cast<qint64>(start) + count, bytes.size() + 1);
    if (count <= 0 || first >= end) {
        return {};
    }
    return bytes.mid(first - 1, end - first);
}

} // namespace fareboard::QNT4Res
