// ShownTextAccessible: the accessible face of a board element that shows a text.
#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace fareboard {

// The accessible face of a board element that shows a text and takes no input: a static text
// whose text (and value) is what the element shows, read-only, without caret or selection.
// Screen readers read it through the text interface, which is also what AT-SPI carries.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ShownTextAccessible(QWidget* element);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString shownText() const = 0;
};

// Tells assistive technology that the element's shown text went from before to after, as one
// replacement, which a screen reader speaks.
void announceShownText(QObject* element, const QString& before, const QString& after);

} // namespace fareboard
