// The characters of a text that CP932 cannot hold, for a message.
#pragma once

#include <QString>

namespace fareboard::hy3 {

// The first few characters of a text that CP932 cannot hold, for a message that names them.
QString charactersWithoutCp932(const QString& text);

} // namespace fareboard::hy3
