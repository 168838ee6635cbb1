// The ticket preview end to end: choosing a plug-in on the options' ticket page, what the page
// and the panel show of it, and the ticket the panel draws at every refresh.
#include "PanelFixture.h"

#include "core/ticket/BarcodeReader.h"
#include "core/ticket/TicketPluginReader.h"
#include "core/ticket/mdlSeiriken.h"
#include "options/OptionTexts.h"
#include "support/FareFileBuilder.h"
#include "support/TestMain.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace fareboard::test {

namespace {

QString samplePlugin(const QString& file) {
    return sourcePath(QStringLiteral("samples/plugins/") + file);
}

QStringList lines(const QListWidget& list) {
    QStringList result;
    for (int i = 0; i < list.count(); ++i) {
        result << list.item(i)->text();
    }
    return result;
}

QStringList items(const QComboBox& combo) {
    QStringList result;
    for (int i = 0; i < combo.count(); ++i) {
        result << combo.itemText(i);
    }
    return result;
}

} // namespace

class TicketPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_f = std::make_unique<PanelFixture>();
        m_f->options.setUseTicketPreview(true);
    }
    void cleanup() { m_f.reset(); }

    void aChosenPluginShowsWhatItPrints_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("operators");
        QTest::newRow("no bar codes: six lines")
            << "stop-date.4SP" << QStringList{"日付の印字 ---> 可能",     "時刻の印字 ---> 可能",
                                              "系統番号の印字 ---> 可能", "停名の印字 ---> 可能",
                                              "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}
            << QSize(220, 110) << QStringList();
        QTest::newRow("bar codes: ten lines")
            << "barcode.4SP"
            << QStringList{"日付の印字 ---> 可能",
                           "時刻の印字 ---> 可能",
                           "系統番号の印字 ---> 可能",
                           "停名の印字 ---> 不可",
                           "バーコード印字 ---> 可能",
                           "バーコード本数 ---> 2",
                           "バーコード系統方式 ---> 系統番号＋往復フラグ",
                           "設定可能な系統範囲 ---> 1 ～ 999",
                           "停留所認識範囲 ---> 1 ～ 99",
                           "社名切り替え:---> 可能"}
            << QSize(230, 112) << QStringList{"みなと交通", "やまなみバス", "さくら観光バス"};
        QTest::newRow("serial bar code")
            << "serial-code128.4SP"
            << QStringList{"日付の印字 ---> 可能",           "時刻の印字 ---> 不可",
                           "系統番号の印字 ---> 不可",       "停名の印字 ---> 不可",
                           "バーコード印字 ---> 可能",       "バーコード本数 ---> 1",
                           "バーコード系統方式 ---> 連番式", "設定可能な系統範囲 ---> 1 ～ 99999",
                           "停留所認識範囲 ---> 1 ～ 300",   "社名切り替え:---> 不可"}
            << QSize(200, 112) << QStringList();
    }
    void aChosenPluginShowsWhatItPrints() {
        QFETCH(QString, file);
        PanelFixture& f = *m_f;
        const QString path = samplePlugin(file);
        choose(path);
        QCOMPARE(f.choosers.fileCalls().size(), 1);
        QCOMPARE(f.choosers.fileCalls()[0].title, OptionTexts::kPluginTitle);
        QCOMPARE(f.choosers.fileCalls()[0].filter, OptionTexts::pluginFilter());
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.options.ticketPluginPath(), path);
        QTEST(lines(option<QListWidget>("List1")), "expected");
        QCOMPARE(option<QPlainTextEdit>("txtPlginComment").toPlainText(),
                 readTicketPlugin(path).plugin->notes);
        QTEST(f.control<QLabel>("picSeirikenPrev").size(), "size");
        QTEST(items(f.control<QComboBox>("Combo1")), "operators");
    }

    // Each choice starts the operator list again: the same plug-in twice shows each name once,
    // a plug-in without names leaves it empty.
    void eachChoiceFillsTheOperatorListAfresh() {
        PanelFixture& f = *m_f;
        const QStringList names{"みなと交通", "やまなみバス", "さくら観光バス"};
        choose(samplePlugin("barcode.4SP"));
        choose(samplePlugin("barcode.4SP"));
        QCOMPARE(items(f.control<QComboBox>("Combo1")), names);
        choose(samplePlugin("plain.4SP"));
        QCOMPARE(items(f.control<QComboBox>("Combo1")), QStringList());
        QCOMPARE(f.control<QLabel>("picSeirikenPrev").size(), QSize(200, 110));
    }

    // A refused file is reported and changes nothing: not the page, not the preview, not the
    // operators of the plug-in still in use. A cancelled choice says nothing.
    void aRefusedFileKeepsThePluginInUse() {
        PanelFixture& f = *m_f;
        const QString good = samplePlugin("barcode.4SP");
        choose(good);
        const QStringList before = lines(option<QListWidget>("List1"));
        const QString notes = option<QPlainTextEdit>("txtPlginComment").toPlainText();
        const QString bad = f.folder.write("bad.4SP", "{\"format\": \"fareboard-ticket\"}");
        choose(bad);
        QCOMPARE(f.boxes.shown().size(), 1);
        const FakeMessageBoxes::Shown& box = f.boxes.shown()[0];
        QCOMPARE(box.text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        QCOMPARE(box.caption, QStringLiteral("プラグインロードエラー"));
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(f.options.ticketPluginPath(), good);
        QCOMPARE(lines(option<QListWidget>("List1")), before);
        QCOMPARE(option<QPlainTextEdit>("txtPlginComment").toPlainText(), notes);
        QCOMPARE(f.control<QLabel>("picSeirikenPrev").size(), QSize(230, 112));
        QCOMPARE(f.control<QComboBox>("Combo1").count(), 3);

        choose(QString());
        QCOMPARE(f.boxes.shown().size(), 1);
        QCOMPARE(f.options.ticketPluginPath(), good);
    }

    // "×" forgets the plug-in on the page; the preview and the operators stay as they are.
    void forgettingLeavesThePreview() {
        PanelFixture& f = *m_f;
        choose(samplePlugin("barcode.4SP"));
        option<QPushButton>("Command11").click();
        QCOMPARE(f.options.ticketPluginPath(), QString());
        QCOMPARE(option<QListWidget>("List1").count(), 0);
        QCOMPARE(option<QPlainTextEdit>("txtPlginComment").toPlainText(), QString());
        QCOMPARE(f.control<QLabel>("picSeirikenPrev").size(), QSize(230, 112));
        QCOMPARE(f.control<QComboBox>("Combo1").count(), 3);
    }

    // The settings' last step reads the stored plug-in: shown when valid, silently nothing
    // when not, the preview keeping its design size.
    void theStoredPluginIsReadAtStart() {
        PanelFixture& f = *m_f;
        OptionInfo info = f.options.GetOptionInfo();
        const QString path = samplePlugin("barcode.4SP");
        info[size_t(optionField("txtSeiriPlgDir"))].text = path;
        f.dialog.SetOptionInfo(info);
        // Read before the page was first shown, the page shows it once built.
        QCOMPARE(option<QListWidget>("List1").count(), 10);
        QCOMPARE(option<QPlainTextEdit>("txtPlginComment").toPlainText(),
                 readTicketPlugin(path).plugin->notes);
        QCOMPARE(f.control<QComboBox>("Combo1").count(), 3);
        QCOMPARE(f.control<QLabel>("picSeirikenPrev").size(), QSize(230, 112));

        PanelFixture fresh;
        info[size_t(optionField("txtSeiriPlgDir"))].text = fresh.folder.write("bad.4SP", "{}");
        fresh.dialog.SetOptionInfo(info);
        QVERIFY(fresh.boxes.shown().isEmpty());
        QCOMPARE(fresh.options.ticketPluginPath(),
                 info[size_t(optionField("txtSeiriPlgDir"))].text);
        fresh.dialog.ensureControls();
        QCOMPARE(fresh.dialog.findChild<QListWidget*>("List1")->count(), 0);
        QCOMPARE(fresh.dialog.findChild<QPlainTextEdit*>("txtPlginComment")->toPlainText(),
                 QString());
        QCOMPARE(fresh.control<QLabel>("picSeirikenPrev").size(), QSize(220, 93));
        QCOMPARE(fresh.control<QComboBox>("Combo1").count(), 0);
    }

    // At each step the panel shows the plug-in's ticket of the stop, for the operator chosen
    // under it; with the preview off it is white, and the copy is what the preview shows.
    void thePreviewShowsTheTicketOfEachStop() {
        PanelFixture& f = *m_f;
        PluginTicketDrawing real;
        f.ticket.drawWith(&real);
        const QString path = samplePlugin("barcode.4SP");
        choose(path);
        FareRow first = FareFileBuilder::numberedStop(1);
        FareRow second = FareFileBuilder::numberedStop(2);
        second.TicketNo = 5;
        f.writeRoute("12", FareFileBuilder().stop(first).stop(second).bytes());
        f.setRoute("12", "1");
        f.control<QComboBox>("Combo1").setCurrentIndex(2);
        f.click("Command2(1)");

        const TicketValues& ticket = f.ticket.calls().last().ticket;
        QCOMPARE(ticket.ticketNo, int16_t(5));
        QCOMPARE(ticket.operatorIndex, int16_t(2));
        const qreal ratio = f.panel.preview().devicePixelRatio();
        QCOMPARE(ratio, f.control<QLabel>("picSeirikenPrev").devicePixelRatioF());
        QImage expected(QSize(230, 112) * ratio, QImage::Format_RGB32);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::white);
        // The library's form of the call, value by value, draws the same ticket.
        QCOMPARE(mdlSeiriken::QN4_DrawSeiriken(path, expected, ticket.stopName, ticket.date,
                                               ticket.time, 12, 5, 2, 2),
                 1);
        QCOMPARE(f.panel.preview(), expected);
        // The picture box shows it as drawn.
        const QImage shown = f.control<QLabel>("picSeirikenPrev").grab().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), expected);

        f.panel.findChild<QAction*>("MnuHideCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 expected);

        f.options.setUseTicketPreview(false);
        f.click("Command2(0)");
        QImage white(expected.size(), QImage::Format_RGB32);
        white.setDevicePixelRatio(ratio);
        white.fill(Qt::white);
        QCOMPARE(f.panel.preview(), white);
    }

    // The panel as the screen shows it, unfolded: a reader held to the preview and the panel
    // around it reads both bar codes of the sample, each with its quiet zones.
    void theSampleBarcodesReadFromTheScreen() {
        PanelFixture& f = *m_f;
        PluginTicketDrawing real;
        f.ticket.drawWith(&real);
        choose(samplePlugin("barcode.4SP"));
        f.writeRoute("12", FareFileBuilder()
                               .stop(FareFileBuilder::numberedStop(1))
                               .stop(FareFileBuilder::numberedStop(2))
                               .bytes());
        f.setRoute("12", "1");
        f.click("Check4");
        f.click("Command2(1)");
        const QLabel& preview = f.control<QLabel>("picSeirikenPrev");
        const qreal ratio = preview.devicePixelRatioF();
        const QImage screen = f.panel.grab().toImage();
        const QRect around = QRect(preview.geometry().topLeft() * ratio, preview.size() * ratio)
                                 .adjusted(-8, -8, 8, 8)
                                 .intersected(screen.rect());
        QList<ReadBarcode> read = readBarcodes(screen.copy(around));
        std::sort(read.begin(), read.end(),
                  [](const ReadBarcode& a, const ReadBarcode& b) { return a.data < b.data; });
        QCOMPARE(read, (QList<ReadBarcode>{{QStringLiteral("I2/5"), "012102"},
                                           {QStringLiteral("Codabar"), "A012102A"}}));
    }

private:
    template <class Control> Control& option(const char* name) {
        m_f->dialog.ensureControls();
        auto* found = m_f->dialog.findChild<Control*>(QLatin1String(name));
        if (!found) {
            qFatal("no control %s", name);
        }
        return *found;
    }
    // "..." on the ticket page, the chooser answering path (empty: cancelled).
    void choose(const QString& path) {
        m_f->choosers.setFileResult(path);
        option<QPushButton>("Command1").click();
    }

    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::TicketPreviewTest)

#include "test_ticket_preview.moc"
