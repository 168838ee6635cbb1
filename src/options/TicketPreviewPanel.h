// TicketPreviewPanel: the panel's ticket preview, as the options' plug-in choice sees it.
#pragma once

#include <QSize>
#include <QString>

namespace fareboard {

// The control panel's ticket preview, as the options' plug-in choice sees it: the size of the
// preview picture and the operator list beside it.
class TicketPreviewPanel {
public:
    virtual ~TicketPreviewPanel() = default;
    // The preview picture takes a plug-in's ticket size, in pixels.
    virtual void setPreviewSize(QSize size) = 0;
    // Empties the operator list.
    virtual void clearOperators() = 0;
    // Appends a name to the operator list.
    virtual void addOperator(const QString& name) = 0;
};

} // namespace fareboard
