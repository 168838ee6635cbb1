// ChooserTexts: the captions of the choosers' dialogs.
#pragma once

#include <QString>

namespace fareboard {

// The captions of the choosers' dialogs, shared by the dialogs and their tests. The titles of
// the folder and file choosers come from their callers.
namespace ChooserTexts {
inline const QString kFolderLookIn = QStringLiteral("フォルダーの場所：");
inline const QString kFolderName = QStringLiteral("フォルダー名：");
inline const QString kFolderAccept = QStringLiteral("選択");

inline const QString kFileLookIn = QStringLiteral("ファイルの場所：");
inline const QString kFileName = QStringLiteral("ファイル名：");
inline const QString kFileType = QStringLiteral("ファイルの種類：");
inline const QString kFileAccept = QStringLiteral("開く");

inline const QString kColourTitle = QStringLiteral("色の設定");

inline const QString kVersionTitle = QStringLiteral("バージョン情報");

inline const QString kDateTitle = QStringLiteral("日付の選択");

inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("キャンセル");
} // namespace ChooserTexts

} // namespace fareboard
