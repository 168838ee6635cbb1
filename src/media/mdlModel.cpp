/*
 * Blanks the board's fare cells and, in a separate call, pushes the model's defaults through
 * optional hooks and onto the board's face images.
 */
#include "media/mdlModel.h"

#include "board/BoardLayout.h"
#include "board/Form1.h"
#include "board/M_Degit.h"

namespace fareboard {

mdlModel::mdlModel(Form1& board, OptionHooks options)
    : m_board(board), m_options(std::move(options)) {}

void mdlModel::ResetAllDegits() {
    // Cells count from 1, so kCellCount itself is the last valid index.
    for (int n = 1; n <= BoardLayout::kCellCount; ++n) {
        m_board.Degit(n).ResetDegit(false);
    }
}

void mdlModel::SetModelDefaults() {
    if (m_options.setTicketNumberDisplay) {
        m_options.setTicketNumberDisplay(false);
    }
    if (m_options.setLabelColour) {
        for (int state = 0; state < int(kLabelColours.size()); ++state) {
            m_options.setLabelColour(state, kLabelColours[size_t(state)]);
        }
    }
    m_board.setPicture(m_board.imgRes(0));
    // This model lights ON2 with the same face as ON1.
    m_board.setImgRes(2, m_board.imgRes(1));
    // Comes last, so the options are applied with the label defaults and faces already set.
    if (m_options.SetProp) {
        m_options.SetProp();
    }
}

} // namespace fareboard
