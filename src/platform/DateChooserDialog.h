// DateChooserDialog: the date chooser's dialog.
#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace fareboard {

// A date chosen on a month calendar, with "OK" and "キャンセル".
class DateChooserDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on date; on today when date is not a valid date. Days from 1601-01-01 to
    // 9999-12-31 can be chosen; a date outside them opens on the nearer end.
    explicit DateChooserDialog(const QDate& date, QWidget* parent = nullptr);

    QDate date() const;
    QCalendarWidget& calendar() { return *m_calendar; }

private:
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace fareboard
