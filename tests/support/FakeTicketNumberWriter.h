// FakeTicketNumberWriter: the ticket-number labels' formats and pads, recorded.
#pragma once

#include "board/TicketNumberWriter.h"

#include <QList>

#include <functional>
#include <utility>

namespace fareboard::test {

// The writer of the ticket-number labels: the formats and pads it was called with, each
// followed by an optional callback.
class FakeTicketNumberWriter : public TicketNumberWriter {
public:
    using Call = std::pair<int16_t, int16_t>;
    void SeirikenNumSet(int16_t format, int16_t pad) override {
        m_calls.append({format, pad});
        if (m_onCall) {
            m_onCall();
        }
    }
    const QList<Call>& calls() const { return m_calls; }
    void setOnCall(std::function<void()> callback) { m_onCall = std::move(callback); }

private:
    QList<Call> m_calls;
    std::function<void()> m_onCall;
};

} // namespace fareboard::test
