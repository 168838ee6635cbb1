// EventLoopQuit: the program ended by leaving its event loop.
#pragma once

#include "core/platform/ProgramEnd.h"

namespace fareboard {

// Ends the program by leaving the application's event loop, after which main returns.
class EventLoopQuit : public ProgramEnd {
public:
    void endProgram() override;
};

} // namespace fareboard
