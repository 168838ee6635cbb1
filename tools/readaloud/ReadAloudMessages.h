// ReadAloudMessages: every text readaloud shows.
#pragma once

#include <QString>

namespace fareboard::readaloud {

// Every text readaloud shows, shared with its tests.
namespace ReadAloudTexts {
// Holds the Japanese wording of the tool's usage, errors and notes, whose numbered places the
// callers fill with QString::arg. The numbers tie each text to the order of its arguments, so a
// reworded text may move its places but must keep their meaning.
inline const QString kUsage = QStringLiteral(
    "使い方:\n"
    "  readaloud [--readings 読みの一覧] < 文の行         標準入力の各行（UTF-8）を読みます\n"
    "  readaloud [--readings 読みの一覧] 放送データ       放送データ（*tp.csv）の各行を読みます\n"
    "  readaloud [--readings 読みの一覧] --wav 出力.wav 文  文を放送の声で WAV に書きます\n"
    "各行について、文、タブ、放送が合成に渡すカタカナ（録音は [ファイル名]）を 1 行に書きます。\n"
    "読みの一覧は、放送データを読むときはその隣の readings.csv、ほかは --readings "
    "で渡したものです。");
inline const QString kNoDictionary =
    QStringLiteral("MeCab の辞書 %1 が開けません。mecab-ipadic-utf8 を入れてください。");
inline const QString kNoVoice =
    QStringLiteral("espeak-ng の日本語の声が開けません。espeak-ng-data を入れてください。");
inline const QString kNotUtf8 = QStringLiteral("%1 行目: UTF-8 の文ではありません。");
inline const QString kCannotRead = QStringLiteral("%1 が読めません: %2");
inline const QString kCannotWrite = QStringLiteral("%1 に書けません: %2");
// %1 stands twice on purpose: one arg() call fills both with the path.
inline const QString kFaultyBroadcast = QStringLiteral(
    "%1 には正しくない行があり、放送では使われません（hy3tool check %1 で確かめられます）。");
inline const QString kSynthesisFailed = QStringLiteral("音声を合成できませんでした。");
// The full stop is part of this text, so the problem put in %3 should not bring its own.
inline const QString kListLine = QStringLiteral("%1 %2 行目: %3。");
inline const QString kMoreListProblems = QStringLiteral("%1: ほかに %2 行の問題があります。");
// %1 is a line number for standard input, or a file name and a row number for a broadcast file.
inline const QString kNote = QStringLiteral("%1 行目「%2」: %3。");
inline const QString kNoteOfText = QStringLiteral("「%1」: %2。");
} // namespace ReadAloudTexts

} // namespace fareboard::readaloud
