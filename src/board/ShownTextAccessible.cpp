// ShownTextAccessible: a shown text read as a static text by assistive technology.
#include "board/ShownTextAccessible.h"

#include <QAccessible>

#include <algorithm>

namespace fareboard {

ShownTextAccessible::ShownTextAccessible(QWidget* element)
    : QAccessibleWidget(element, QAccessible::StaticText) {}

void* ShownTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString ShownTextAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return shownText();
    }
    return QAccessibleWidget::text(t);
}

// The form QAccessibleTextInterface gives it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void ShownTextAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

// The form QAccessibleTextInterface gives it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString ShownTextAccessible::text(int startOffset, int endOffset) const {
    const QString shown = shownText();
    const int size = int(shown.size());
    // Clients ask for (0, -1) to mean the whole text.
    const int end = endOffset < 0 ? size : std::min(endOffset, size);
    const int start = std::clamp(startOffset, 0, end);
    return shown.mid(start, end - start);
}

int ShownTextAccessible::characterCount() const {
    return int(shownText().size());
}

// One plain run: the element has no text attributes.
// The form QAccessibleTextInterface gives it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString ShownTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void announceShownText(QObject* element, const QString& before, const QString& after) {
    // Without assistive technology listening, nothing is built for it.
    if (before == after || !QAccessible::isActive()) {
        return;
    }
    QAccessibleTextUpdateEvent event(element, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

} // namespace fareboard
