// FailingReplacement: files put in place for real, but for one that fails.
#pragma once

#include "core/platform/WholeFileWrite.h"

#include <QSaveFile>

#include <cerrno>

namespace fareboard::test {

// Puts files in place for real, except that the replacing of file `failAt` (from 0) fails, as
// a folder gone read-only meanwhile would make it, and, when `putBackFails`, so does every
// putting back of an old file.
class FailingReplacement : public FileReplacement {
public:
    FailingReplacement(int failAt, bool putBackFails)
        : m_failAt(failAt), m_putBackFails(putBackFails) {}

    bool replace(QSaveFile& file) override {
        if (m_replaced++ == m_failAt) {
            errno = EACCES;
            return false;
        }
        return FileReplacement::replace(file);
    }
    bool putBack(const QString& kept, const QString& path) override {
        return !m_putBackFails && FileReplacement::putBack(kept, path);
    }

private:
    int m_failAt;
    bool m_putBackFails;
    int m_replaced = 0;
};

} // namespace fareboard::test
