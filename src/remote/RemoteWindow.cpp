/*
 * Builds the remote's window once and then redraws it from the running session. The button starts
 * or stops the remote through RemoteControl, whose changed signal leads back to a single method
 * that sets every text, address and enabled state. The window keeps no on or off flag of its own,
 * so it also follows a remote started or stopped elsewhere. The one thing it remembers is the text
 * of the last failed start.
 */
#include "remote/RemoteWindow.h"

#include "core/remote/AddressQrCode.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteTexts.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fareboard {

namespace texts = RemoteTexts;

namespace {

// A module of the QR code: large enough for a phone's camera at arm's length from a screen.
constexpr int kModulePixels = 4;
// Comes to 45 * 4 = 180 pixels a side. The label keeps this size with or without a code, so the
// layout does not shift when the remote starts.
constexpr int kCodeSide = 45 * kModulePixels; // a code of the usual addresses, quiet zone included
constexpr int kNoteWidth = 380;

} // namespace

RemoteWindow::RemoteWindow(RemoteControl& control, QWidget* parent)
    : QWidget(parent, Qt::Window), m_control(control) {
    setObjectName(QStringLiteral("RemoteWindow"));
    setWindowTitle(texts::kCaption);
    // Has to come before showState(), which uses the widgets made here without checking for null.
    build();
    connect(&m_control, &RemoteControl::changed, this, &RemoteWindow::showState);
    showState();
}

void RemoteWindow::build() {
    m_thisComputer = new QRadioButton(texts::kThisComputer, this);
    m_thisComputer->setObjectName(QStringLiteral("thisComputer"));
    m_thisComputer->setChecked(true);
    m_localNetwork = new QRadioButton(texts::kLocalNetwork, this);
    m_localNetwork->setObjectName(QStringLiteral("localNetwork"));
    m_startStop = new QPushButton(texts::kStart, this);
    m_startStop->setObjectName(QStringLiteral("startStop"));
    connect(m_startStop, &QPushButton::clicked, this, &RemoteWindow::toggle);

    m_qrCode = new QLabel(this);
    m_qrCode->setObjectName(QStringLiteral("qrCode"));
    m_qrCode->setFixedSize(kCodeSide, kCodeSide);
    m_qrCode->setAlignment(Qt::AlignCenter);
    auto* addresses = new QGridLayout;
    // Adds one row of caption, read-only field and copy button, and returns the field for
    // showState() to fill. The copy slot captures the field's pointer by value, as it runs long
    // after this function has returned, and reads the text at the click.
    const auto addAddress = [&](int row, const QString& caption, const QString& name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setReadOnly(true);
        // At least 380 - 120 = 260 pixels wide; a longer address scrolls inside the field.
        field->setMinimumWidth(kNoteWidth - 120);
        auto* copy = new QPushButton(texts::kCopy, this);
        connect(copy, &QPushButton::clicked, this,
                [field] { QGuiApplication::clipboard()->setText(field->text()); });
        // Collected so that showState() can disable copying while the fields are empty.
        m_copies.append(copy);
        addresses->addWidget(new QLabel(caption, this), row, 0);
        addresses->addWidget(field, row, 1);
        addresses->addWidget(copy, row, 2);
        return field;
    };
    m_pageAddress = addAddress(0, texts::kPageLabel, QStringLiteral("pageAddress"));
    m_mirrorAddress = addAddress(1, texts::kMirrorLabel, QStringLiteral("mirrorAddress"));

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    m_note->setFixedWidth(kNoteWidth);
    m_viewers = new QLabel(this);
    m_viewers->setObjectName(QStringLiteral("viewers"));

    auto* choice = new QVBoxLayout;
    choice->addWidget(m_thisComputer);
    choice->addWidget(m_localNetwork);
    auto* top = new QHBoxLayout;
    top->addLayout(choice, 1);
    top->addWidget(m_startStop, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->addLayout(addresses);
    side->addWidget(m_note);
    side->addWidget(m_viewers);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_qrCode, 0, Qt::AlignTop);
    middle->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    // Ties the window to its layout's size hint: it grows and shrinks with the wrapped note, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void RemoteWindow::toggle() {
    // Cleared first, because stop() and start() emit changed while they run, and showState() would
    // then show the old error again.
    m_error.clear();
    if (m_control.isOn()) {
        m_control.stop();
        return;
    }
    const RemoteScope scope =
        m_localNetwork->isChecked() ? RemoteScope::LocalNetwork : RemoteScope::ThisComputer;
    QString error;
    if (!m_control.start(scope, error)) {
        m_error = texts::kCannotStart + error;
        // Needed on failure: start() emits changed either not at all or before m_error is set
        // here. After a success the signal has already redrawn the window.
        showState();
    }
}

void RemoteWindow::showState() {
    RemoteSession* session = m_control.session();
    const bool on = session != nullptr;
    m_startStop->setText(on ? texts::kStop : texts::kStart);
    // The scope is fixed when a session starts, so the choice is locked until the remote is off
    // again.
    m_thisComputer->setEnabled(!on);
    m_localNetwork->setEnabled(!on);
    m_pageAddress->setText(on ? session->pageUrl().toString() : QString());
    m_mirrorAddress->setText(on ? session->mirrorUrl().toString() : QString());
    // The address's start, its host and port, is what the eye looks for.
    m_pageAddress->setCursorPosition(0);
    m_mirrorAddress->setCursorPosition(0);
    for (QPushButton* copy : m_copies) {
        copy->setEnabled(on);
    }
    if (on) {
        // Only the page's address goes into the code, in its percent-encoded form; the mirror's is
        // offered as text.
        const QrCode code = qrCodeOf(session->pageUrl().toEncoded());
        m_qrCode->setPixmap(QPixmap::fromImage(qrCodeImage(code, kModulePixels)));
        // The choice is read back from the session, as start() can be called with a scope that was
        // not picked in this window.
        m_thisComputer->setChecked(session->scope() == RemoteScope::ThisComputer);
        m_localNetwork->setChecked(session->scope() == RemoteScope::LocalNetwork);
        m_note->setText(session->scope() == RemoteScope::LocalNetwork ? texts::kOnLocalNetwork
                                                                      : texts::kOnThisComputer);
        // The count stays current because RemoteControl passes the service's streamsChanged on as
        // changed.
        m_viewers->setText(texts::kViewers.arg(session->service().streamCount()));
    } else {
        m_qrCode->clear();
        // A failed start's reason takes the place of the usual note and stays until the button is
        // next clicked.
        m_note->setText(m_error.isEmpty() ? texts::kOff : m_error);
        m_viewers->clear();
    }
}

QImage RemoteWindow::qrCode() const {
    return m_qrCode->pixmap().toImage();
}

} // namespace fareboard
