// The options' model without windows: the rules its values are kept under, and its changes.
#include "core/platform/AppError.h"
#include "core/settings/OptionsModel.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

namespace fareboard::test {

namespace {

QDate today() {
    return {2024, 4, 1};
}

// The name of a field's control, as a failed comparison prints it.
QString controlOf(int field) {
    const std::string_view control = kOptionFields[size_t(field)].control;
    return QString::fromLatin1(control.data(), qsizetype(control.size()));
}

// The controls whose fields changed, in the order the model told of them.
struct Changes {
    explicit Changes(OptionsModel& options) {
        QObject::connect(&options, &OptionsModel::changed,
                         [this](int field) { names.append(controlOf(field)); });
    }
    QStringList names;
};

int refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.code();
    }
    return 0;
}

} // namespace

class OptionsModelTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtTheTablesDefaults() {
        const OptionsModel options(today());
        QVERIFY(options.GetOptionInfo() == defaultOptionInfo(QStringLiteral("2024/04/01")));
        QCOMPARE(options.fixedTicketDate(), QStringLiteral("2024/04/01"));
        QCOMPARE(options.chimeiFontMode(), -1);
        QVERIFY(options.stepSoundAlways());
        QVERIFY(!options.stepSoundSync());
    }

    // One value set on the options at their defaults: refused (AppError 9, nothing changed) or
    // kept as its control keeps it, with the fields that change, in the order told.
    void valuesAreKeptUnderTheirRules_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("textLength");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("keptNumber");
        QTest::addColumn<int>("keptLength");
        QTest::addColumn<QStringList>("changed");
        const auto row = [](const char* name, int field, int number, bool refused, int kept,
                            const QStringList& changed) {
            QTest::newRow(name) << field << number << 0 << refused << kept << 0 << changed;
        };
        const QStringList none;
        // Lists: a position among the entries, or -1 for none.
        row("Combo2 at the last format", optionField("Combo2"), 11, false, 11, {"Combo2"});
        row("Combo2 past it", optionField("Combo2"), 12, true, 0, none);
        row("Combo2 none", optionField("Combo2"), -1, false, -1, {"Combo2"});
        row("Combo2 below none", optionField("Combo2"), -2, true, 0, none);
        row("Combo4(0) past cell 40", optionField("Combo4(0)"), 40, true, 0, none);
        row("Combo4(4) at column 150", optionField("Combo4(4)"), 149, false, 149, {"Combo4(4)"});
        row("Combo1 past column 150", optionField("Combo1"), 150, true, 0, none);
        row("Combo3 past the fonts", optionField("Combo3"), 5, true, -1, none);
        row("Combo3 at its own value", optionField("Combo3"), -1, false, -1, none);
        // Check boxes: 0, 1 or the grey 2.
        row("Check2 grey", optionField("Check2"), 2, false, 2, {"Check2"});
        row("Check1 3", optionField("Check1"), 3, true, 0, none);
        row("Check1 -1", optionField("Check1"), -1, true, 0, none);
        // A group's two values: selecting clears the other first; clearing leaves none.
        row("Option3(1) selected", optionField("Option3(1)"), -1, false, -1,
            {"Option3(0)", "Option3(1)"});
        row("any non-zero selects", optionField("Option4(1)"), 5, false, -1,
            {"Option4(0)", "Option4(1)"});
        row("Option3(0) cleared", optionField("Option3(0)"), 0, false, 0, {"Option3(0)"});
        row("Option4(2) cleared again", optionField("Option4(2)"), 0, false, 0, none);
        row("Option2(0) selected again", optionField("Option2(0)"), -1, false, -1, none);
        // Colours: any 32-bit value.
        row("Command8(1) any colour", optionField("Command8(1)"), -2, false, -2, {"Command8(1)"});
        // Fields outside the table.
        row("field 61", kOptionFieldCount, 0, true, 0, none);
        row("field -1", -1, 0, true, 0, none);
        // Texts: a text box keeps its first 32767 characters; the fixed date is a label's.
        QTest::newRow("Text2(0) over its length")
            << optionField("Text2(0)") << 0 << kTextBoxMaxLength + 5 << false << 0
            << kTextBoxMaxLength << QStringList{"Text2(0)"};
        QTest::newRow("Label10 whole")
            << optionField("Label10") << 0 << kTextBoxMaxLength + 5 << false << 0
            << kTextBoxMaxLength + 5 << QStringList{"Label10"};
    }
    void valuesAreKeptUnderTheirRules() {
        QFETCH(int, field);
        QFETCH(int, number);
        QFETCH(int, textLength);
        QFETCH(bool, refused);
        QFETCH(int, keptNumber);
        QFETCH(int, keptLength);
        QFETCH(QStringList, changed);
        OptionsModel options(today());
        const OptionInfo before = options.GetOptionInfo();
        const Changes changes(options);
        const OptionValue value{number, QString(textLength, u'運')};
        QCOMPARE(refusal([&] { options.setValue(field, value); }), refused ? 9 : 0);
        QCOMPARE(changes.names, changed);
        if (refused) {
            QVERIFY(options.GetOptionInfo() == before);
            return;
        }
        QCOMPARE(options.value(field).number, keptNumber);
        QCOMPARE(options.value(field).text.size(), keptLength);
    }

    // Everyone told of a change finds every value in place: the group's other button cleared
    // and the new one selected.
    void aChangeIsToldOnceEverythingIsSet() {
        OptionsModel options(today());
        QList<std::pair<bool, bool>> seen;
        connect(&options, &OptionsModel::changed, this, [&](int) {
            seen.append({options.stepSoundSync(), options.number(optionField("Option6(1)")) != 0});
        });
        options.setStepSoundSync(true);
        QCOMPARE(seen, (QList<std::pair<bool, bool>>{{true, false}, {true, false}}));
    }

    // The named reads and writes refuse an index their control array lacks.
    void namedOptionsRefuseWhatTheirArraysLack_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sound slot 2") << 0 << 2 << true;
        QTest::newRow("sound slot 11") << 0 << 11 << true;
        QTest::newRow("sound slot 10") << 0 << 10 << false;
        QTest::newRow("label colour 3") << 1 << 3 << true;
        QTest::newRow("user panel -1") << 2 << -1 << true;
        QTest::newRow("user panel 2") << 2 << 2 << false;
        QTest::newRow("date mode 3") << 3 << 3 << true;
        QTest::newRow("information 5") << 4 << 5 << true;
    }
    void namedOptionsRefuseWhatTheirArraysLack() {
        QFETCH(int, which);
        QFETCH(int, index);
        QFETCH(bool, refused);
        OptionsModel options(today());
        const std::array<std::function<void()>, 5> set{
            [&] { options.setSoundSlot(SoundSlot(index), QStringLiteral("x.wav")); },
            [&] { options.setLabelColour(index, 0x123456); },
            [&] { options.setUserPanelChosen(index, true); },
            [&] { options.setTicketDateMode(TicketDateMode(index)); },
            [&] { options.setInfoNumberChecked(InfoNumber(index), true); },
        };
        QCOMPARE(refusal(set[size_t(which)]), refused ? 9 : 0);
        if (which == 0) {
            QCOMPARE(refusal([&] { options.soundSlot(SoundSlot(index)); }), refused ? 9 : 0);
        }
    }

    // A run set field by field stops at the first value refused; what came before stays.
    void aRunStopsAtTheFirstRefusal() {
        OptionsModel options(today());
        OptionInfo info = options.GetOptionInfo();
        info[size_t(optionField("Command8(0)"))].number = 0x112233;
        info[size_t(optionField("Check3(0)"))].number = 1;
        info[size_t(optionField("Combo4(0)"))].number = 40;
        info[size_t(optionField("Check3(1)"))].number = 1;
        const int code = refusal([&] {
            options.setValues(info, {optionField("Command8(0)"), optionField("Combo4(3)")});
        });
        QCOMPARE(code, 9);
        QCOMPARE(options.digitBackColour(), OleColor(0x112233));
        QVERIFY(options.infoNumberChecked(InfoNumber::StopOrder));
        QCOMPARE(options.infoListPosition(InfoList::StopOrderCell), 0);
        QVERIFY(!options.infoNumberChecked(InfoNumber::TicketNumber));
    }

    // What the options mean is read from their fields: grey shows the labels but draws plain,
    // and the first selected date mode counts, the drawing day when none is.
    void meaningsOfTheValues() {
        OptionsModel options(today());
        options.setNumber(optionField("Check1"), 2);
        options.setNumber(optionField("Check4"), 2);
        QVERIFY(options.ticketNumbersShown());
        QVERIFY(!options.chimeiBold());
        options.setNumber(optionField("Option4(0)"), 0);
        QCOMPARE(options.ticketDateMode(), TicketDateMode::DrawingDay);
        options.setTicketDateMode(TicketDateMode::Fixed);
        QCOMPARE(options.ticketDateMode(), TicketDateMode::Fixed);
        options.setUserPanelChosen(0, true);
        QVERIFY(options.userPanelChosen(0));
        QCOMPARE(options.number(optionField("Option3(7)")), 0);
        QCOMPARE(options.number(optionField("Option3(6)")), kOptionSelected);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::OptionsModelTest)

#include "test_options_model.moc"
