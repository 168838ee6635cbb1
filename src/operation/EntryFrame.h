// EntryFrame: a frame of the panel that reports a double-click on its face.
#pragma once

#include <QGroupBox>

namespace fareboard {

// A frame without a caption that reports a double-click on its own face (not on its controls).
class EntryFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit EntryFrame(QWidget* parent = nullptr) : QGroupBox(parent) {}

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace fareboard
