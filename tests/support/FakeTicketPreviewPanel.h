// FakeTicketPreviewPanel: the panel's ticket preview size and operators, recorded.
#pragma once

#include "options/TicketPreviewPanel.h"

#include <QStringList>

namespace fareboard::test {

// The panel's ticket preview as the options' plug-in choice sets it: its size and its operator
// list.
class FakeTicketPreviewPanel : public TicketPreviewPanel {
public:
    void setPreviewSize(QSize size) override { m_size = size; }
    void clearOperators() override { m_operators.clear(); }
    void addOperator(const QString& name) override { m_operators.append(name); }
    QSize previewSize() const { return m_size; }
    const QStringList& operators() const { return m_operators; }

private:
    QSize m_size;
    QStringList m_operators;
};

} // namespace fareboard::test
