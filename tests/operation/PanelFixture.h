// PanelFixture: the real board, options dialog and control panel, with fake services.
#pragma once

#include "board/Backlight.h"
#include "board/Form1.h"
#include "board/mdlModel.h"
#include "core/digits/DegitValue.h"
#include "core/fares/DataIo.h"
#include "core/settings/OptionsModel.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "support/CallLog.h"
#include "support/FakeAnnouncements.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeSleeper.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeTicketDrawing.h"
#include "support/TestFiles.h"
#include "support/WhenShown.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace fareboard::test {

// The real board, options, backlight, control panel and options dialog of one simulator, with
// fake services, "設定..." opening the dialog; the fare and broadcast folders are a fresh
// temporary folder, and each sound slot holds a path naming its slot ("slot7.wav"), so a test
// sees which sound was played. The end of the program is recorded; the settings are written
// only where a test connects saveSettingsRequested.
class PanelFixture {
public:
    static constexpr const char* kModelNumber = "517";

    // Builds everything and shows the panel, active, as the board's load does.
    explicit PanelFixture(bool engineFound = true);

    CallLog log;
    FakeClock clock;
    FakeSleeper sleeper{&clock};
    FakeMessageBoxes boxes;
    FakeChoosers choosers;
    FakeSoundPlayer sound{&log};
    FakeAnnouncements announcements{&log};
    FakeTicketDrawing ticket{&log};
    FakeProgramEnd programEnd;
    TempFolder folder;
    Form1 board{choosers, clock};
    OptionsModel options{clock.now().date()};
    Backlight backlight{board, boxes, options};
    DataIo dataIo;
    frmCtl panel{
        board,     options,
        dataIo,    {boxes, sleeper, clock, choosers, sound, announcements, ticket, programEnd},
        backlight, QString::fromLatin1(kModelNumber)};
    mdlModel model{board, boxes, options};
    frmOption dialog{board, options, panel,
                     panel, model,   {choosers, clock, boxes, [](const QString&) {}}};

    static QString slotPath(int slot);
    // Writes a route's fare data file into the fare folder.
    void writeRoute(const QString& fileNo, const QByteArray& bytes);
    // A route of rows numbered stops (FareFileBuilder::numberedStop) as file fileNo.
    void writeNumberedRoute(const QString& fileNo, int rows);

    template <typename T = QWidget> T& control(const QString& name) {
        T* found = panel.findChild<T*>(name);
        if (!found) {
            // The digit wheels are made when first needed.
            panel.ensureDigitWheels();
            found = panel.findChild<T*>(name);
        }
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return *found;
    }
    QAbstractButton& button(const QString& name) { return control<QAbstractButton>(name); }
    // A left click in the middle of a control, as the user makes it.
    void click(const QString& name);
    // Keypad keys by their captions, one character a key: "系12区3" presses 系統 1 2 区間 3.
    void keys(const QString& captions);
    // 系統 route 区間 section リセット on the keypad; the reset's messages and sounds are kept.
    void setRoute(const QString& route, const QString& section);
    QString label(const QString& name);
    // Once the options dialog is open (modal), runs look and closes the dialog unconfirmed.
    void whileOptionsOpen(std::function<void()> look);
    // What cell n holds, and the stop name shown.
    DegitValue cell(int n);
    QString stopName();

private:
    std::optional<WhenShown<frmOption>> m_optionsAnswer;
};

} // namespace fareboard::test

namespace fareboard {
// A cell's value as a failed comparison prints it.
char* toString(const DegitValue& value);
} // namespace fareboard
