// Tests of the real choosers, offscreen.
#include "platform/ChooserTexts.h"
#include "platform/DateChooserDialog.h"
#include "platform/QtChoosers.h"
#include "platform/VersionDialog.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace fareboard::test {

namespace {

// The platform's choosers alone; the digit-settings dialog is the board's and tested there.
class PlatformChoosers : public QtChoosers {
public:
    // Opens nothing and leaves the three references as they were. The 0 is the same answer the
    // tests below expect from the colour and date choosers on a cancel.
    int32_t Call_dlg100(QWidget*, const DigitLook&, int16_t, int16_t&, int16_t&,
                        int16_t&) override {
        return 0;
    }
};

// Each description already holds its pattern, so the dialog's filter string for the second entry
// reads "GIF画像(*.gif) (*.gif)", with the pattern twice. The order matters: the file chooser test
// compares the whole list in this order and picks out the GIF entry as item 1.
const QList<FileFilter> kPictureFilter{
    {QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp")},
    {QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")},
    {QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")},
};

// Finds the button through the object name that Qt gives the button box of its own file dialog, so
// it works only while the dialog is not a native one. Without a box the loop runs over an empty
// list, and the result is null just as when no button has the accept role.
QAbstractButton* acceptButton(QFileDialog& dialog) {
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    for (QAbstractButton* button : box ? box->buttons() : QList<QAbstractButton*>()) {
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            return button;
        }
    }
    return nullptr;
}

// Writes the name into the file dialog's name box and presses its accept button, which
// carries the given caption before and after.
void typeAndAccept(QFileDialog& dialog, const QString& name, const QString& caption) {
    // QVERIFY and QCOMPARE return only from the function they stand in. A check that fails here
    // ends this helper, not the handler that called it.
    QAbstractButton* button = acceptButton(dialog);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(button && edit);
    QCOMPARE(button->text(), caption);
    // A change of the name makes the dialog update its accept button, so the caption is compared
    // once more after it to show that the chooser's own text survives.
    edit->setText(name);
    QCOMPARE(button->text(), caption);
    // The dialog looks the typed name up in the folder first.
    QTRY_VERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Gives every entry its own value: entry 0 is 0x010203, entry 15 is 0x102030 and entry 16 is
// 0x112233. Even the largest factor, 17, makes no byte overflow into the next, so the values stay
// within 24 bits, and the three channels of an entry always differ, which makes a swapped channel
// or a shifted entry show up.
CustomColors numberedColours() {
    CustomColors colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = OleColor(0x010203 * (i + 1));
    }
    return colours;
}

} // namespace

// The real choosers, opened offscreen and answered as a user would.
class ChoosersTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, which share the folder and the owner window.
    // The two bytes in panel.bmp are enough because the file chooser's test compares only the
    // path, not a picture.
    void initTestCase() {
        m_folder = std::make_unique<TempFolder>();
        m_folder->write(QStringLiteral("panel.bmp"), "BM");
        m_folder->write(QStringLiteral("sound.wav"), "RIFF");
        QVERIFY(QDir().mkdir(m_folder->path(QStringLiteral("データ"))));
        m_owner.setWindowTitle(QStringLiteral("owner"));
        m_owner.show();
    }

    void folderChooserReturnsTheFolder() {
        const QString chosen = m_folder->path(QStringLiteral("データ"));
        const QString prompt = QStringLiteral("フォルダーを選択してください");
        // The handler has to be in place before the chooser is called: the call returns the user's
        // answer, so it cannot come back until the dialog has been closed from inside the handler.
        const WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), prompt);
            QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog.fileMode(), QFileDialog::Directory);
            QCOMPARE(dialog.labelText(QFileDialog::Reject), ChooserTexts::kCancel);
            QCOMPARE(dialog.labelText(QFileDialog::LookIn), ChooserTexts::kFolderLookIn);
            QCOMPARE(dialog.parentWidget(), &m_owner);
            typeAndAccept(dialog, chosen, ChooserTexts::kFolderAccept);
        });
        QCOMPARE(m_choosers.Qn3FolderDlg(m_button, prompt), chosen);
        QVERIFY(answer.answered());
    }

    void fileChooserOffersTheTypesAndReturnsTheFullPath() {
        const QString chosen = m_folder->path(QStringLiteral("panel.bmp"));
        const WhenShown<QFileDialog> answer([&](QFileDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("パネル画像の選択"));
            QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog.nameFilters(),
                     (QStringList{"ビットマップ(*.bmp) (*.bmp)", "GIF画像(*.gif) (*.gif)",
                                  "JPEG画像(*.jpg) (*.jpg)"}));
            // The list shows the descriptions alone: each already names its pattern.
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->itemText(1), QStringLiteral("GIF画像(*.gif)"));
            QCOMPARE(dialog.labelText(QFileDialog::FileType), ChooserTexts::kFileType);
            // Moves the dialog into the test folder. Only the bare name is typed after this, so
            // the expected result shows that the chooser joins folder and name itself.
            dialog.setDirectory(m_folder->path(QString()));
            typeAndAccept(dialog, QStringLiteral("panel.bmp"), ChooserTexts::kFileAccept);
        });
        QCOMPARE(m_choosers.Qn3FileDlg(m_button, 0, kPictureFilter, QString(),
                                       QStringLiteral("パネル画像の選択")),
                 chosen);
        QVERIFY(answer.answered());
    }

    // Every chooser answers a cancel as nothing chosen and leaves its values alone.
    void cancelledChoosersChooseNothing() {
        // Taking a plain QDialog lets one handler serve the folder, file, date and colour dialogs
        // alike. Each block below limits the life of its WhenShown to one chooser call, so a
        // handler is gone before the next dialog opens.
        const auto cancel = [](QDialog& dialog) { dialog.reject(); };
        {
            const WhenShown<QDialog> answer(cancel);
            QCOMPARE(m_choosers.Qn3FolderDlg(m_button, QStringLiteral("フォルダー")), QString());
            QVERIFY(answer.answered());
        }
        {
            const WhenShown<QDialog> answer(cancel);
            QCOMPARE(m_choosers.Qn3FileDlg(m_button, 0, kPictureFilter, QString(),
                                           QStringLiteral("サウンドの選択")),
                     QString());
            QVERIFY(answer.answered());
        }
        {
            const WhenShown<QDialog> answer(cancel);
            // The choosers with reference arguments report a cancel as 0, so the arguments are
            // compared as well: a dialog that wrote its start value or a half-made choice back
            // would fail here.
            QDate date(2008, 3, 15);
            QCOMPARE(m_choosers.Call_dlg111(m_button, date), 0);
            QCOMPARE(date, QDate(2008, 3, 15));
            QVERIFY(answer.answered());
        }
        {
            const WhenShown<QDialog> answer(cancel);
            OleColor colour = 0x123456;
            CustomColors custom = numberedColours();
            QCOMPARE(m_choosers.Qn3ChooseColor(m_button, colour, custom), 0);
            QCOMPARE(colour, OleColor(0x123456));
            QCOMPARE(custom, numberedColours());
            QVERIFY(answer.answered());
        }
    }

    // The dialog starts from the colour and the first 16 custom colours; what the user left
    // in them comes back, whatever the answer, and the 17th entry is kept.
    void colourChooserEditsTheColourAndTheCustomTable() {
        // Runs once for each row of the _data slot below. The handler makes the same edits in both
        // runs and only the way the dialog is closed differs.
        QFETCH(bool, accept);
        CustomColors custom = numberedColours();
        // A stored entry with bits the dialog cannot show keeps them when it is not edited.
        custom[2] = 0x80000005;
        OleColor colour = 0x00C000;
        const WhenShown<QColorDialog> answer([&](QColorDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), ChooserTexts::kColourTitle);
            QVERIFY(dialog.testOption(QColorDialog::DontUseNativeDialog));
            QCOMPARE(fromQColor(dialog.currentColor()), OleColor(0x00C000));
            // customColor() is static: it reads the one table Qt keeps for the whole application,
            // which the chooser must have filled before showing the dialog. The mask is there for
            // entry 2, whose 0x80000005 can only be offered as 0x000005, since the dialog has no
            // place for the top byte.
            for (int i = 0; i < 16; ++i) {
                QCOMPARE(fromQColor(QColorDialog::customColor(i)), custom[size_t(i)] & 0xFFFFFF);
            }
            // Edits the first and the last of the 16 entries the dialog offers, so that a copy
            // loop that starts late or stops early is noticed at either end.
            QColorDialog::setCustomColor(0, toQColor(0x0000FF));
            QColorDialog::setCustomColor(15, toQColor(0xABCDEF));
            dialog.setCurrentColor(toQColor(0x336699));
            accept ? dialog.accept() : dialog.reject();
        });
        QCOMPARE(m_choosers.Qn3ChooseColor(m_button, colour, custom), accept ? 1 : 0);
        QVERIFY(answer.answered());
        // Only the single colour depends on the answer: 0x336699 after OK, the original 0x00C000
        // after a cancel. The table below is expected to be the same in both runs.
        QCOMPARE(colour, accept ? OleColor(0x336699) : OleColor(0x00C000));
        CustomColors expected = numberedColours();
        expected[0] = 0x0000FF;
        expected[2] = 0x80000005;
        expected[15] = 0xABCDEF;
        QCOMPARE(custom, expected);
    }
    // Qt Test finds this by its name, the test's own plus _data, and calls it before the test to
    // get the rows.
    void colourChooserEditsTheColourAndTheCustomTable_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }

    // Qt's dialogs speak Japanese while a chooser is open, and only then.
    void choosersShowJapanese() {
        // The texts are copied while the dialog is open and compared after the call, so the checks
        // do not depend on the dialog still existing. Labels and buttons go into one list because
        // it does not matter which kind of widget carries a caption.
        QStringList texts;
        const WhenShown<QDialog> answer([&](QDialog& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                texts << label->text();
            }
            for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                texts << button->text();
            }
            dialog.reject();
        });
        OleColor colour = 0;
        CustomColors custom{};
        m_choosers.Qn3ChooseColor(m_button, colour, custom);
        QVERIFY(answer.answered());
        for (const char* expected : {"基本色(&B)", "作成した色(&C)", "作成した色に追加(&A)",
                                     "色相(&E)：", "赤(&R)：", "OK", "キャンセル"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        }
        // Looks for the untranslated captions too, since a dialog translated in part could still
        // pass the list above. "OK" is left out because it is spelled the same in both languages.
        for (const char* english : {"&Basic colors", "Cancel", "&Red:"}) {
            QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);
        }
        // With the chooser closed, translate() gives back its source text only if no installed
        // translator knows it, so this fails if the Japanese texts stay installed after the call.
        QCOMPARE(QCoreApplication::translate("QColorDialog", "&Basic colors"),
                 QStringLiteral("&Basic colors"));
    }

    // The table is one across calls: what one call left is what the next one offers.
    void customColoursCarryToTheNextChooser() {
        // The table starts with zeros, so the 0x00FFFF found in entry 7 after the first call can
        // only have come from the edit made in the dialog.
        CustomColors custom{};
        OleColor colour = 0;
        {
            const WhenShown<QDialog> answer([](QDialog& dialog) {
                QColorDialog::setCustomColor(7, toQColor(0x00FFFF));
                dialog.accept();
            });
            m_choosers.Qn3ChooseColor(m_button, colour, custom);
        }
        QCOMPARE(custom[7], OleColor(0x00FFFF));
        // Something else touched Qt's own table in between: the next call offers ours.
        QColorDialog::setCustomColor(7, Qt::black);
        // Starts at 0, which is also the black just put into Qt's table. The final comparison
        // therefore fails both when the second call does not load the caller's table and when its
        // handler never runs.
        OleColor offered = 0;
        {
            const WhenShown<QDialog> answer([&](QDialog& dialog) {
                offered = fromQColor(QColorDialog::customColor(7));
                dialog.reject();
            });
            m_choosers.Qn3ChooseColor(m_button, colour, custom);
        }
        QCOMPARE(offered, OleColor(0x00FFFF));
    }

    // The text arrives with CR LF line ends and is shown with LF alone. The blank line in the
    // middle stays, the line end after the last line goes, and "<b>x</b>" appears as typed because
    // the label is set to plain text rather than left to detect markup.
    void versionBoxShowsTheTextLineByLine() {
        const QString text = QStringLiteral("型番：517\r\nバージョン：4.0.12\r\n\r\n<b>x</b>\r\n");
        QString shown;
        QString button;
        const WhenShown<VersionDialog> answer([&](VersionDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), ChooserTexts::kVersionTitle);
            shown = dialog.shownText();
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("versionText"));
            QCOMPARE(label->textFormat(), Qt::PlainText);
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
            button = ok->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        m_choosers.Call_dlg110(m_button, 1, text);
        QVERIFY(answer.answered());
        QCOMPARE(shown, QStringLiteral("型番：517\nバージョン：4.0.12\n\n<b>x</b>"));
        QCOMPARE(button, ChooserTexts::kOk);
    }

    // The date passed in is both the start value and the result: the calendar opens on 2008-03-15,
    // and after OK the call returns 1 with 2009-12-31 in the same variable.
    void dateChooserReturnsTheChosenDay() {
        QDate date(2008, 3, 15);
        const WhenShown<DateChooserDialog> answer([](DateChooserDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), ChooserTexts::kDateTitle);
            QCalendarWidget& calendar = dialog.calendar();
            QCOMPARE(calendar.selectedDate(), QDate(2008, 3, 15));
            // Qt takes the first day of the week from the locale by default, so this holds on
            // every machine only if the dialog sets it.
            QCOMPARE(calendar.firstDayOfWeek(), Qt::Sunday);
            calendar.setSelectedDate(QDate(2009, 12, 31));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")),
                              Qt::LeftButton);
        });
        QCOMPARE(m_choosers.Call_dlg111(m_button, date), 1);
        QVERIFY(answer.answered());
        QCOMPARE(date, QDate(2009, 12, 31));
    }

    // The calendar holds the dates of the platform's date record (years 1601 to 9999), so
    // the fixed ticket date keeps its four-digit "yyyy/mm/dd" form whatever year is typed.
    void dateChooserKeepsFourDigitYears_data() {
        // A date out of range becomes the nearest end as a whole, not just in its year:
        // 20245-03-15 gives 9999-12-31, not 9999-03-15. Negative years are valid in QDate and lie
        // before the common era.
        QTest::addColumn<QDate>("typed");
        QTest::addColumn<QDate>("chosen");
        QTest::newRow("five digits") << QDate(20245, 3, 15) << QDate(9999, 12, 31);
        QTest::newRow("three digits") << QDate(980, 3, 15) << QDate(1601, 1, 1);
        QTest::newRow("before the era") << QDate(-44, 3, 15) << QDate(1601, 1, 1);
        QTest::newRow("in range") << QDate(1999, 12, 31) << QDate(1999, 12, 31);
    }
    void dateChooserKeepsFourDigitYears() {
        QFETCH(QDate, typed);
        QFETCH(QDate, chosen);
        // Built directly and never shown, so no handler is needed. The expected date is checked on
        // two routes: selected in an existing calendar, and given to the constructor.
        DateChooserDialog dialog(QDate(2008, 3, 15));
        // This is the object name of the year box inside Qt's own calendar widget; the box takes
        // its limits from the calendar's date range.
        auto* year = dialog.findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(year);
        QCOMPARE(year->minimum(), 1601);
        QCOMPARE(year->maximum(), 9999);
        dialog.calendar().setSelectedDate(typed);
        QCOMPARE(dialog.date(), chosen);
        // Opened on a stored date outside the range, it starts at the nearest end.
        QCOMPARE(DateChooserDialog(typed).date(), chosen);
    }

    // A date record that names no day opens the calendar on today.
    void dateChooserStartsOnTodayForNoDate() {
        // A default QDate is invalid and stands for the record without a day. Today is only where
        // the calendar opens: after the cancel the caller's date must still be invalid.
        QDate date;
        QDate opened;
        const WhenShown<DateChooserDialog> answer([&](DateChooserDialog& dialog) {
            opened = dialog.date();
            dialog.reject();
        });
        QCOMPARE(m_choosers.Call_dlg111(m_button, date), 0);
        QCOMPARE(opened, QDate::currentDate());
        QVERIFY(!date.isValid());
    }

private:
    PlatformChoosers m_choosers;
    // Must stay declared before m_button, whose initialiser uses it as the parent. As the parent
    // it also deletes the button, which is why a raw pointer is enough there.
    QWidget m_owner;
    // The control the choosers are called from: a dialog belongs to its window.
    QWidget* m_button = new QWidget(&m_owner);
    // Empty until initTestCase() fills it; the tests that use paths rely on that having run.
    std::unique_ptr<TempFolder> m_folder;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ChoosersTest)

#include "test_choosers.moc"
