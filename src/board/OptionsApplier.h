// OptionsApplier: what puts the display options on the board.
#pragma once

namespace fareboard {

// What puts the display options on the board: the options dialog's SetProp, which the model's
// defaults end with.
class OptionsApplier {
public:
    virtual ~OptionsApplier() = default;
    virtual void SetProp() = 0;
};

} // namespace fareboard
