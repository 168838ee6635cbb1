// Test files: the source tree's fixtures and temporary folders.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace fareboard::test {

// A path inside the source tree, for committed samples and fixtures.
QString sourcePath(const QString& relative);

// A fresh temporary folder that removes itself; fails the test when it cannot be made.
class TempFolder {
public:
    TempFolder();
    // The folder itself, and a path inside it.
    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const;
    // Writes bytes to a file in the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readAll(const QString& path);

} // namespace fareboard::test
