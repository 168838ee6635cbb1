// The dialog is usable at its fixed size: on every page, with every frame that can show shown,
// nothing lies outside its frame, no caption is cut off and no two controls overlap.
#include "Options.h"

#include "support/TestMain.h"
#include "widgets/WrapRadioButton.h"
#include "widgets/WrappingButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace fareboard::test {

namespace {

// The dialog's own controls (Qt's inner parts of lists and text boxes are left out).
bool isControl(const QWidget& widget) {
    // A control without an object name is skipped too, so one that is to be checked needs a name.
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
}

// Why a control's caption does not fit in it, or an empty text when it does.
QString clipping(QWidget& widget) {
    // The first kind that matches decides how the caption is measured. The wrapping classes are
    // asked for before the plain buttons, so that one which also casts to a plain button is still
    // measured with its lines wrapped.
    const QFontMetrics metrics = widget.fontMetrics();
    const int width = widget.width();
    const int height = widget.height();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->wordWrap()) {
            return label->heightForWidth(width) > height ? QStringLiteral("wrapped text taller")
                                                         : QString();
        }
        // Without wrapping, the label needs its whole text on one line and one line of height.
        return label->sizeHint().width() > width || metrics.height() > height
                   ? QStringLiteral("text wider")
                   : QString();
    }
    if (auto* radio = qobject_cast<WrapRadioButton*>(&widget)) {
        return radio->heightForWidth(width) > height ? QStringLiteral("wrapped caption taller")
                                                     : QString();
    }
    if (auto* page = qobject_cast<WrappingButton*>(&widget)) {
        // The height of 1000 only gives the wrapped text room to be measured. Three pixels are
        // kept free on each side: a button of 60 x 40 has 54 for a line and 34 for the lines
        // together.
        const QRect text = metrics.boundingRect(QRect(0, 0, width - 6, 1000),
                                                Qt::AlignCenter | Qt::TextWordWrap, page->text());
        return text.height() > height - 6 ? QStringLiteral("caption taller") : QString();
    }
    if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget)) {
        // The size hint already counts the box or circle beside the caption, so no margin is added
        // here.
        return widget.sizeHint().width() > width ? QStringLiteral("caption wider") : QString();
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        // Six pixels are kept for the borders: a caption 50 wide needs a button of at least 56.
        return metrics.horizontalAdvance(button->text()) + 6 > width || metrics.height() > height
                   ? QStringLiteral("caption wider")
                   : QString();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        return metrics.horizontalAdvance(frame->title()) + 16 > width
                   ? QStringLiteral("title wider")
                   : QString();
    }
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        // The size hint of a list allows for its widest entry, not just the current one.
        return list->sizeHint().width() > width ? QStringLiteral("entries wider") : QString();
    }
    if (qobject_cast<QLineEdit*>(&widget)) {
        return metrics.height() + 2 > height ? QStringLiteral("text box lower than its text")
                                             : QString();
    }
    // Other kinds, such as the stacks, have no caption rule and are checked for place and overlap
    // only.
    return {};
}

// The highlight lies behind its note on purpose.
bool meantToOverlap(const QWidget& a, const QWidget& b) {
    // Sets are compared, so the order in which the two are passed does not matter.
    const QSet<QString> pair{a.objectName(), b.objectName()};
    return pair == QSet<QString>{QStringLiteral("Label12"), QStringLiteral("Label5(1)")};
}

// The dialog must be on screen when this is called. isVisible() is false for a widget while a
// parent is hidden, so controls of the other pages drop out, but with the dialog hidden the list
// would be empty and no problem could be found.
QStringList problems(QWidget& dialog) {
    QStringList found;
    QList<QWidget*> shown;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (isControl(*widget) && widget->isVisible()) {
            shown.append(widget);
        }
    }
    for (QWidget* widget : shown) {
        const QString name = widget->objectName();
        // A widget's geometry is in its parent's coordinates: in a frame 100 wide, a control at x
        // 90 that is 20 wide lies outside.
        if (!widget->parentWidget()->rect().contains(widget->geometry())) {
            found.append(name + QStringLiteral(" outside its frame"));
        }
        if (const QString why = clipping(*widget); !why.isEmpty()) {
            found.append(QStringLiteral("%1: %2 (%3 x %4, wants %5 x %6)")
                             .arg(name, why)
                             .arg(widget->width())
                             .arg(widget->height())
                             .arg(widget->sizeHint().width())
                             .arg(widget->sizeHint().height()));
        }
        for (QWidget* other : shown) {
            // Only controls of the same parent are compared, so a frame does not count as
            // overlapping its contents. Comparing the names reports each pair once instead of
            // twice. Edges that just touch do not intersect.
            if (other != widget && other->parentWidget() == widget->parentWidget() &&
                name < other->objectName() && widget->geometry().intersects(other->geometry()) &&
                !meantToOverlap(*widget, *other)) {
                found.append(name + QStringLiteral(" overlaps ") + other->objectName());
            }
        }
    }
    return found;
}

} // namespace

// The page test measures the controls of a shown dialog, and the other test looks at the font and
// at the pixels of a disabled label.
class OptionLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void everyPageFits_data();
    void everyPageFits();
    void japaneseTextIsLegible();
};

void OptionLayoutTest::everyPageFits_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("everythingShown");
    QTest::addColumn<int>("soundFrame");
    // Two rows for each of six pages and one more make 13. Sound frame 1 is the one chosen at
    // load, so the extra row is what brings frame 0 of page 4 on screen.
    for (int page = 0; page < 6; ++page) {
        QTest::addRow("page %d at load", page) << page << false << 1;
        QTest::addRow("page %d all shown", page) << page << true << 1;
    }
    QTest::newRow("pre-announcement sounds") << 4 << true << 0;
}

void OptionLayoutTest::everyPageFits() {
    QFETCH(int, page);
    QFETCH(bool, everythingShown);
    QFETCH(int, soundFrame);
    Options options;
    options.dialog.setPage(page);
    if (everythingShown) {
        // These settings bring out the frames that are hidden or disabled at load, so that their
        // contents are measured as well.
        options.model.setTicketNumbersShown(true);
        options.model.setIndividualPanels(true);
        options.model.setUseTicketPreview(true);
        options.model.setFareFolder(QStringLiteral("/home/bus/運賃データ/系統"));
    }
    // click() works before the dialog is shown and on whichever page is chosen, so the rows for
    // other pages need no special case.
    options.control<QPushButton>(QStringLiteral("Option5(%1)").arg(soundFrame)).click();
    options.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options.dialog));
    // The problems are collected first and judged at the end, because a failed check leaves the
    // function at once: the picture is still saved and the dialog hidden.
    const QStringList found = problems(options.dialog);
    // Pictures to look at, when asked for: FAREBOARD_SHOTS=/tmp/shots.
    if (const QString shots = qEnvironmentVariable("FAREBOARD_SHOTS"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        options.dialog.grab().save(QStringLiteral("%1/options_page%2_%3_%4.png")
                                       .arg(shots)
                                       .arg(page)
                                       .arg(everythingShown ? "all" : "load")
                                       .arg(soundFrame));
    }
    options.dialog.hide();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
}

// The Japanese captions come out in a Japanese face at a readable size, not in boxes.
void OptionLayoutTest::japaneseTextIsLegible() {
    Options options;
    const QFont font = options.control<QLabel>(QStringLiteral("Label15")).font();
    // A font is set in pixels or in points, and the size that was not used reads as -1, so either
    // one may satisfy the check.
    QVERIFY(font.pixelSize() >= 12 || font.pointSizeF() >= 9);
    const QFontInfo info(font);
    // QFontInfo names the font really found on the machine, while QFont would only repeat the one
    // asked for. The test therefore needs an IPA font installed.
    QVERIFY2(info.family().startsWith(QLatin1String("IPA")), qPrintable(info.family()));
    QVERIFY(QFontMetrics(font).inFontUcs4(U'整'));
    // The full-width space is checked too, since page captions use it.
    QVERIFY(QFontMetrics(font).inFontUcs4(U'　'));

    // A disabled caption is still read: its text stands out from the grey.
    options.dialog.setPage(1);
    options.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options.dialog));
    auto& disabled = options.control<QLabel>(QStringLiteral("Label4(1)"));
    // Nothing was switched on beforehand, so the label should be disabled; if it were not, the
    // contrast below would be measured on the wrong state.
    QVERIFY(!disabled.isEnabled());
    const QImage shot = disabled.grab().toImage();
    // Starts at the lightest value and falls to the darkest pixel found. The dialog's grey of 0xC0
    // has a lightness of 192, so a label whose text cannot be seen stays above the limit of 150.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            darkest = qMin(darkest, shot.pixelColor(x, y).lightness());
        }
    }
    options.dialog.hide();
    QVERIFY2(darkest < 150, qPrintable(QString::number(darkest)));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::OptionLayoutTest)

#include "test_option_layout.moc"
