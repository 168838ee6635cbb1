// Applying the display options to the board.
#include "options/frmOption.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/TicketNumberWriter.h"
#include "core/board/BoardLayout.h"
#include "core/settings/OptionsModel.h"
#include "options/BacklightSwitch.h"

#include <QLabel>

namespace fareboard {

// Copies the display options onto the board, in this order: labels shown or hidden, their
// texts, their colour for the current backlight, the digit colours of the cells and of the
// clock, the stop-name display, and the backlight's face. Keeps nothing, so a second run
// leaves the board as the first did.
void frmOption::SetProp() {
    // 0 OFF, 1 ON1, 2 ON2 as the panel's buttons say.
    const int backlight = m_backlight.selectedBacklight();
    applyLabels(backlight);
    applyDigitColours();
    applyChimei();
    m_backlight.Option4_Click(backlight);
}

void frmOption::applyLabels(int backlight) {
    m_board.setLabelsShown(m_options.ticketNumbersShown());
    m_ticketNumbers.SeirikenNumSet(int16_t(m_options.ticketNumberFormat()),
                                   m_options.ticketNumberPad());
    m_board.setLabelColour(m_options.labelColour(backlight));
}

void frmOption::applyDigitColours() {
    m_board.setDigitColours({.back = m_options.digitBackColour(),
                             .unlit = m_options.digitUnlitColour(),
                             .lit = m_options.digitLitColour()});
}

// The stop-name display takes its colours, face and weight from the next name it draws.
void frmOption::applyChimei() {
    ChimeiCtl_E& chimei = m_board.ChimeiCtl();
    chimei.setBackColor(m_options.chimeiBackColour());
    chimei.setForeColor(m_options.chimeiForeColour());
    chimei.setFontMode(int16_t(m_options.chimeiFontMode()));
    chimei.setFontBold(m_options.chimeiBold());
}

} // namespace fareboard
