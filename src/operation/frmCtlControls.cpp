// frmCtl's controls made, placed and coloured as the layout table says.
#include "operation/frmCtlControls.h"

#include "operation/DigitWheel.h"
#include "operation/EntryFrame.h"
#include "operation/ReversedScrollBar.h"
#include "operation/frmCtlLayout.h"
#include "operation/frmCtlTexts.h"
#include "widgets/FocusRing.h"
#include "widgets/WrappingButton.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <optional>
#include <vector>

namespace fareboard {

namespace {

using namespace frmCtlLayout;
namespace texts = frmCtlTexts;

// The control arrays of the panel, each element at its place of the layout table.
constexpr auto kFrame1 = placeIdsOf<2>(u"Frame1");
constexpr auto kLabel2 = placeIdsOf<3>(u"Label2");
constexpr auto kCommandButton1 = placeIdsOf<12>(u"CommandButton1");
constexpr auto kCommand1 = placeIdsOf<2>(u"Command1");
constexpr auto kList2 = placeIdsOf<5>(u"List2");
constexpr auto kList3 = placeIdsOf<3>(u"List3");
constexpr auto kCommand2 = placeIdsOf<2>(u"Command2");
constexpr auto kLabel3 = placeIdsOf<2>(u"Label3");
constexpr auto kLabel1 = placeIdsOf<2>(u"Label1");
constexpr auto kHScroll1 = placeIdsOf<2>(u"HScroll1");
constexpr auto kOption4 = placeIdsOf<3>(u"Option4");

QFont fontOf(const Face& face) {
    QFont font(face.family.toString());
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    return font;
}

// Names the control as its place of the layout table does and puts it there.
template <typename W> W* placed(W* widget, PlaceId id) {
    const Place& place = placeAt(id);
    widget->setObjectName(place.name.toString());
    widget->setGeometry(place.rect);
    return widget;
}

// A text colour of the enabled states; disabled, the text greys as every control's does.
void setTextColour(QPalette& palette, QPalette::ColorRole role, OleColor colour) {
    palette.setColor(QPalette::Active, role, toQColor(colour));
    palette.setColor(QPalette::Inactive, role, toQColor(colour));
}

// The face and text of a container or a label; what lies on it keeps its own colours.
void setColours(QWidget& widget, std::optional<OleColor> back, std::optional<OleColor> text) {
    QPalette palette = widget.palette();
    if (back) {
        palette.setColor(QPalette::Window, toQColor(*back));
        widget.setAutoFillBackground(true);
    }
    if (text) {
        setTextColour(palette, QPalette::WindowText, *text);
    }
    widget.setPalette(palette);
}

// A button's face and lettering, named at each call so that the two cannot trade places.
struct ButtonColours {
    OleColor back;
    OleColor text;
};

void setButtonColours(QWidget& button, ButtonColours colours) {
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, toQColor(colours.back));
    setTextColour(palette, QPalette::ButtonText, colours.text);
    button.setPalette(palette);
}

QLabel* label(QWidget* parent, PlaceId place, const QString& caption, OleColor text,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* result = placed(new QLabel(caption, parent), place);
    result->setAlignment(alignment);
    setColours(*result, std::nullopt, text);
    return result;
}

QPushButton* button(QWidget* parent, PlaceId place, const QString& caption) {
    return placed(new QPushButton(caption, parent), place);
}

QPushButton* toggle(QWidget* parent, PlaceId place, const QString& caption) {
    QPushButton* result = button(parent, place, caption);
    result->setCheckable(true);
    return result;
}

// A toggle that lights while it is pressed, in the readout's colour, as the unit's keys do.
QPushButton* litToggle(QWidget* parent, PlaceId place, const QString& caption) {
    auto* result = placed(new WrappingButton(caption, parent), place);
    result->setCheckable(true);
    result->setCheckedColours(toQColor(kReadoutText), Qt::black);
    return result;
}

QGroupBox* group(QWidget* parent, PlaceId place, const QString& title, OleColor back,
                 OleColor text) {
    auto* result = placed(new QGroupBox(title, parent), place);
    setColours(*result, back, text);
    return result;
}

void buildKeypad(frmCtlControls& c) {
    EntryFrame* frame = c.Frame1[1];
    c.Label9 = placed(new QLabel(frame), placeId(u"Label9"));
    c.Label9->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(*c.Label9, kPanelBack, kPanelText);
    for (int i = 0; i < 3; ++i) {
        constexpr std::array<Qt::Alignment, 3> alignments{Qt::AlignRight, Qt::AlignHCenter,
                                                          Qt::AlignLeft};
        const QString caption = i == 1 ? texts::kSeparator : QString();
        c.Label2[i] = label(frame, kLabel2[size_t(i)], caption, kReadoutText,
                            alignments[i] | Qt::AlignVCenter);
        c.Label2[i]->setFont(fontOf(kReadoutFace));
    }
    // The readout is read by its texts; these say which number each is.
    c.Label2[0]->setAccessibleDescription(texts::kRouteHeading);
    c.Label2[2]->setAccessibleDescription(texts::kSectionHeading);
    for (int i = 0; i < 12; ++i) {
        QPushButton* key = button(frame, kCommandButton1[size_t(i)], texts::kKeyCaptions[i]);
        const bool digit = i < 10;
        key->setFont(fontOf(digit ? kDigitKeyFace : kRouteKeyFace));
        setButtonColours(*key, {.back = digit ? kDigitKeyBack : kYellow, .text = 0x000000});
        c.CommandButton1[i] = key;
    }
    c.Command1[1] = button(frame, kCommand1[1], texts::kReset);
}

void buildListFrame(frmCtlControls& c) {
    EntryFrame* frame = c.Frame1[0];
    c.Label5 = label(frame, placeId(u"Label5"), texts::kListTitle, kYellow, Qt::AlignCenter);
    c.Label5->setFont(fontOf(kListTitleFace));
    c.Label6 = label(frame, placeId(u"Label6"), texts::kRouteHeading, kPanelText, Qt::AlignCenter);
    c.Label7 =
        label(frame, placeId(u"Label7"), texts::kSectionHeading, kPanelText, Qt::AlignCenter);
    c.Command1[0] = button(frame, kCommand1[0], texts::kReset);
}

void buildStepping(frmCtlControls& c, QWidget& panel) {
    c.Check1 = litToggle(&panel, placeId(u"Check1"), texts::kErase);
    const std::array<QString, 2> captions{texts::kStepBack, texts::kStepForward};
    for (int i = 0; i < 2; ++i) {
        c.Command2[i] = placed(new WrappingButton(captions[i], &panel), kCommand2[size_t(i)]);
        setButtonColours(*c.Command2[i], {.back = kYellow, .text = 0x000000});
        c.Command2[i]->setEnabled(false);
    }
    c.Check1->setEnabled(false);
}

void buildScrolling(frmCtlControls& c, QWidget& panel) {
    c.Frame6 = group(&panel, placeId(u"Frame6"), QString(), kPanelBack, kPanelText);
    constexpr std::array<int, 2> lefts{2000, 3000};
    constexpr std::array<int, 2> rights{1, 0};
    for (int i = 0; i < 2; ++i) {
        c.Label3[i] = label(c.Frame6, kLabel3[size_t(i)], texts::kScrollLabels[i], kPanelText);
        c.Label1[i] = label(c.Frame6, kLabel1[size_t(i)], QString::number(rights[i]), kValueBoxText,
                            Qt::AlignRight | Qt::AlignVCenter);
        c.Label1[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        setColours(*c.Label1[i], kValueBoxBack, kValueBoxText);
        auto* bar =
            placed(new ReversedScrollBar(lefts[i], rights[i], c.Frame6), kHScroll1[size_t(i)]);
        setColours(*bar, std::nullopt, 0x000000); // the arrows, drawn in the text colour
        bar->setSingleStep(1);
        bar->setPageStep(100);
        bar->setShownValue(rights[i]);
        bar->setAccessibleName(texts::kScrollLabels[i]);
        c.HScroll1[i] = bar;
    }
    c.Check2 = placed(new QCheckBox(texts::kLateNight, c.Frame6), placeId(u"Check2"));
    setColours(*c.Check2, std::nullopt, kPanelText);
}

void buildBacklight(frmCtlControls& c, QWidget& panel) {
    c.Frame2 = group(&panel, placeId(u"Frame2"), texts::kBacklight, kPanelBack, kPanelText);
    c.Option4Group = new QButtonGroup(c.Frame2);
    c.Option4Group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        c.Option4[i] = litToggle(c.Frame2, kOption4[size_t(i)], texts::kBacklightStates[i]);
        c.Option4Group->addButton(c.Option4[i], i);
    }
    c.Option4[0]->setChecked(true);
}

void buildAnnouncements(frmCtlControls& c, QWidget& panel) {
    c.grpM_Tape =
        group(&panel, placeId(u"grpM_Tape"), texts::kTapeUnavailable, kTapeGroupBack, kYellow);
    auto tapeButton = [&c](PlaceId place, const QString& caption) {
        QPushButton* result = button(c.grpM_Tape, place, caption);
        result->setEnabled(false);
        return result;
    };
    c.cmdTapeBack = tapeButton(placeId(u"cmdTapeBack"), texts::kTapeBack);
    c.cmdTapeNext = tapeButton(placeId(u"cmdTapeNext"), texts::kTapeNext);
    c.cmdTapeStop = tapeButton(placeId(u"cmdTapeStop"), texts::kTapeStop);
    c.cmdTapeSet = tapeButton(placeId(u"cmdTapeSet"), texts::kTapeSet);
    c.grpM_Tape->setEnabled(false);
}

void buildPreview(frmCtlControls& c, QWidget& panel) {
    c.Check4 = toggle(&panel, placeId(u"Check4"), texts::kPreviewFolded);
    c.Check4->setToolTip(texts::kPreviewOpenTip);
    c.Label4 = label(&panel, placeId(u"Label4"), texts::kPreviewTitle, kPanelText);
    c.picSeirikenPrev = placed(new QLabel(&panel), placeId(u"picSeirikenPrev"));
    c.picSeirikenPrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.picSeirikenPrev->setAccessibleName(texts::kPreviewTitle);
    setColours(*c.picSeirikenPrev, kPreviewBack, std::nullopt);
    c.picSeirikenPrev->setContextMenuPolicy(Qt::CustomContextMenu);
    c.Combo1 = placed(new QComboBox(&panel), placeId(u"Combo1"));
    c.Combo1->setAccessibleName(texts::kOperatorList);
    c.Combo1->setFocusPolicy(Qt::NoFocus); // the panel starts folded
    c.MnuHide = new QMenu(&panel);
    c.MnuHide->setObjectName(QStringLiteral("MnuHide"));
    c.MnuHideCopy = c.MnuHide->addAction(texts::kPreviewCopy);
    c.MnuHideCopy->setObjectName(QStringLiteral("MnuHideCopy"));
}

// The keypad keys as they stand, row by row from the top.
constexpr std::array<int, 12> kKeysInReadingOrder{7, 8, 9, 4, 5, 6, 1, 2, 3, 0, 10, 11};

// Tab goes through the entry frames (whichever is in front), the stepping column, then the
// backlight and scrolling column, then the preview's fold and its list.
void setFocusOrder(const frmCtlControls& c) {
    std::vector<QWidget*> order;
    if (c.wheelsBuilt()) {
        order.assign(c.List2.begin(), c.List2.end());
        order.insert(order.end(), c.List3.begin(), c.List3.end());
    }
    order.push_back(c.Command1[0]);
    for (int key : kKeysInReadingOrder) {
        order.push_back(c.CommandButton1[size_t(key)]);
    }
    order.insert(order.end(), {c.Command1[1], c.Check1, c.Command2[0], c.Command2[1], c.cmdTapeBack,
                               c.cmdTapeNext, c.cmdTapeStop, c.cmdTapeSet});
    order.insert(order.end(), c.Option4.begin(), c.Option4.end());
    order.insert(order.end(), c.HScroll1.begin(), c.HScroll1.end());
    order.insert(order.end(), {c.Check2, c.Command4, c.Command8, c.Check4, c.Combo1});
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

} // namespace

frmCtlControls frmCtlControls::build(QWidget& panel) {
    frmCtlControls c;
    panel.setFont(fontOf(kPanelFace));
    setColours(panel, kPanelBack, kPanelText);
    // Frame1(1), made last, lies in front.
    for (int i = 0; i < 2; ++i) {
        c.Frame1[i] = placed(new EntryFrame(&panel), kFrame1[size_t(i)]);
        setColours(*c.Frame1[i], kPanelBack, kPanelText);
    }
    buildListFrame(c);
    buildKeypad(c);
    buildStepping(c, panel);
    buildAnnouncements(c, panel);
    buildBacklight(c, panel);
    buildScrolling(c, panel);
    c.Command4 = button(&panel, placeId(u"Command4"), texts::kOptions);
    c.Command8 = button(&panel, placeId(u"Command8"), texts::kVersion);
    buildPreview(c, panel);
    // The frame behind is hidden, so that neither Tab nor assistive technology finds its
    // controls.
    c.Frame1[0]->hide();
    setFocusOrder(c);
    c.focusRing = new FocusRing(panel, toQColor(kFocusRing));
    return c;
}

// The wheels lie between the frame's captions and its reset button, the picture between the
// route wheels and the section wheels, as they would had they been made with the frame.
void frmCtlControls::buildWheels() {
    if (wheelsBuilt()) {
        return;
    }
    EntryFrame* frame = Frame1[0];
    auto wheel = [frame](PlaceId place) {
        auto* list = placed(new DigitWheel(frame), place);
        list->setFont(fontOf(kListFace));
        return list;
    };
    // Each route wheel is made after the one to its left, so it lies over that one's arrows.
    for (int i = 0; i < 5; ++i) {
        List2[i] = wheel(kList2[size_t(i)]);
        List2[i]->setAccessibleName(texts::kRouteHeading);
    }
    Picture1 = placed(new QWidget(frame), placeId(u"Picture1"));
    setColours(*Picture1, kPanelBack, std::nullopt);
    for (int i = 0; i < 3; ++i) {
        List3[i] = wheel(kList3[size_t(i)]);
        List3[i]->setAccessibleName(texts::kSectionHeading);
        // Too narrow for arrows beside the digit: this wheel turns by the mouse wheel and keys.
        List3[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    Command1[0]->raise();
    // Made on a frame already in front, they show at once; otherwise with the frame.
    if (frame->isVisible()) {
        std::vector<QWidget*> made(List2.begin(), List2.end());
        made.insert(made.end(), List3.begin(), List3.end());
        made.push_back(Picture1);
        for (QWidget* widget : made) {
            widget->show();
        }
    }
    setFocusOrder(*this);
}

} // namespace fareboard
