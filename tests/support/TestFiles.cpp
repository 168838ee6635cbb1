// Test files: paths of the source tree and temporary folders.
#include "support/TestFiles.h"

#include <QFile>
#include <QTest>

namespace fareboard::test {

QString sourcePath(const QString& relative) {
    // The macro must be a string literal, as it is joined to the slash at compile time.
    return QStringLiteral(FAREBOARD_SOURCE_DIR "/") + relative;
}

TempFolder::TempFolder() {
    if (!m_dir.isValid()) {
        qFatal("cannot create a temporary folder");
    }
}

QString TempFolder::path(const QString& name) const {
    return m_dir.filePath(name);
}

// Opening truncates, so writing the same name again replaces the file. A subfolder in the name
// must exist already, or the open fails and ends the test.
QString TempFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(file));
    }
    return file;
}

QByteArray readAll(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened reads the same as an empty one.
        return {};
    }
    return in.readAll();
}

} // namespace fareboard::test
