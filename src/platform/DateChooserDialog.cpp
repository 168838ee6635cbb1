// DateChooserDialog: a date chosen on a month calendar.
#include "platform/DateChooserDialog.h"

#include "platform/ChooserTexts.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace fareboard {

DateChooserDialog::DateChooserDialog(const QDate& date, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DateChooserDialog"));
    setWindowTitle(ChooserTexts::kDateTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("calendar"));
    // Japanese month and day names, weeks from Sunday as on a Japanese calendar.
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    // The years the platform's date record holds, all of four digits: a year typed beyond
    // them would break the "yyyy/mm/dd" text that the chosen date becomes.
    m_calendar->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    if (date.isValid()) {
        m_calendar->setSelectedDate(date);
    }

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(ChooserTexts::kOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(ChooserTexts::kCancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on a day chooses it, as "OK" does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QDate DateChooserDialog::date() const {
    return m_calendar->selectedDate();
}

} // namespace fareboard
