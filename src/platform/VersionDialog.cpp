// VersionDialog: the version text over an "OK" button.
#include "platform/VersionDialog.h"

#include "platform/ChooserTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace fareboard {

namespace {

constexpr int kIconSize = 32;
constexpr int kMinimumTextWidth = 260;

} // namespace

QStringList VersionDialog::lines(const QString& text) {
    // CR LF stands first so that the pair counts as one break: "a\r\nb" gives two lines, where
    // matching CR alone first would give an empty one between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList result = text.split(lineBreak);
    // Only one trailing empty piece goes: "a\r\nb\r\n" gives "a" and "b", while "a\n\n" keeps "a"
    // and one empty line. An empty text gives an empty list.
    if (!result.isEmpty() && result.last().isEmpty()) {
        result.removeLast();
    }
    return result;
}

VersionDialog::VersionDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VersionDialog"));
    setWindowTitle(ChooserTexts::kVersionTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel;
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);

    // Plain text: the version text is shown as it is, never read as markup.
    m_text = new QLabel(lines(text).join(QChar(u'\n')));
    m_text->setObjectName(QStringLiteral("versionText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(kMinimumTextWidth);

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(8);
    body->addWidget(m_text, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(ChooserTexts::kOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The widgets above are made without a parent; adding them to this layout hands them to the
    // dialog, which then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The dialog is held at its layout's size hint, so it fits the text and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Read back from the label, so lines are joined by LF whatever breaks the original text used.
QString VersionDialog::shownText() const {
    return m_text->text();
}

} // namespace fareboard
