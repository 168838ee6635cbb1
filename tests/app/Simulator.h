// Simulator: one whole simulator as the program builds it, with fake services.
#pragma once

#include "app/BoardSystem.h"
#include "core/settings/OptionsModel.h"
#include "support/FakeAnnouncements.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeRunTimer.h"
#include "support/FakeSleeper.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeTicketDrawing.h"
#include "support/WhenShown.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace fareboard::test {

// One simulator as the program builds it, with fake services, for a model 517 whose program
// lies in the given folder (where its settings file is kept), with an optional configuration
// folder. The clock shows the given day from the start, so the options load on it.
struct Simulator {
    explicit Simulator(const QString& programFolder, const QString& configFolder = {},
                       QDate today = QDate(2024, 4, 1));
    // The same for a program at the given location (its model number, its samples).
    explicit Simulator(ExecutableLocation location, QDate today = QDate(2024, 4, 1));

    FakeClock clock;
    FakeSleeper sleeper{&clock};
    FakeRunTimer runTimer;
    FakeMessageBoxes boxes;
    FakeChoosers choosers;
    FakeSoundPlayer sound;
    FakeAnnouncements announcements;
    FakeTicketDrawing ticket;
    FakeProgramEnd programEnd;
    BoardSystem system;
    bool ended = false;

    // The board's load, as at the program's start.
    void start() { system.start(); }
    // Closes the panel and answers "はい", as the user ends the program; true when it ended.
    bool end();

    void click(QWidget& root, const QString& name);
    void clickPanel(const QString& name);
    // Keypad keys by caption: 系 and 区 are "系統" and "区間", digits their keys.
    void keys(const QString& captions);
    // Runs look once the options dialog is shown, then presses its "OK".
    void whileOptionsOpen(std::function<void()> look);

private:
    std::optional<WhenShown<frmOption>> m_optionsAnswer;
};

} // namespace fareboard::test
