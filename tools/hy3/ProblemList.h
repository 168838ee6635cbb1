// ProblemList: the problems found in one file, one line each.
#pragma once

#include <QString>
#include <QStringList>

namespace fareboard::hy3 {

// The problems found in one file, one line each. A file with thousands of faults shows the
// first kShown and then how many more there are.
class ProblemList {
public:
    static constexpr int kShown = 20;

    explicit ProblemList(QString label) : m_label(std::move(label)) {}

    void add(const QString& line);
    void addUnseen(int count) { m_count += count; }
    bool isEmpty() const { return m_count == 0; }
    QStringList lines() const;

private:
    QString m_label;
    QStringList m_lines;
    int m_count = 0;
};

} // namespace fareboard::hy3
