// TicketLabels: what the ticket-number labels over the cells are to show.
#pragma once

#include "core/board/BoardLayout.h"

#include <QString>

#include <array>
#include <optional>

namespace fareboard {

// What the ticket-number labels are to show: the first label's face (a word such as "なし"
// or a number), and a text for each label that gets one (entry 0 for label 1); a label
// without one keeps its text.
struct TicketLabels {
    bool firstIsWord = false;
    std::array<std::optional<QString>, BoardLayout::kCellCount> texts;
};

} // namespace fareboard
