// VersionDialog: the version box.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

namespace fareboard {

// The version box: the version text, one line per CR LF-ended line, over an "OK" button.
class VersionDialog : public QDialog {
    Q_OBJECT
public:
    explicit VersionDialog(const QString& text, QWidget* parent = nullptr);

    // The lines of a text whose lines end with CR LF (a lone LF or CR ends one too); the
    // break after the last line does not open another.
    static QStringList lines(const QString& text);
    // The text as the box shows it.
    QString shownText() const;

private:
    QLabel* m_text = nullptr;
};

} // namespace fareboard
