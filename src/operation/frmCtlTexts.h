// frmCtlTexts: the control panel's own texts.
#pragma once

#include <QString>

#include <array>

// The control panel's own texts, shared by the window and its tests.
namespace fareboard::frmCtlTexts {

inline const QString kCaption = QStringLiteral("集中操作盤");
inline const QString kBoardCaptionPrefix = QStringLiteral("バステラボード - 型番:");

// Keypad frame Frame1(1).
inline const std::array<QString, 12> kKeyCaptions{
    QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),    QStringLiteral("3"),
    QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),    QStringLiteral("7"),
    QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("系統"), QStringLiteral("区間")};
inline const QString kReset = QStringLiteral("リセット");
inline const QString kSeparator = QStringLiteral("-");

// List frame Frame1(0).
inline const QString kListTitle = QStringLiteral("系統設定");
inline const QString kRouteHeading = QStringLiteral("系　統");
inline const QString kSectionHeading = QStringLiteral("区間");

// Stepping, display erase, stop-name scrolling, late night.
inline const QString kStepBack = QStringLiteral("データ戻し");
inline const QString kStepForward = QStringLiteral("データ送り");
inline const QString kErase = QStringLiteral("表示消去");
inline const std::array<QString, 2> kScrollLabels{QStringLiteral("ｽｸﾛｰﾙ速度"),
                                                  QStringLiteral("ｽｸﾛｰﾙ間隔")};
inline const QString kLateNight = QStringLiteral("深夜料金");

// Backlight.
inline const QString kBacklight = QStringLiteral("バックライト");
inline const std::array<QString, 3> kBacklightStates{QStringLiteral("OFF"), QStringLiteral("ON1"),
                                                     QStringLiteral("ON2")};

// Announcements.
inline const QString kTapeUnavailable = QStringLiteral("音合使用不可");
inline const QString kTapeAvailable = QStringLiteral("音合使用可");
inline const QString kTapeBack = QStringLiteral("戻し");
inline const QString kTapeNext = QStringLiteral("送り");
inline const QString kTapeStop = QStringLiteral("■");
inline const QString kTapeSet = QStringLiteral("調整");

// Ticket preview.
inline const QString kPreviewFolded = QStringLiteral(">>");
inline const QString kPreviewUnfolded = QStringLiteral("<<");
inline const QString kPreviewOpenTip = QStringLiteral("整理券プレビューを開きます");
inline const QString kPreviewCloseTip = QStringLiteral("整理券プレビューを隠します");
inline const QString kPreviewTitle = QStringLiteral("整理券プレビュー");
inline const QString kPreviewCopy = QStringLiteral("コピー(&C)");
// What assistive technology calls the list of operators under the preview.
inline const QString kOperatorList = QStringLiteral("事業者");

inline const QString kOptions = QStringLiteral("設定...");
inline const QString kVersion = QStringLiteral("ﾊﾞｰｼﾞｮﾝ");

// Route setting: the stop-name display during the lamp test, and the refusals: the system's
// own first lines, and where a file is concerned, which one and what to do.
inline const QString kRouteSetting = QStringLiteral("系統設定");
inline const QString kNotFound = QStringLiteral("指定した系統のデータがありません...");
// The folder looked in, the file's name.
inline const QString kNotFoundWhere = QStringLiteral(
    "\r\n  探したフォルダー：%1\r\n"
    "  解決法：%2 をここに置くか、「設定...」で運賃データのあるフォルダーを選んで下さい.");
// The file, what is broken in it.
inline const QString kDamaged = QStringLiteral(
    "運賃データのファイルが壊れています...\r\n  ファイル：%1\r\n  %2\r\n  解決法：hy3tool "
    "check で調べ、元の表から hy3tool encode で作り直して下さい.");
inline const QString kNoRowCount = QStringLiteral("行数がありません (2 バイトに足りません).");
inline const QString kRowCountOutOfRange =
    QStringLiteral("行数が %1 となっています (1 から 301 までです).");
inline const QString kRowsCut =
    QStringLiteral("行数は %1 ですが、%2 行目の途中でファイルが終わっています.");
// After the description of why a file cannot be read: the file, and what to do.
inline const QString kUnreadable = QStringLiteral("\r\n  %1 を読めません.\r\n  解決法：%2");
inline const QString kUnreadableAdvice =
    QStringLiteral("このファイルを置き直すか、「設定...」で運賃データのあるフォルダーを選び直して"
                   "下さい.");
inline const QString kNoPermissionAdvice =
    QStringLiteral("このファイルに読み取りの権限を与えて下さい (chmod a+r など).");
inline const QString kNotAFileAdvice =
    QStringLiteral("これを取り除くか名前を変えて、運賃データのファイルを置いて下さい.");
inline const QString kNoRows =
    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
inline const QString kSectionBeyondData = QStringLiteral(
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// The end of the program.
inline const QString kExitQuestion = QStringLiteral("バステラを終了しますか？");
inline const QString kExitCaption = QStringLiteral("バステラの終了確認");

// The version box; the developer line ends with the current year.
inline const QString kModelLine = QStringLiteral("型番：");
inline const QString kVersionLine = QStringLiteral("バージョン：");
inline const QString kDistributorLine = QStringLiteral("配布：fareboard プロジェクト");
inline const QString kDeveloperLine = QStringLiteral("開発：fareboard 開発チーム 2024-");
inline const QString kLineEnd = QStringLiteral("\r\n");

// A control's tooltip naming its keyboard key.
inline QString keyTip(const QString& keys) {
    return QStringLiteral("キー: ") + keys;
}

} // namespace fareboard::frmCtlTexts
