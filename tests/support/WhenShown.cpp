// WhenShown: a modal dialog polled for and answered.
#include "support/WhenShown.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace fareboard::test {

namespace {

constexpr int kPollMilliseconds = 5;
constexpr int kPatienceMilliseconds = 10'000;

// Closes a dialog without confirming it; done() because some dialogs refuse reject().
void closeUnconfirmed(QWidget* shown) {
    if (auto* dialog = qobject_cast<QDialog*>(shown); dialog && dialog->isVisible()) {
        dialog->done(QDialog::Rejected);
    }
}

} // namespace

ModalPoll::ModalPoll(const QMetaObject& kind, std::function<void(QWidget&)> act)
    : m_kind(kind), m_act(std::move(act)), m_deadline(kPatienceMilliseconds) {
    m_timer.setInterval(kPollMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

void ModalPoll::poll() {
    QWidget* shown = QApplication::activeModalWidget();
    if (!shown || !shown->isVisible() || !shown->metaObject()->inherits(&m_kind)) {
        if (m_deadline.hasExpired()) {
            giveUp();
        }
        return;
    }
    // Stopped first: act may run event loops of its own.
    m_timer.stop();
    m_answered = true;
    const QPointer<QWidget> dialog(shown);
    m_act(*shown);
    closeUnconfirmed(dialog);
}

void ModalPoll::giveUp() {
    m_timer.stop();
    QWidget* other = QApplication::activeModalWidget();
    const QByteArray message =
        QByteArray("no ") + m_kind.className() + " was shown" +
        (other ? QByteArray(" (a ") + other->metaObject()->className() + " was)" : QByteArray());
    closeUnconfirmed(other);
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

} // namespace fareboard::test
