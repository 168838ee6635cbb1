// mdlModel: the simulated model's defaults and its ticket-number label formats.
#pragma once

#include "board/TicketLabels.h"
#include "board/TicketNumberWriter.h"
#include "core/platform/OleColor.h"
#include "core/settings/OptionFields.h"

#include <QString>

#include <array>
#include <cstdint>

namespace fareboard {

class AppError;
class Form1;
class MessageBoxes;
class OptionsApplier;
class OptionsModel;

// The texts of SeirikenNumSet's failure message, shared by the module and its tests.
namespace SeirikenNumSetTexts {
inline const QString kCaption = QStringLiteral("エラー！");
QString failure(const AppError& error);
} // namespace SeirikenNumSetTexts

// The defaults of the simulated model, applied to the board while it loads, before the
// settings file is read, and the texts of its ticket-number labels.
class mdlModel : public TicketNumberWriter {
public:
    // Ticket-number label colour per backlight state: OFF, ON1, ON2.
    static constexpr std::array<OleColor, 3> kLabelColours = kModelLabelColours;

    // The defaults set some options; boxes shows SeirikenNumSet's failures.
    mdlModel(Form1& board, MessageBoxes& boxes, OptionsModel& options);

    // Blanks the 40 fare cells (every segment unlit).
    void ResetAllDegits();
    // Labels off, their colours per backlight state, the OFF face as the background, ON2
    // with the ON1 face, then the options applied to the board by `apply`.
    void SetModelDefaults(OptionsApplier& apply);
    // Writes the ticket-number labels in a format (Combo2's position): the first label's word
    // and face, then the numbers in full-width digits, with pad non-zero at least two of
    // them. A format outside 0 ... 11 only sets the first label. A failure is shown, and
    // the labels written so far stay.
    void SeirikenNumSet(int16_t format, int16_t pad) override;

    // What a format writes: the first label's face and the labels' texts.
    static TicketLabels ticketLabels(int16_t format, bool pad);

private:
    void writeTicketNumbers(int16_t format, bool pad);

    Form1& m_board;
    MessageBoxes& m_boxes;
    OptionsModel& m_options;
};

} // namespace fareboard
