// FakeProgramEnd: the program's end, recorded.
#pragma once

#include "core/platform/ProgramEnd.h"

#include <functional>

namespace fareboard::test {

// The program's end, recorded: how many times it was asked for, each followed by an optional
// callback.
class FakeProgramEnd : public ProgramEnd {
public:
    void endProgram() override {
        ++m_ends;
        if (m_onEnd) {
            m_onEnd();
        }
    }
    bool ended() const { return m_ends > 0; }
    int ends() const { return m_ends; }
    void setOnEnd(std::function<void()> callback) { m_onEnd = std::move(callback); }

private:
    int m_ends = 0;
    std::function<void()> m_onEnd;
};

} // namespace fareboard::test
