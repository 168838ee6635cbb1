// The options as one record: read from the dialog's controls and set back as the user would.
#include "Options.h"

#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace fareboard::test {

namespace {

constexpr int kDateMode0 = optionField("Option4(0)");

OptionInfo defaults(Options& options) {
    return defaultOptionInfo(options.dialog.fixedTicketDate());
}

} // namespace

class OptionInfoTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog starts at the table's defaults, and its accessors read the same controls.
    void startsAtTheTablesDefaults() {
        Options options;
        QVERIFY(options.dialog.GetOptionInfo() == defaults(options));
        QCOMPARE(options.dialog.labelColour(1), OleColor(kOptionFields[4].defaultValue));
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
        const OptionInfo back = options.dialog.GetOptionInfo();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back[size_t(kDateMode0 + i)].number, read[i]);
        }
        QCOMPARE(int(options.dialog.ticketDateMode()), dateMode);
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
            panelAtRefresh = options.dialog.panelPath(2);
            digitsAtRefresh = options.dialog.digitBackColour();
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
        QCOMPARE(options.dialog.ticketNumberPad(), int16_t(2));
        QCOMPARE(options.control<QCheckBox>(QStringLiteral("Check2")).checkState(),
                 Qt::PartiallyChecked);
        QVERIFY(options.dialog.infoNumberChecked(InfoNumber::TicketNumber));
        QVERIFY(options.control<QComboBox>(QStringLiteral("Combo4(1)")).isEnabled());
        QCOMPARE(options.dialog.infoListPosition(InfoList::TicketNumberCell), 0);
        QVERIFY(!options.dialog.infoNumberChecked(InfoNumber::RouteNumber));
        QVERIFY(!options.dialog.chimeiBold());
    }

    // Until the dialog is first shown its options are kept as values; each is taken or refused
    // as its control takes or refuses it, and the controls, once built, hold the same.
    void keptOptionsFollowTheirControls() {
        struct Step {
            const char* control;
            OptionValue value;
        };
        const QString longText(kTextBoxMaxLength + 100, u'運');
        const std::vector<Step> steps{
            {"Text2(0)", {0, longText}},
            {"Label10", {0, longText}},
            {"Check2", {2, {}}},
            {"Check1", {3, {}}},
            {"Check3(0)", {-1, {}}},
            {"Option3(1)", {kOptionSelected, {}}},
            {"Option3(6)", {5, {}}},
            {"Option3(2)", {0, {}}},
            {"Option4(2)", {kOptionSelected, {}}},
            {"Option4(2)", {0, {}}},
            {"Combo2", {-1, {}}},
            {"Combo2", {-2, {}}},
            {"Combo3", {4, {}}},
            {"Combo3", {5, {}}},
            {"Combo4(0)", {39, {}}},
            {"Combo4(0)", {40, {}}},
            {"Combo4(4)", {149, {}}},
            {"Combo1", {150, {}}},
            {"Command8(1)", {-2, {}}},
            {"txtSelectSound(3)", {0, QStringLiteral("/音/a.wav")}},
        };
        Options kept;
        Options built;
        built.dialog.ensureControls();
        for (const Step& step : steps) {
            const int field = findOptionField(step.control);
            auto refused = [&](frmOption& dialog) {
                try {
                    dialog.setOption(field, step.value);
                } catch (const AppError& error) {
                    return error.code();
                }
                return 0;
            };
            QCOMPARE(refused(kept.dialog), refused(built.dialog));
            QVERIFY2(kept.dialog.GetOptionInfo() == built.dialog.GetOptionInfo(), step.control);
        }
        QCOMPARE(built.dialog.fareFolder().size(), kTextBoxMaxLength);
        QCOMPARE(built.dialog.fixedTicketDate(), longText);
        const OptionInfo before = kept.dialog.GetOptionInfo();
        kept.dialog.ensureControls();
        QVERIFY(kept.dialog.GetOptionInfo() == before);
        QCOMPARE(kept.control<QCheckBox>(QStringLiteral("Check2")).checkState(),
                 Qt::PartiallyChecked);
        QVERIFY(kept.control<QRadioButton>(QStringLiteral("Option3(6)")).isChecked());
        QVERIFY(!kept.control<QRadioButton>(QStringLiteral("Option3(7)")).isChecked());
        QCOMPARE(kept.dialog.ticketDateMode(), TicketDateMode::DrawingDay);
    }

    // A click leaves the grey state for good: the box goes on between checked and unchecked.
    void clickLeavesTheGreyState() {
        Options options;
        options.dialog.setTicketNumberPad(2);
        auto& box = options.control<QCheckBox>(QStringLiteral("Check2"));
        options.dialog.setPage(1);
        options.dialog.setTicketNumbersShown(true);
        box.click();
        QCOMPARE(options.dialog.ticketNumberPad(), int16_t(1));
        box.click();
        box.click();
        QCOMPARE(options.dialog.ticketNumberPad(), int16_t(1));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::OptionInfoTest)

#include "test_option_info.moc"
