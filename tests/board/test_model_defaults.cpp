// Tests of mdlModel's defaults as the board's load applies them.
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "board/OptionsApplier.h"
#include "board/mdlModel.h"
#include "core/board/BoardLayout.h"
#include "core/settings/OptionsModel.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

namespace fareboard::test {

namespace {

using BoardLayout::kCellCount;

struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
};

// What applies the options, as a call the test looks at.
struct Applier : OptionsApplier {
    std::function<void()> onSetProp;
    void SetProp() override { onSetProp(); }
};

} // namespace

// The model's defaults as the board's load applies them, before the settings file is read.
class ModelDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void modelDefaultsInOrder();
};

void ModelDefaultsTest::modelDefaultsInOrder() {
    Board board;
    OptionsModel options(board.clock.now().date());
    options.setTicketNumbersShown(true);
    options.setLabelColour(0, 0x123456);
    QStringList calls;
    QObject::connect(&options, &OptionsModel::changed, [&](int field) {
        const std::string_view control = kOptionFields[size_t(field)].control;
        calls << QStringLiteral("%1=%2")
                     .arg(QLatin1String(control.data(), qsizetype(control.size())))
                     .arg(options.number(field), 6, 16, QChar(u'0'));
    });
    Applier applier;
    applier.onSetProp = [&] {
        // By now the board shows the OFF face and ON2 has the ON1 face.
        QCOMPARE(board.form.Picture(), board.form.imgRes(0));
        QCOMPARE(board.form.imgRes(2), board.form.imgRes(1));
        calls << QStringLiteral("SetProp");
    };
    FakeMessageBoxes boxes;
    mdlModel model(board.form, boxes, options);
    model.SetModelDefaults(applier);
    // Only what differs from the options' own defaults changes.
    QCOMPARE(calls, (QStringList{"Check1=000000", "Command5(0)=008000", "SetProp"}));
    QCOMPARE(options.labelColour(1), OleColor(0x00C000));
    QCOMPARE(options.labelColour(2), OleColor(0x00C000));

    board.form.Degit(4).ResetDegit(true);
    model.ResetAllDegits();
    for (int n = 1; n <= kCellCount; ++n) {
        QCOMPARE(board.form.Degit(n).Value(), DegitValue(QString()));
    }
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ModelDefaultsTest)

#include "test_model_defaults.moc"
