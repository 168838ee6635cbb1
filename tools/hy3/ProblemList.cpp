// ProblemList: a file's problems, the first of them shown.
#include "ProblemList.h"

#include "Hy3Messages.h"

namespace fareboard::hy3 {

void ProblemList::add(const QString& line) {
    ++m_count;
    if (m_lines.size() < kShown) {
        m_lines.append(line);
    }
}

QStringList ProblemList::lines() const {
    QStringList all = m_lines;
    if (m_count > m_lines.size()) {
        all.append(message(Msg::MoreProblems, m_label, m_count - m_lines.size()));
    }
    return all;
}

} // namespace fareboard::hy3
