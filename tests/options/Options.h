// Options: the options dialog over a real board, with fake services.
#pragma once

#include "board/Form1.h"
#include "core/settings/OptionsModel.h"
#include "options/frmOption.h"
#include "support/FakeBacklightSwitch.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeTicketNumberWriter.h"
#include "support/FakeTicketPreviewPanel.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace fareboard::test {

// The options dialog over the options' model and a real board, with fake choosers, clock,
// backlight buttons, ticket preview and ticket-number writer; the folders it opens are
// recorded.
struct Options {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 board{choosers, clock};
    OptionsModel model{clock.now().date()};
    FakeBacklightSwitch backlight;
    FakeTicketPreviewPanel preview;
    FakeTicketNumberWriter numbers;
    FakeMessageBoxes boxes;
    QList<QString> opened;
    frmOption dialog{board,
                     model,
                     backlight,
                     preview,
                     numbers,
                     {choosers, clock, boxes, [this](const QString& folder) { opened.append(folder); }}};

    // A control of the dialog by its name; a missing one fails the test.
    template <class Control> Control& control(const QString& name) {
        dialog.ensureControls();
        auto* found = dialog.findChild<Control*>(name);
        if (!found) {
            throw std::runtime_error("no control " + name.toStdString());
        }
        return *found;
    }
};

} // namespace fareboard::test
