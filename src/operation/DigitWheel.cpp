// DigitWheel: the digits list turned a digit a notch.
#include "operation/DigitWheel.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace fareboard {

namespace {
// One notch of a mouse wheel, in the units of QWheelEvent::angleDelta.
constexpr int kWheelNotch = 120;
} // namespace

DigitWheel::DigitWheel(QWidget* parent) : QListWidget(parent) {
    for (int digit = 0; digit <= 9; ++digit) {
        addItem(QString::number(digit));
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUniformItemSizes(true);
    setCurrentRow(-1);
    clearSelection();
}

QString DigitWheel::selectedDigit() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void DigitWheel::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    fitRowsToView();
}

// A notch turns the wheel by one digit, whatever the desktop's lines per notch.
void DigitWheel::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / kWheelNotch;
    if (notches == 0) {
        event->ignore();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches);
    event->accept();
}

// Every row as tall as the view, so the wheel always shows exactly one digit.
void DigitWheel::fitRowsToView() {
    const int height = std::max(1, viewport()->height());
    for (int row = 0; row < count(); ++row) {
        item(row)->setSizeHint(QSize(0, height));
        item(row)->setTextAlignment(Qt::AlignCenter);
    }
}

} // namespace fareboard
