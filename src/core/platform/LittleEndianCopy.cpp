// The copy of little-endian 16-bit fields, out of sight of its callers' constants.
#include "core/platform/LittleEndianCopy.h"

#include <QtEndian>

namespace fareboard {

void copyLittleEndian16(const char* from, qsizetype count, int16_t* to) {
    qFromLittleEndian<int16_t>(from, count, to);
}

} // namespace fareboard
