// Options: the options dialog over a real board, with fake services.
#pragma once

#include "board/Form1.h"
#include "options/frmOption.h"
#include "support/FakeBacklightSwitch.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"

#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

namespace fareboard::test {

// The options dialog over a real board, with fake choosers, clock and backlight buttons; the
// folders it opens and the ticket-number formats it writes are recorded.
struct Options {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 board{choosers, clock};
    FakeBacklightSwitch backlight;
    FakeMessageBoxes boxes;
    frmOption dialog{board, choosers, clock, boxes};
    QList<QString> opened;
    QList<std::pair<int16_t, int16_t>> numberSets;

    Options() {
        dialog.setBacklightSwitch(&backlight);
        dialog.setFolderOpener([this](const QString& folder) { opened.append(folder); });
        dialog.setSeirikenNumSet([this](int16_t format, int16_t pad) {
            numberSets.append({format, pad});
        });
    }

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
