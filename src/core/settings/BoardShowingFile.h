// BoardShowingFile: the small text file beside the speech settings that keeps how the board is
// shown.
#pragma once

#include "core/board/BoardShowing.h"

#include <QByteArray>
#include <QString>

namespace fareboard {

// How the board is shown, kept in board.ini in the user's configuration folder, beside the
// speech's own settings and apart from the model's settings file, so that showing the board
// larger changes nothing of what the unit keeps. A short INI text a user may edit by hand:
//
//   [Board]
//   Zoom=2
//   Screen=HDMI-1
//   Background=#00FF00
//   AlwaysOnTop=false
//
// Reading is lenient: a missing, unreadable, oversized or mangled file, an unknown key or a
// value out of its bounds gives the default of what it lacks, never an error.
namespace BoardShowingFile {

inline constexpr qint64 kMaxBytes = qint64(16) * 1024;
// Longer screen names are no screen's.
inline constexpr qsizetype kMaxScreenName = 256;

// The file in a configuration folder; empty when there is no folder.
QString path(const QString& configFolder);

BoardShowing parse(const QByteArray& bytes);
QByteArray format(const BoardShowing& showing);

// The kept showing; the defaults when there is none or it cannot be read.
BoardShowing load(const QString& path);
// Writes the file whole (its folder made when missing) or changes nothing; raises AppError
// when it cannot.
void save(const QString& path, const BoardShowing& showing);

} // namespace BoardShowingFile

} // namespace fareboard
