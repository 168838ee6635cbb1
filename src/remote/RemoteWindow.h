#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fareboard {

class RemoteControl;

// The remote's window: who may reach it (this computer alone, or the local network as well),
// "開始" / "停止", and while it runs the phone page's address as a QR code and text, the
// mirror's address, what is safe on which network, and how many browsers are connected.
class RemoteWindow : public QWidget {
public:
    explicit RemoteWindow(RemoteControl& control, QWidget* parent = nullptr);

    // The QR code as shown, one module a square of whole pixels; null while off.
    QImage qrCode() const;

private:
    void build();
    void toggle();
    void showState();

    RemoteControl& m_control;
    QRadioButton* m_thisComputer = nullptr;
    QRadioButton* m_localNetwork = nullptr;
    QPushButton* m_startStop = nullptr;
    QLabel* m_qrCode = nullptr;
    QLineEdit* m_pageAddress = nullptr;
    QLineEdit* m_mirrorAddress = nullptr;
    QList<QPushButton*> m_copies;
    QLabel* m_note = nullptr;
    QLabel* m_viewers = nullptr;
    QString m_error;
};

} // namespace fareboard
