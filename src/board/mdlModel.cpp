// mdlModel: the simulated model's defaults put on the board, and SeirikenNumSet's number formats.
#include "board/mdlModel.h"

#include "board/Form1.h"
#include "board/M_Degit.h"
#include "board/OptionsApplier.h"
#include "core/board/BoardLayout.h"
#include "core/board/PanelPictures.h"
#include "core/platform/AppError.h"
#include "core/platform/MessageBoxes.h"
#include "core/settings/OptionsModel.h"

#include <QLabel>

#include <new>

namespace fareboard {

namespace {

// What a ticket-number format writes: the first label's word, the first label that gets a
// number and what its number is less than its label's.
struct TicketNumberStyle {
    const char16_t* firstWord;
    int firstNumbered;
    int numberBelowLabel;
};

constexpr std::array<TicketNumberStyle, kTicketNumberFormats> kTicketNumberStyles{{
    {u"", 1, 0},       // 1, 2, 3 ... 40
    {u"", 1, 1},       // 0, 1, 2 ... 39
    {u"な し", 2, 1},  // 「なし」、1, 2 ... 39
    {u"な し", 2, 0},  // 「なし」、2, 3 ... 40
    {u"無 券", 2, 1},  // 「無券」、1, 2 ... 39
    {u"無 券", 2, 0},  // 「無券」、2, 3 ... 40
    {u"券なし", 2, 1}, // 「券なし」、1, 2 ... 39
    {u"券なし", 2, 0}, // 「券なし」、2, 3 ... 40
    {u"券無し", 2, 1}, // 「券無し」、1, 2 ... 39
    {u"券無し", 2, 0}, // 「券無し」、2, 3 ... 40
    {u"", 2, 1},       // (無地)、1, 2 ... 39
    {u"", 2, 0},       // (無地)、2, 3 ... 40
}};

// The formats from this one on write a word, not a number, in the first label.
constexpr int16_t kFirstWordFormat = 2;

bool isTicketNumberFormat(int16_t format) {
    return format >= 0 && format < kTicketNumberFormats;
}

QString ticketNumberText(int number, bool pad) {
    const QString digits = fullWidthNumber(number);
    return pad && number < 10 ? fullWidthNumber(0) + digits : digits;
}

} // namespace

QString SeirikenNumSetTexts::failure(const AppError& error) {
    return QStringLiteral("エラーです！\n\nコード：%1\n\n内容：%2\n\nモジュール：IniIO-"
                          "SeirikenNumSet( )")
        .arg(QString::number(error.code()), error.description());
}

mdlModel::mdlModel(Form1& board, MessageBoxes& boxes, OptionsModel& options)
    : m_board(board), m_boxes(boxes), m_options(options) {}

void mdlModel::ResetAllDegits() {
    m_board.resetCells(false);
}

void mdlModel::SetModelDefaults(OptionsApplier& apply) {
    m_options.setTicketNumbersShown(false);
    for (int state = 0; state < int(kLabelColours.size()); ++state) {
        m_options.setLabelColour(state, kLabelColours[size_t(state)]);
    }
    m_board.setPicture(m_board.imgRes(0));
    // This model lights ON2 with the same face as ON1.
    m_board.shareImgRes(2, 1);
    apply.SetProp();
}

void mdlModel::SeirikenNumSet(int16_t format, int16_t pad) {
    try {
        writeTicketNumbers(format, pad != 0);
    } catch (const AppError& error) {
        m_boxes.show(&m_board, SeirikenNumSetTexts::failure(error), SeirikenNumSetTexts::kCaption,
                     MessageIcon::Error, MessageButtons::Ok);
    } catch (const std::bad_alloc&) {
        m_boxes.show(&m_board, SeirikenNumSetTexts::failure(AppError(ErrorNumber::OutOfMemory)),
                     SeirikenNumSetTexts::kCaption, MessageIcon::Error, MessageButtons::Ok);
    }
}

TicketLabels mdlModel::ticketLabels(int16_t format, bool pad) {
    TicketLabels labels;
    if (format >= kFirstWordFormat) {
        labels.firstIsWord = true;
        labels.texts[0] = isTicketNumberFormat(format)
                              ? QString::fromUtf16(kTicketNumberStyles[size_t(format)].firstWord)
                              : QString();
    }
    if (!isTicketNumberFormat(format)) {
        return labels;
    }
    const TicketNumberStyle& style = kTicketNumberStyles[size_t(format)];
    for (int n = style.firstNumbered; n <= BoardLayout::kCellCount; ++n) {
        labels.texts[size_t(n - 1)] = ticketNumberText(n - style.numberBelowLabel, pad);
    }
    return labels;
}

void mdlModel::writeTicketNumbers(int16_t format, bool pad) {
    m_board.showTicketLabels(ticketLabels(format, pad));
}

} // namespace fareboard
