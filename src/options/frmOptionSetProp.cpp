// Applying the display options to the board.
#include "options/frmOption.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/board/BoardLayout.h"
#include "options/BacklightSwitch.h"

#include <QLabel>

namespace fareboard {

// Copies the display options onto the board, in this order: labels shown or hidden, their
// texts, their colour for the current backlight, the digit colours of the cells and of the
// clock, the stop-name display, and the backlight's face. Keeps nothing, so a second run
// leaves the board as the first did.
void frmOption::SetProp() {
    const int backlight = selectedBacklight();
    applyLabels(backlight);
    applyDigitColours();
    applyChimei();
    if (m_backlight) {
        m_backlight->Option4_Click(backlight);
    }
}

// 0 OFF, 1 ON1, 2 ON2 as the panel's buttons say; 0 without a panel.
int frmOption::selectedBacklight() const {
    return m_backlight ? m_backlight->selectedBacklight() : 0;
}

void frmOption::applyLabels(int backlight) {
    m_board.setLabelsShown(ticketNumbersShown());
    if (m_seirikenNumSet) {
        m_seirikenNumSet(int16_t(ticketNumberFormat()), ticketNumberPad());
    }
    m_board.setLabelColour(labelColour(backlight));
}

void frmOption::applyDigitColours() {
    m_board.setDigitColours(digitBackColour(), digitUnlitColour(), digitLitColour());
}

// The stop-name display takes its colours, face and weight from the next name it draws.
void frmOption::applyChimei() {
    ChimeiCtl_E& chimei = m_board.ChimeiCtl();
    chimei.setBackColor(chimeiBackColour());
    chimei.setForeColor(chimeiForeColour());
    chimei.setFontMode(int16_t(chimeiFontMode()));
    chimei.setFontBold(chimeiBold());
}

} // namespace fareboard
