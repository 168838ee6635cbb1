#pragma once

#include <QString>

// The remote window's texts, shared by the window and its tests.
namespace fareboard::RemoteTexts {

inline const QString kCaption = QStringLiteral("リモート操作");
// The board's context menu and the key that opens the window.
inline const QString kMenuEntry = QStringLiteral("リモート操作(&R)...");

inline const QString kThisComputer = QStringLiteral("このコンピューターだけ (127.0.0.1)");
inline const QString kLocalNetwork =
    QStringLiteral("同じネットワークのスマートフォン・タブレットからも");
inline const QString kStart = QStringLiteral("開始");
inline const QString kStop = QStringLiteral("停止");
inline const QString kPageLabel = QStringLiteral("操作盤:");
inline const QString kMirrorLabel = QStringLiteral("ミラー:");
inline const QString kCopy = QStringLiteral("コピー");

inline const QString kOff = QStringLiteral(
    "リモート操作は止まっています。「開始」を押すと、ブラウザーから操作盤のキーを押したり、"
    "ボードを映したりできます。");
inline const QString kOnThisComputer = QStringLiteral(
    "このコンピューターのブラウザーだけがつなげます。ミラーのアドレスは配信ソフトのブラウザー"
    "ソースに使えます。");
inline const QString kOnLocalNetwork = QStringLiteral(
    "スマートフォンでコードを読み取って下さい。同じネットワークにいる人は、このコードかアドレスを"
    "見れば誰でもキーを押せます。通信は暗号化されません (TLS なし)。信頼できるネットワークだけで"
    "使って下さい。");
inline const QString kViewers = QStringLiteral("接続中のブラウザー: %1");
// The reason follows.
inline const QString kCannotStart = QStringLiteral("リモート操作を開始できません: ");
inline const QString kNoModule =
    QStringLiteral("サーバーのモジュール (fareboard-remote.so) が見つからないか、開けません。");

} // namespace fareboard::RemoteTexts
