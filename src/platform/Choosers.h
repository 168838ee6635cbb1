#pragma once

#include <cstdint>

class QWidget;

namespace fareboard {

// The common choosers of the companion library, as a service the windows call. The real one
// shows modal dialogs; tests use a recording fake.
class Choosers {
public:
    virtual ~Choosers() = default;

    // Digit settings of an element with keta positions. zeroMode, shift and fillZero are read
    // and written; the caller takes them back whatever the answer. Returns 1 when confirmed,
    // 0 when cancelled.
    virtual int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                int16_t& fillZero) = 0;
};

} // namespace fareboard
