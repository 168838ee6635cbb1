// BoardShowingTexts: the texts of the board's context menu, and the colours it offers.
#pragma once

#include "core/platform/OleColor.h"

#include <QString>

#include <array>

namespace fareboard {

// The texts of the board's context menu and of its messages, shared by the menu and its tests.
namespace BoardShowingTexts {
inline const QString kSizeSection = QStringLiteral("表示の大きさ");
inline const std::array<QString, 4> kZooms{QStringLiteral("×1 (等倍)"), QStringLiteral("×2"),
                                           QStringLiteral("×3"), QStringLiteral("×4")};
inline const QString kFullScreen = QStringLiteral("全画面表示");
inline const QString kLeaveFullScreen = QStringLiteral("全画面表示を終了");
inline const QString kScreenMenu = QStringLiteral("全画面表示の画面");
// The screen's number from 1, its name and its size.
inline const QString kScreenEntry = QStringLiteral("%1: %2 (%3×%4)");
inline const QString kBackgroundMenu = QStringLiteral("全画面表示の背景");
inline const QString kOtherColour = QStringLiteral("その他の色...");
inline const QString kAlwaysOnTop = QStringLiteral("常に手前に表示");
inline const QString kSaveFailed = QStringLiteral("表示の設定を保存できませんでした。");

// The backgrounds offered for full screen: black, and the two chroma colours compositing
// software keys out.
struct Background {
    QString text;
    OleColor colour;
};
inline const std::array<Background, 3> kBackgrounds{{
    {QStringLiteral("黒"), 0x000000},
    {QStringLiteral("グリーンバック (クロマキー)"), 0x00FF00},
    {QStringLiteral("ブルーバック (クロマキー)"), 0xFF0000},
}};
} // namespace BoardShowingTexts

} // namespace fareboard
