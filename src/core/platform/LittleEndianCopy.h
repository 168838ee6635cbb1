// The copy of little-endian 16-bit fields into values.
#pragma once

#include <QtGlobal>

#include <cstdint>

namespace fareboard {

// Copies `count` little-endian 16-bit fields. It lives in its own file so that a constant
// count at the call is not seen: the copy is then the C library's memcpy on a little-endian
// machine, over twice as fast for a fare row's 300 bytes of columns as the inline string move
// a compiler makes for a known size.
void copyLittleEndian16(const char* from, qsizetype count, int16_t* to);

} // namespace fareboard
