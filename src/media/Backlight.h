#pragma once

#include <QImage>
#include <QString>

namespace fareboard {

class Form1;
class MessageBoxes;
class frmOption;

// The texts of the backlight's failure message, shared by the module and its tests.
struct BacklightTexts {
    static inline const QString caption = QStringLiteral("エラー");
    // "エラーです。", a blank line, "エラーコード：" and the number, with the ending of the
    // number's kind of failure.
    static QString failure(int number);
};

// The backlight states OFF (0), ON1 (1) and ON2 (2): each lights the board with its face and
// colours the ticket-number labels with its colour, both as the options say.
class Backlight {
public:
    Backlight(Form1& board, const frmOption& options, MessageBoxes& boxes);

    // The backlight's part of Option4_Click: the face of the state (the user's panel where
    // one is chosen and its file is there, else the built-in one), a failure shown, then
    // the labels in the state's colour.
    void apply(int state);

    // The picture of a user panel file (BMP, GIF, JPEG). Raises AppError: the file's own
    // failure to open or read, InvalidPicture for what is no picture or too large a one.
    static QImage loadPanelPicture(const QString& path);

private:
    void showFace(int state);

    Form1& m_board;
    const frmOption& m_options;
    MessageBoxes& m_boxes;
};

} // namespace fareboard
