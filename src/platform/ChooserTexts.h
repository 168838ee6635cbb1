#pragma once

#include <QString>

namespace fareboard {

// The captions of the choosers' dialogs, shared by the dialogs and their tests. The titles of
// the folder and file choosers come from their callers.
struct ChooserTexts {
    static inline const QString folderLookIn = QStringLiteral("フォルダーの場所：");
    static inline const QString folderName = QStringLiteral("フォルダー名：");
    static inline const QString folderAccept = QStringLiteral("選択");

    static inline const QString fileLookIn = QStringLiteral("ファイルの場所：");
    static inline const QString fileName = QStringLiteral("ファイル名：");
    static inline const QString fileType = QStringLiteral("ファイルの種類：");
    static inline const QString fileAccept = QStringLiteral("開く");

    static inline const QString colourTitle = QStringLiteral("色の設定");

    static inline const QString versionTitle = QStringLiteral("バージョン情報");

    static inline const QString dateTitle = QStringLiteral("日付の選択");

    static inline const QString ok = QStringLiteral("OK");
    static inline const QString cancel = QStringLiteral("キャンセル");
};

} // namespace fareboard
