// Backlight: the board's faces and ticket-number label colours for OFF, ON1 and ON2.
#pragma once

#include "core/platform/OleColor.h"

#include <QImage>
#include <QString>

#include <optional>

namespace fareboard {

class Form1;
class MessageBoxes;
class OptionsModel;

// What the options say of one backlight state: the ticket-number labels' colour, and the
// user panel picture when the options choose one for the state.
struct BacklightChoice {
    OleColor labelColour = 0;
    std::optional<QString> userPanel;
};

// The texts of the backlight's failure message, shared by the module and its tests.
namespace BacklightTexts {
inline const QString kCaption = QStringLiteral("エラー");
// "エラーです。", a blank line, "エラーコード：" and the number, with the ending of the
// number's kind of failure.
QString failure(int number);
} // namespace BacklightTexts

// The backlight states OFF (0), ON1 (1) and ON2 (2): each lights the board with its face and
// colours the ticket-number labels with its colour, both as the options say when the state is
// applied.
class Backlight {
public:
    Backlight(Form1& board, MessageBoxes& boxes, const OptionsModel& options);

    // The backlight's part of Option4_Click: the face of the state (the user's panel where
    // one is chosen and its file is there, else the built-in one), a failure shown, then
    // the labels in the state's colour.
    void apply(int state);

    // A panel is 596 x 244 pixels, a few hundred kilobytes even as an uncompressed bitmap: a
    // file or a decoded picture far beyond that is refused as no panel, not read into memory.
    static constexpr qint64 kMaxPanelFileBytes = qint64{64} * 1024 * 1024;
    static constexpr int kMaxPanelDecodedMegabytes = 64;

    // The picture of a user panel file (BMP, GIF, JPEG). Raises AppError: the file's own
    // failure to open or read, InvalidPicture for what is no picture or too large a one.
    static QImage loadPanelPicture(const QString& path);

private:
    // What the options choose for a state; a state they have no choice for raises AppError 9.
    BacklightChoice choiceOf(int state) const;
    void showFace(int state, const BacklightChoice& choice);

    Form1& m_board;
    MessageBoxes& m_boxes;
    const OptionsModel& m_options;
};

} // namespace fareboard
