// Backlight: each backlight state's face and label colour put on the board, and its failures.
#include "board/Backlight.h"

#include "board/Form1.h"
#include "core/board/BoardLayout.h"
#include "core/platform/ApiLib.h"
#include "core/platform/AppError.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/settings/OptionsModel.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <new>
#include <optional>

namespace fareboard {

namespace {

// The ending of the failure message for each kind of failure; a number in no row gets none.
struct FailureEnding {
    std::initializer_list<int> numbers;
    const char16_t* ending;
};

const std::array kFailureEndings{
    FailureEnding{{7, 28, 51},
                  u"　内部的なエラーです。そらふね交通へ報告してください。エラー場所：frmCtl."
                  u"Option4_Click()"},
    FailureEnding{{53, 75, 76}, u"　画像ファイルが見つからないか、指定している場所が不正です。"},
    FailureEnding{{57, 68}, u"　デバイスエラーもしくは準備が出来ていません。"},
    FailureEnding{{481}, u"　指定した画像の内容が不正です。この部分では扱えません。"},
};

} // namespace

QString BacklightTexts::failure(int number) {
    QString text = QStringLiteral("エラーです。\n\nエラーコード：") + QString::number(number);
    for (const FailureEnding& row : kFailureEndings) {
        if (std::find(row.numbers.begin(), row.numbers.end(), number) != row.numbers.end()) {
            text += QString::fromUtf16(row.ending);
        }
    }
    return text;
}

Backlight::Backlight(Form1& board, MessageBoxes& boxes, const OptionsModel& options)
    : m_board(board), m_boxes(boxes), m_options(options) {}

// A user panel counts only when the panels are set one by one.
BacklightChoice Backlight::choiceOf(int state) const {
    BacklightChoice choice{m_options.labelColour(state), std::nullopt};
    if (m_options.individualPanels() && m_options.userPanelChosen(state)) {
        choice.userPanel = m_options.panelPath(state);
    }
    return choice;
}

void Backlight::apply(int state) {
    // A state with no colour (no caller gives one) leaves the labels as they are rather
    // than blacking them out on the dark face.
    std::optional<OleColor> colour;
    try {
        const BacklightChoice choice = choiceOf(state);
        colour = choice.labelColour;
        showFace(state, choice);
    } catch (const AppError& error) {
        m_boxes.show(&m_board, BacklightTexts::failure(error.code()), BacklightTexts::kCaption,
                     MessageIcon::Error, MessageButtons::Ok);
    } catch (const std::bad_alloc&) {
        m_boxes.show(&m_board, BacklightTexts::failure(int(ErrorNumber::OutOfMemory)),
                     BacklightTexts::kCaption, MessageIcon::Error, MessageButtons::Ok);
    }
    if (colour) {
        m_board.setLabelColour(*colour);
    }
}

// A user panel whose file is gone leaves the face as it is, without a word.
void Backlight::showFace(int state, const BacklightChoice& choice) {
    if (choice.userPanel) {
        if (ApiLib::FileExists(*choice.userPanel)) {
            m_board.setPicture(loadPanelPicture(*choice.userPanel));
        }
        return;
    }
    m_board.setPicture(m_board.imgRes(state));
}

QImage Backlight::loadPanelPicture(const QString& path) {
    QByteArray bytes = ReadOnlyFile(path).read(Backlight::kMaxPanelFileBytes + 1);
    if (bytes.size() > Backlight::kMaxPanelFileBytes) {
        throw AppError(ErrorNumber::InvalidPicture);
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(Backlight::kMaxPanelDecodedMegabytes);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw AppError(ErrorNumber::InvalidPicture);
    }
    return picture;
}

} // namespace fareboard
