// ProgramEnd: how the program ends, as a service.
#pragma once

namespace fareboard {

// How the program ends once the user has confirmed it and everything is released, as a
// service: the program leaves its event loop, tests record that it would.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};

} // namespace fareboard
