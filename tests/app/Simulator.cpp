// Simulator: the simulator built with fake services, and what a user does to it.
#include "Simulator.h"

#include "operation/frmCtl.h"
#include "options/frmOption.h"

#include <QTest>

namespace fareboard::test {

Simulator::Simulator(const QString& programFolder, const QString& configFolder, QDate today)
    : Simulator(ExecutableLocation{programFolder, QStringLiteral("517"), configFolder}, today) {}

// The system is declared after the fakes it is given, so they exist before it and outlive it. The
// clock starts at 09:05:30 on the given day.
Simulator::Simulator(ExecutableLocation location, QDate today)
    : clock(QDateTime(today, QTime(9, 5, 30))),
      system(std::move(location), BoardServices{choosers, clock, boxes, sleeper, sound,
                                                announcements, ticket, programEnd, runTimer}) {
    programEnd.setOnEnd([this] { ended = true; });
}

bool Simulator::end() {
    // The answer must be ready before close(), which asks its question while it runs.
    boxes.setYesNoAnswer(MessageAnswer::Yes);
    return system.panel().close() && ended;
}

void Simulator::click(QWidget& root, const QString& name) {
    auto* control = root.findChild<QWidget*>(name);
    // A missing control fails the test but returns from this function only; the caller's next
    // steps still run.
    QVERIFY2(control, qPrintable(name));
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void Simulator::clickPanel(const QString& name) {
    click(system.panel(), name);
}

void Simulator::keys(const QString& captions) {
    for (const QChar key : captions) {
        // "系12区1" presses the buttons 10, 1, 2, 11 and 1.
        const int index = key == u'系' ? 10 : key == u'区' ? 11 : key.digitValue();
        clickPanel(QStringLiteral("CommandButton1(%1)").arg(index));
    }
}

// Call it before the click that opens the dialog; a second call replaces the first.
void Simulator::whileOptionsOpen(std::function<void()> look) {
    m_optionsAnswer.emplace([this, look = std::move(look)](frmOption& options) {
        look();
        click(options, QStringLiteral("Command4"));
    });
}

} // namespace fareboard::test
