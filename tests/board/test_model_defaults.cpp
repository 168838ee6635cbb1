// Tests of mdlModel's defaults as the board's load applies them.
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "board/mdlModel.h"
#include "core/board/BoardLayout.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using BoardLayout::kCellCount;

struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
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
    QStringList calls;
    mdlModel::OptionHooks hooks;
    hooks.setTicketNumberDisplay = [&](bool shown) {
        calls << QStringLiteral("Check1=%1").arg(shown);
    };
    hooks.setLabelColour = [&](int state, OleColor colour) {
        calls << QStringLiteral("Command5(%1)=%2").arg(state).arg(colour, 6, 16, QChar(u'0'));
    };
    hooks.SetProp = [&] {
        // By now the board shows the OFF face and ON2 has the ON1 face.
        QCOMPARE(board.form.Picture(), board.form.imgRes(0));
        QCOMPARE(board.form.imgRes(2), board.form.imgRes(1));
        calls << QStringLiteral("SetProp");
    };
    FakeMessageBoxes boxes;
    mdlModel model(board.form, boxes, hooks);
    model.SetModelDefaults();
    QCOMPARE(calls, (QStringList{"Check1=0", "Command5(0)=008000", "Command5(1)=00c000",
                                 "Command5(2)=00c000", "SetProp"}));

    board.form.Degit(4).ResetDegit(true);
    model.ResetAllDegits();
    for (int n = 1; n <= kCellCount; ++n) {
        QCOMPARE(board.form.Degit(n).Value(), DegitValue(QString()));
    }
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ModelDefaultsTest)

#include "test_model_defaults.moc"
