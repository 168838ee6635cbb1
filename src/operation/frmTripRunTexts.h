// frmTripRunTexts: the automatic run's window's own texts.
#pragma once

#include <QString>

// The automatic run's window's own texts, shared by the window and its tests.
namespace fareboard::frmTripRunTexts {

inline const QString kCaption = QStringLiteral("自動運行");
inline const QString kTripClock = QStringLiteral("運行時刻");
inline const QString kNextStop = QStringLiteral("次の停留所");
inline const QString kNoNextStop = QStringLiteral("―");
inline const QString kSpeed = QStringLiteral("速度");
inline const QString kSpeedPrefix = QStringLiteral("×");
inline const QString kInterval = QStringLiteral("時刻表がない系統の間隔");
inline const QString kIntervalSuffix = QStringLiteral(" 秒");
inline const QString kRealTime = QStringLiteral("実時刻");
inline const QString kStart = QStringLiteral("開始");
inline const QString kPause = QStringLiteral("一時停止");
inline const QString kResume = QStringLiteral("再開");
inline const QString kStop = QStringLiteral("停止");

// The state line.
inline const QString kStopped = QStringLiteral("停止中");
inline const QString kRunning = QStringLiteral("運行中（時刻表）");
inline const QString kRunningByInterval = QStringLiteral("運行中（時刻表なし・%1 秒ごと）");
inline const QString kRunningRealTime = QStringLiteral("実時刻で運行中");
inline const QString kWaitingRealTime = QStringLiteral("実時刻で出発を待っています");
inline const QString kPaused = QStringLiteral("一時停止中");
inline const QString kArrived = QStringLiteral("終点に着きました");
inline const QString kStoppedByRoute = QStringLiteral("系統が設定されたので止まりました");
inline const QString kNoRoute = QStringLiteral("系統を設定してから開始してください");
inline const QString kAtLastStop = QStringLiteral("終点なので開始できません");
inline const QString kTimetableRows = QStringLiteral("時刻表の停留所の数が運賃データと違います");
inline const QString kTimetableRefused = QStringLiteral("時刻表 %1 を使えません");
inline const QString kNotSaved = QStringLiteral("速度と間隔を保存できません: %1");
// How many of a refused timetable's lines the message names; the rest are counted.
inline constexpr int kProblemLinesShown = 10;
inline const QString kMoreProblems = QStringLiteral("ほかに %1 行");

} // namespace fareboard::frmTripRunTexts
