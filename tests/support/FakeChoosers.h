#pragma once

#include "platform/Choosers.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace fareboard::test {

// A recording stand-in for the choosers: every call is recorded with its arguments, the preset
// answer and values are returned, and an optional callback runs while the "dialog" is open.
class FakeChoosers : public Choosers {
public:
    struct Dlg100Values {
        int16_t zeroMode = 0;
        int16_t shift = 0;
        int16_t fillZero = 0;
        bool operator==(const Dlg100Values&) const = default;
    };
    struct Dlg100Call {
        QWidget* owner = nullptr;
        int16_t keta = 0;
        Dlg100Values in; // the values as they came in
    };

    // The answer Call_dlg100 returns (1 = confirmed, the default).
    void setDlg100Answer(int32_t answer) { m_dlg100Answer = answer; }
    // The values the dialog leaves; without them the values go back as they came in.
    void setDlg100Values(std::optional<Dlg100Values> values) { m_dlg100Values = values; }
    // Runs during each Call_dlg100, before it returns.
    void setDuringDlg100(std::function<void(const Dlg100Call&)> callback) {
        m_duringDlg100 = std::move(callback);
    }
    const QList<Dlg100Call>& dlg100Calls() const { return m_dlg100Calls; }

    int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                        int16_t& fillZero) override;

private:
    int32_t m_dlg100Answer = 1;
    std::optional<Dlg100Values> m_dlg100Values;
    std::function<void(const Dlg100Call&)> m_duringDlg100;
    QList<Dlg100Call> m_dlg100Calls;
};

} // namespace fareboard::test
