// FakeBacklightSwitch: the panel's backlight buttons as a test sets them.
#pragma once

#include "options/BacklightSwitch.h"

#include <QList>

#include <functional>

namespace fareboard::test {

// The control panel's backlight buttons: the selected state a test sets, and the states
// Option4_Click was called with, each followed by an optional callback.
class FakeBacklightSwitch : public BacklightSwitch {
public:
    void setSelected(int state) { m_selected = state; }
    int selectedBacklight() const override { return m_selected; }
    void Option4_Click(int state) override {
        m_clicks.append(state);
        if (m_onClick) {
            m_onClick(state);
        }
    }
    const QList<int>& clicks() const { return m_clicks; }
    void setOnClick(std::function<void(int)> callback) { m_onClick = std::move(callback); }

private:
    int m_selected = 0;
    QList<int> m_clicks;
    std::function<void(int)> m_onClick;
};

} // namespace fareboard::test
