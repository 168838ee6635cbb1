// The options as one record: set back in the settings load's order, and shown by the controls.
#include "Options.h"

#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "support/TestMain.h"
#include "widgets/ColourButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace fareboard::test {

namespace {

constexpr int kDateMode0 = optionField("Option4(0)");

OptionInfo defaults(Options& options) {
    return defaultOptionInfo(options.model.fixedTicketDate());
}

// What the dialog's controls show, field by field, as the settings file would keep it.
OptionInfo shownOptions(Options& options) {
    OptionInfo shown;
    for (int field = 0; field < kOptionFieldCount; ++field) {
        const std::string_view name = kOptionFields[size_t(field)].control;
        QWidget& control =
            options.control<QWidget>(QString::fromLatin1(name.data(), qsizetype(name.size())));
        OptionValue& value = shown[size_t(field)];
        if (auto* box = qobject_cast<QLineEdit*>(&control)) {
            value.text = box->text();
        } else if (auto* label = qobject_cast<QLabel*>(&control)) {
            value.text = label->text();
        } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
            value.number = check->checkState() == Qt::PartiallyChecked ? 2 : check->isChecked();
        } else if (auto* button = qobject_cast<QRadioButton*>(&control)) {
            value.number = button->isChecked() ? kOptionSelected : 0;
        } else if (auto* colour = qobject_cast<ColourButton*>(&control)) {
            value.number = int32_t(colour->colour());
        } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
            value.number = list->currentIndex();
        }
    }
    return shown;
}

} // namespace

class OptionInfoTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog starts at the table's defaults, and its accessors read the same controls.
    void startsAtTheTablesDefaults() {
        Options options;
        QVERIFY(options.model.GetOptionInfo() == defaults(options));
        QCOMPARE(options.model.labelColour(1), OleColor(kOptionFields[4].defaultValue));
        QVERIFY(shownOptions(options) == defaults(options));
    }

    // Both stored values of a group are set in turn: a group may be left with no selection, or
    // with the later of two selected, and reads back so.
    void everyValueOfAGroupIsSet_data() {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<int>>("read");
        QTest::addColumn<int>("dateMode");
        QTest::newRow("one selected") << QList<int>{0, 0, -1} << QList<int>{0, 0, -1} << 2;
        QTest::newRow("none") << QList<int>{0, 0, 0} << QList<int>{0, 0, 0} << 0;
        QTest::newRow("two: the later") << QList<int>{-1, -1, 0} << QList<int>{0, -1, 0} << 1;
        QTest::newRow("any non-zero selects") << QList<int>{0, 1, 0} << QList<int>{0, -1, 0} << 1;
    }
    void everyValueOfAGroupIsSet() {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, read);
        QFETCH(int, dateMode);
        Options options;
        OptionInfo info = defaults(options);
        for (int i = 0; i < 3; ++i) {
            info[size_t(kDateMode0 + i)].number = stored[i];
        }
        options.dialog.SetOptionInfo(info);
        const OptionInfo back = options.model.GetOptionInfo();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back[size_t(kDateMode0 + i)].number, read[i]);
        }
        QCOMPARE(int(options.model.ticketDateMode()), dateMode);
        QVERIFY(shownOptions(options) == back);
    }

    // The board shows the face of the stored panel choice: the first page is set before the
    // backlight is refreshed, the digit page after it; the preview takes the stored colours.
    void backlightIsRefreshedBetweenTheFirstPageAndTheDigits() {
        Options options;
        OptionInfo info = defaults(options);
        info[size_t(optionField("txtSelectPanel(2)"))].text = QStringLiteral("/p/on2.gif");
        info[size_t(optionField("Command8(0)"))].number = 0x112233;
        info[size_t(optionField("Command8(2)"))].number = 0x445566;
        options.backlight.setSelected(1);
        QString panelAtRefresh;
        OleColor digitsAtRefresh = 0;
        options.backlight.setOnClick([&](int) {
            panelAtRefresh = options.model.panelPath(2);
            digitsAtRefresh = options.model.digitBackColour();
        });
        options.dialog.SetOptionInfo(info);
        QCOMPARE(options.backlight.clicks(), QList<int>{1});
        QCOMPARE(panelAtRefresh, QStringLiteral("/p/on2.gif"));
        QCOMPARE(digitsAtRefresh, OleColor(0x808080));
        const auto& preview = options.control<M_Degit>(QStringLiteral("M_Degit1"));
        QCOMPARE(preview.BackColor(), OleColor(0x112233));
        QCOMPARE(preview.DegitForeColor(), OleColor(0x445566));
    }

    // A value its control refuses stops the setting there: what came before stays, nothing
    // after is set. The grey state of a check box is a value like the others.
    void refusedValueStopsTheRest() {
        Options options;
        OptionInfo info = defaults(options);
        info[size_t(optionField("Check2"))].number = 2;
        info[size_t(optionField("Check3(1)"))].number = 1;
        info[size_t(optionField("Combo4(1)"))].number = 40;
        info[size_t(optionField("Check3(2)"))].number = 1;
        info[size_t(optionField("Check4"))].number = 1;
        int code = 0;
        try {
            options.dialog.SetOptionInfo(info);
        } catch (const AppError& error) {
            code = error.code();
        }
        QCOMPARE(code, 9);
        QCOMPARE(options.model.ticketNumberPad(), int16_t(2));
        QCOMPARE(options.control<QCheckBox>(QStringLiteral("Check2")).checkState(),
                 Qt::PartiallyChecked);
        QVERIFY(options.model.infoNumberChecked(InfoNumber::TicketNumber));
        QVERIFY(options.control<QComboBox>(QStringLiteral("Combo4(1)")).isEnabled());
        QCOMPARE(options.model.infoListPosition(InfoList::TicketNumberCell), 0);
        QVERIFY(!options.model.infoNumberChecked(InfoNumber::RouteNumber));
        QVERIFY(!options.model.chimeiBold());
    }

    // The controls show the options whether these were set before the controls were built or
    // after, refusals and the controls' own limits included.
    void controlsShowTheOptions() {
        struct Step {
            int field;
            OptionValue value;
        };
        const QString longText(kTextBoxMaxLength + 100, u'運');
        const std::vector<Step> steps{
            {optionField("Text2(0)"), {0, longText}},
            {optionField("Label10"), {0, longText}},
            {optionField("Check2"), {2, {}}},
            {optionField("Check1"), {3, {}}},
            {optionField("Check3(0)"), {-1, {}}},
            {optionField("Option3(1)"), {kOptionSelected, {}}},
            {optionField("Option3(6)"), {5, {}}},
            {optionField("Option3(2)"), {0, {}}},
            {optionField("Option4(2)"), {kOptionSelected, {}}},
            {optionField("Option4(2)"), {0, {}}},
            {optionField("Combo2"), {-1, {}}},
            {optionField("Combo2"), {-2, {}}},
            {optionField("Combo3"), {4, {}}},
            {optionField("Combo3"), {5, {}}},
            {optionField("Combo4(0)"), {39, {}}},
            {optionField("Combo4(0)"), {40, {}}},
            {optionField("Combo4(4)"), {149, {}}},
            {optionField("Combo1"), {150, {}}},
            {optionField("Command8(1)"), {-2, {}}},
            {optionField("txtSelectSound(3)"), {0, QStringLiteral("/音/a.wav")}},
        };
        Options later;
        Options built;
        built.dialog.ensureControls();
        for (const Step& step : steps) {
            for (Options* options : {&later, &built}) {
                try {
                    options->model.setValue(step.field, step.value);
                } catch (const AppError&) {
                }
            }
            QVERIFY2(shownOptions(built) == built.model.GetOptionInfo(),
                     kOptionFields[size_t(step.field)].control.data());
        }
        QVERIFY(later.model.GetOptionInfo() == built.model.GetOptionInfo());
        QCOMPARE(built.model.fareFolder().size(), kTextBoxMaxLength);
        QCOMPARE(built.model.fixedTicketDate(), longText);
        QVERIFY(shownOptions(later) == later.model.GetOptionInfo());
        QCOMPARE(later.control<QCheckBox>(QStringLiteral("Check2")).checkState(),
                 Qt::PartiallyChecked);
        QVERIFY(later.control<QRadioButton>(QStringLiteral("Option3(6)")).isChecked());
        QVERIFY(!later.control<QRadioButton>(QStringLiteral("Option3(7)")).isChecked());
        QCOMPARE(later.model.ticketDateMode(), TicketDateMode::DrawingDay);
    }

    // What the user sets in a control is the option: a text typed, a box checked, a list
    // position, a button of a group.
    void whatTheUserSetsIsTheOption() {
        Options options;
        options.dialog.setPage(4);
        options.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options.dialog));
        auto& slot = options.control<QLineEdit>(QStringLiteral("txtSelectSound(0)"));
        QTest::keyClicks(&slot, QStringLiteral("/s/bell.wav"));
        QCOMPARE(options.model.soundSlot(SoundSlot::RouteSetting), QStringLiteral("/s/bell.wav"));
        QTest::mouseClick(&options.control<QRadioButton>(QStringLiteral("Option2(1)")),
                          Qt::LeftButton);
        QVERIFY(!options.model.stepSoundAlways());
        options.control<QComboBox>(QStringLiteral("Combo1")).setCurrentIndex(9);
        QCOMPARE(options.model.stepSoundColumnPosition(), 9);
        options.dialog.setPage(3);
        QTest::mouseClick(&options.control<QCheckBox>(QStringLiteral("Check4")), Qt::LeftButton, {},
                          QPoint(8, 8));
        QVERIFY(options.model.chimeiBold());
        QVERIFY(shownOptions(options) == options.model.GetOptionInfo());
        options.dialog.hide();
    }

    // A click leaves the grey state for good: the box goes on between checked and unchecked.
    void clickLeavesTheGreyState() {
        Options options;
        options.model.setTicketNumberPad(2);
        auto& box = options.control<QCheckBox>(QStringLiteral("Check2"));
        options.dialog.setPage(1);
        options.model.setTicketNumbersShown(true);
        box.click();
        QCOMPARE(options.model.ticketNumberPad(), int16_t(1));
        box.click();
        box.click();
        QCOMPARE(options.model.ticketNumberPad(), int16_t(1));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::OptionInfoTest)

#include "test_option_info.moc"
