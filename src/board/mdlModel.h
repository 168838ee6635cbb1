// mdlModel: the simulated model's defaults and its ticket-number label formats.
#pragma once

#include "board/TicketLabels.h"
#include "core/platform/OleColor.h"
#include "core/settings/OptionFields.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace fareboard {

class AppError;
class Form1;
class MessageBoxes;

// The texts of SeirikenNumSet's failure message, shared by the module and its tests.
namespace SeirikenNumSetTexts {
inline const QString kCaption = QStringLiteral("エラー！");
QString failure(const AppError& error);
} // namespace SeirikenNumSetTexts

// The defaults of the simulated model, applied to the board while it loads, before the
// settings file is read, and the texts of its ticket-number labels.
class mdlModel {
public:
    // Ticket-number label colour per backlight state: OFF, ON1, ON2.
    static constexpr std::array<OleColor, 3> kLabelColours = kModelLabelColours;
    // The entries of the ticket-number format list (Combo2's positions 0 ... 11).
    static constexpr int kTicketNumberFormats = 12;

    // What the defaults set on the options dialog, which holds those options in its controls.
    // The dialog's owner fills these in; an empty one is skipped.
    struct OptionHooks {
        // Check1: whether the ticket-number labels are shown.
        std::function<void(bool)> setTicketNumberDisplay;
        // Command5(state): the label colour of a backlight state.
        std::function<void(int state, OleColor colour)> setLabelColour;
        // SetProp: applies the options to the board.
        std::function<void()> SetProp;
    };

    // boxes shows SeirikenNumSet's failures.
    mdlModel(Form1& board, MessageBoxes& boxes, OptionHooks options = {});

    // Blanks the 40 fare cells (every segment unlit).
    void ResetAllDegits();
    // Labels off, their colours per backlight state, the OFF face as the background, ON2
    // with the ON1 face, then the options applied to the board.
    void SetModelDefaults();
    // Writes the ticket-number labels in a format (Combo2's position): the first label's word
    // and face, then the numbers in full-width digits, with pad non-zero at least two of
    // them. A format outside 0 ... 11 only sets the first label. A failure is shown, and
    // the labels written so far stay.
    void SeirikenNumSet(int16_t format, int16_t pad);

    // What a format writes: the first label's face and the labels' texts.
    static TicketLabels ticketLabels(int16_t format, bool pad);

private:
    void writeTicketNumbers(int16_t format, bool pad);

    Form1& m_board;
    MessageBoxes& m_boxes;
    OptionHooks m_options;
};

} // namespace fareboard
