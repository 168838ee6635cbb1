#include "core/platform/LittleEndianCopy.h"

#include <QtEndian>

namespace fareboard {

void copyLittleEndian16(const char* from, qsizetype count, int16_t* to) {
    qFromLittleEndian<int16_t>(from, count, to);
}

} // namespace fareboard
