// CallLog: one list of the calls several fakes record, in their order.
#pragma once

#include <QStringList>

namespace fareboard::test {

// One list that several fakes write their calls into, so a test can check their order.
class CallLog {
public:
    void add(const QString& entry) { m_entries.append(entry); }
    const QStringList& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};

} // namespace fareboard::test
