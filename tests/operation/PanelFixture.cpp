// PanelFixture: the panel's windows built, and what a user does to them.
#include "PanelFixture.h"

#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "support/FareFileBuilder.h"

#include <QLabel>
#include <QTest>

namespace fareboard::test {

PanelFixture::PanelFixture(bool engineFound) {
    announcements.setEngineFound(engineFound);
    QObject::connect(&panel, &frmCtl::optionsRequested, &dialog, &frmOption::showModal);
    options.setFareFolder(folder.path(QString()));
    options.setBroadcastFolder(folder.path(QString()));
    // Slot 2 is left out and gets no path here; slot 7, for example, gets slot7.wav.
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        options.setSoundSlot(SoundSlot(slot), slotPath(slot));
    }
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) {
        qFatal("the panel was not shown");
    }
    // Keyboard focus needs an active window, so the tests start only once the panel has become
    // active; otherwise the program ends here.
    if (!QTest::qWaitForWindowActive(&panel)) {
        qFatal("the panel did not become active");
    }
}

QString PanelFixture::slotPath(int slot) {
    return QStringLiteral("slot%1.wav").arg(slot);
}

void PanelFixture::writeRoute(const QString& fileNo, const QByteArray& bytes) {
    folder.write(fileNo + QStringLiteral(".hy3"), bytes);
}

void PanelFixture::writeNumberedRoute(const QString& fileNo, int rows) {
    writeRoute(fileNo, FareFileBuilder().stops(rows).bytes());
}

void PanelFixture::click(const QString& name) {
    QWidget& widget = control(name);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
}

// For "系12" this clicks CommandButton1(10), (1) and (2). Any other character that is not a digit
// has the digitValue -1, and the lookup of CommandButton1(-1) ends the program.
void PanelFixture::keys(const QString& captions) {
    for (const QChar key : captions) {
        if (key == u'系') {
            click(QStringLiteral("CommandButton1(10)"));
        } else if (key == u'区') {
            click(QStringLiteral("CommandButton1(11)"));
        } else {
            click(QStringLiteral("CommandButton1(%1)").arg(key.digitValue()));
        }
    }
}

void PanelFixture::setRoute(const QString& route, const QString& section) {
    keys(QStringLiteral("系") + route + QStringLiteral("区") + section);
    click(QStringLiteral("Command1(1)"));
}

QString PanelFixture::label(const QString& name) {
    return control<QLabel>(name).text();
}

// Call this before the click that opens the dialog. The answer is held in a member so that it
// outlives this call, and a second call replaces the first. Closing the dialog after look lets the
// modal call return.
void PanelFixture::whileOptionsOpen(std::function<void()> look) {
    m_optionsAnswer.emplace([look = std::move(look)](frmOption& shown) {
        look();
        shown.done(QDialog::Rejected);
    });
}

DegitValue PanelFixture::cell(int n) {
    return board.Degit(n).Value();
}

QString PanelFixture::stopName() {
    return board.ChimeiCtl().shownName();
}

} // namespace fareboard::test

namespace fareboard {
// QCOMPARE finds this overload through the value's namespace and frees the returned string itself,
// so it must come from QTest::toString.
char* toString(const DegitValue& value) {
    const QString kind = value.isEmpty() ? "empty" : value.isText() ? "text" : "number";
    return QTest::toString(kind + " " + value.text());
}
} // namespace fareboard
