// Tests of the readers' checks on every input kept for their fuzzing.
#include "ReaderChecks.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

namespace {

QString startFolder(std::string_view reader) {
    return QStringLiteral(FAREBOARD_FUZZ_STARTS) + u'/' +
           QString::fromLatin1(reader.data(), static_cast<qsizetype>(reader.size()));
}

} // namespace

// The checks the fuzz targets make, on the inputs kept for them: the samples and fixtures
// they start from, and every input that once failed (tests/data/fuzz/<reader>/).
class ReaderInputsTest : public QObject {
    Q_OBJECT

private slots:
    void everyKeptInputPassesItsReadersChecks_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("path");
        for (const fuzz::CheckedReader& reader : fuzz::checkedReaders()) {
            const QDir folder(startFolder(reader.name));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + QStringLiteral(" is empty")));
            const QString name =
                QString::fromLatin1(reader.name.data(), static_cast<qsizetype>(reader.name.size()));
            for (const QString& file : files) {
                QTest::addRow("%s/%s", qPrintable(name), qPrintable(file))
                    << name << folder.filePath(file);
            }
        }
    }
    void everyKeptInputPassesItsReadersChecks() {
        QFETCH(QString, reader);
        QFETCH(QString, path);
        const fuzz::CheckedReader* checked = fuzz::checkedReader(reader.toStdString());
        QVERIFY(checked != nullptr);
        const QString problem = checked->check(readAll(path));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::ReaderInputsTest)

#include "test_reader_inputs.moc"
