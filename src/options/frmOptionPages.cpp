// Building the dialog's controls and laying out its six pages.
#include "board/M_Degit.h"
#include "options/OptionTexts.h"
#include "options/frmOptionControls.h"
#include "widgets/ColourButton.h"
#include "widgets/ControlName.h"
#include "widgets/WrapRadioButton.h"
#include "widgets/WrappingButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace fareboard {

namespace {

using namespace OptionTexts;

// The dialog's geometry in pixels (9570 x 5610 twips; the frames 8000 x 5000 twips).
constexpr QRect kPageFrame{99, 4, 533, 333};
// The column of page buttons spans x 6 to 93, which leaves 6 pixels before the page frame at 99.
// Changing the width or the left edge means checking that gap again, since nothing here is laid
// out automatically.
constexpr int kPageButtonLeft = 6;
constexpr int kPageButtonWidth = 87;
constexpr int kPageButtonHeight = 48;
constexpr int kPageButtonGap = 4;
// Lined up with the page frame by hand: 548 + 84 = 632 is also the frame's right edge (99 + 533),
// and the top at 343 lies 6 pixels under its bottom (4 + 333 = 337). Move both together.
constexpr QRect kOkButton{548, 343, 84, 25};
constexpr int kBrowseWidth = 24;
// Text boxes, lists and the choosers' buttons share one height, low enough for the sound page.
constexpr int kRowHeight = 20;
constexpr int kIndent = 20;
// The face of the page chosen, pressed in: clearly darker than the dialog's grey.
constexpr QColor kCheckedFace{0x50, 0x50, 0x50};

// Hands back the pointer with its own type, so a control can be created, named and stored in a
// single expression without a cast.
template <class Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Made without a parent, like the other helpers' widgets; the layout that takes it in gives it the
// page or frame as parent, and that parent then owns it. A label that is never laid out would have
// no owner.
QLabel* label(const QString& name, const QString& caption, bool wrap = false) {
    auto* result = named(new QLabel(caption), name);
    result->setWordWrap(wrap);
    return result;
}

// Carries no object name because forField gives it one from the option field it is registered for.
QLineEdit* textBox() {
    auto* result = new QLineEdit;
    result->setFixedHeight(kRowHeight);
    return result;
}

QPushButton* button(const QString& name, const QString& caption) {
    return named(new QPushButton(caption), name);
}

QPushButton* browseButton(const QString& name) {
    QPushButton* result = button(name, kBrowse);
    result->setFixedSize(kBrowseWidth, kRowHeight);
    return result;
}

QCheckBox* checkBox(const QString& caption) {
    return new QCheckBox(caption);
}

// The group, not the parent widget, decides which radio buttons exclude each other. That matters
// here because several independent choices share one frame. The group does not own the button; the
// layout's parent does.
QRadioButton* radio(const QString& caption, QButtonGroup& group, bool wrap = false) {
    QRadioButton* result = wrap ? new WrapRadioButton(caption) : new QRadioButton(caption);
    group.addButton(result);
    return result;
}

// A list offers the entries of its option's field.
QComboBox* list(int field) {
    // The field passed here must be the one the list is later registered for with forField, or it
    // would offer another option's entries.
    auto* result = new QComboBox;
    result->addItems(optionListEntries(field));
    result->setFixedHeight(kRowHeight);
    return result;
}

// The button gets its caption only as accessible name; the visible text is a separate label beside
// it, so callers pass the same caption to both.
ColourButton* colourButton(const QString& caption) {
    auto* result = new ColourButton(0);
    result->setAccessibleName(caption);
    result->setFixedSize(44, 20);
    return result;
}

QGroupBox* frame(const QString& name, const QString& caption) {
    return named(new QGroupBox(caption), name);
}

// The margin applies to left and right only; top and bottom stay at 2 and 4. Works for any layout
// type and returns it, so it can wrap the creation.
template <class Layout> Layout* tight(Layout* layout, int margin = 6) {
    layout->setContentsMargins(margin, 2, margin, 4);
    layout->setSpacing(3);
    return layout;
}

// A row of widgets, ending with a stretch when asked.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    // The layout has no parent until the caller adds it to another one, which then owns it and
    // gives the widgets their parent. Without the stretch, a widget that can grow, such as a text
    // box, fills the row; with it, the widgets keep to the left.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    if (stretch) {
        layout->addStretch(1);
    }
    return layout;
}

QHBoxLayout* indented(QLayout* inner) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(kIndent, 0, 0, 0);
    layout->addLayout(inner);
    return layout;
}

// Qt normally drops a hidden widget from its layout and lets the neighbours close up. Retaining
// the size keeps everything around the widget still when it is shown or hidden.
void keepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace

// Ties a control to an option: it takes the control's name from the field table and records the
// pointer under the field's number, then returns it for storing in m_controls. The field must be a
// valid index, as nothing checks it. Registering a second control for the same field replaces the
// first pointer.
template <class Control> Control* frmOption::forField(int field, Control* control) {
    const std::string_view name = kOptionFields[size_t(field)].control;
    // The name is a string_view, which need not end in a zero byte, so its length is passed along.
    control->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    m_fieldControls[size_t(field)] = control;
    return control;
}

// The controls, built first if they are not yet.
frmOption::Controls& frmOption::builtControls() {
    // Must come before the dereference, since m_controls may still be empty on the first call.
    ensureControls();
    return *m_controls;
}

// Needs m_controls to be allocated already, because the builders fill it in place. The six frames
// are made first and handed to the builders, so position in kPages, index in Frame1 and index in
// the stack are the same number: the third entry of kPages is Frame1[2], filled by buildDigitPage.
void frmOption::buildControls() {
    Controls& c = *m_controls;
    c.pages = named(new QStackedWidget(this), QStringLiteral("Frame1"));
    c.pages->setGeometry(kPageFrame);
    for (int i = 0; i < int(kPages.size()); ++i) {
        c.Frame1[size_t(i)] = frame(controlName("Frame1", i), kPages[size_t(i)].frame);
        c.pages->addWidget(c.Frame1[size_t(i)]);
    }
    buildPageButtons();
    buildFolderPage(*c.Frame1[0]);
    buildPanelPage(*c.Frame1[1]);
    buildDigitPage(*c.Frame1[2]);
    buildChimeiPage(*c.Frame1[3]);
    buildSoundPage(*c.Frame1[4]);
    buildTicketPage(*c.Frame1[5]);
    c.Command4 = named(new QPushButton(kOk, this), QStringLiteral("Command4"));
    c.Command4->setGeometry(kOkButton);
    // No button answers Enter: a dialog's buttons would otherwise take it in turns with the
    // focus, a page button among them, and wear a default frame that reads as "this page".
    for (QPushButton* pushButton : findChildren<QPushButton*>()) {
        // The search goes through all descendants, but finds only buttons that already have a
        // parent inside the dialog. It therefore has to run after the pages are built and after
        // Command4 is made; a button added later is not covered.
        pushButton->setAutoDefault(false);
        pushButton->setDefault(false);
    }
}

void frmOption::buildPageButtons() {
    Controls& c = *m_controls;
    c.pageGroup = new QButtonGroup(this);
    for (int i = 0; i < int(kPages.size()); ++i) {
        auto* pageButton =
            named(new WrappingButton(kPages[size_t(i)].button, this), controlName("Option1", i));
        pageButton->setCheckable(true);
        pageButton->setCheckedColours(kCheckedFace, Qt::white);
        // Each button starts 52 pixels below the one before (48 high plus a gap of 4). The first
        // has its top at 4 + 6 = 10, the sixth at 10 + 5 * 52 = 270 and ends at 318, still above
        // the frame's bottom at 337. A seventh would end at 370 and pass it.
        pageButton->setGeometry(kPageButtonLeft,
                                kPageFrame.top() + 6 + i * (kPageButtonHeight + kPageButtonGap),
                                kPageButtonWidth, kPageButtonHeight);
        // The id is the page's index in the stack, so the group's checked id can be used directly
        // as the page number.
        c.pageGroup->addButton(pageButton, i);
        c.Option1[size_t(i)] = pageButton;
    }
    // A QStackedWidget shows the first widget added to it, so checking button 0 makes the buttons
    // agree with the page in front.
    c.Option1[0]->setChecked(true);
}

void frmOption::buildFolderPage(QWidget& page) {
    Controls& c = *m_controls;
    auto* layout = tight(new QVBoxLayout(&page), 10);
    for (int i = 0; i < 2; ++i) {
        const auto index = size_t(i);
        c.Text2[index] = forField(kFolderFields[index], textBox());
        c.Command3[index] = browseButton(controlName("Command3", i));
        c.Command10[index] = button(controlName("Command10", i), kOpenFolderButtons[index]);
        // The larger gap before the second folder sets its label, path and button apart from the
        // first folder's.
        layout->addSpacing(i == 0 ? 6 : 18);
        layout->addWidget(label(controlName("Label3", i), kFolderLabels[index]));
        // No stretch here, so the text box takes all the width up to the browse button; the row
        // below has one, which keeps the open button at its natural width.
        layout->addLayout(row({c.Text2[index], c.Command3[index]}, false));
        layout->addLayout(row({c.Command10[index]}));
    }
    layout->addStretch(1);
}

void frmOption::buildPanelPage(QWidget& page) {
    Controls& c = *m_controls;
    auto* layout = tight(new QVBoxLayout(&page), 3);
    c.Check1 = forField(optionField("Check1"), checkBox(kCheck1));
    layout->addWidget(c.Check1);

    c.Frame3 = frame(QStringLiteral("Frame3"), QString());
    // Disabling the frame also disables whatever is put into it below, without marking those
    // controls as disabled themselves. Enabling the frame later is enough to bring them all back.
    c.Frame3->setEnabled(false);
    auto* frame3 = tight(new QGridLayout(c.Frame3));
    // Asked for without the stretch because the three colour pairs are still to be appended; the
    // stretch follows after them. Added earlier, it would push the colours to the right edge.
    auto* colours = row({label(QStringLiteral("Label4(1)"), kLabel4_1)}, false);
    for (int state = 0; state < 3; ++state) {
        const auto index = size_t(state);
        c.Command5[index] =
            forField(kLabelColourFields[index], colourButton(kBacklightLabels[index]));
        colours->addSpacing(8);
        colours->addWidget(label(controlName("lblCommand5", state), kBacklightLabels[index]));
        colours->addWidget(c.Command5[index]);
    }
    colours->addStretch(1);
    frame3->addLayout(colours, 0, 0);
    // One constant serves both the entries and the registration, so the two cannot drift apart.
    constexpr int kCombo2 = optionField("Combo2");
    c.Combo2 = forField(kCombo2, list(kCombo2));
    frame3->addLayout(row({label(QStringLiteral("Label4(5)"), kLabel4_5), c.Combo2}), 1, 0);
    c.Check2 = forField(optionField("Check2"), checkBox(kCheck2));
    frame3->addWidget(c.Check2, 2, 0);
    frame3->addWidget(label(QStringLiteral("Label15"), kLabel15, true), 3, 0);
    layout->addWidget(c.Frame3);

    QGroupBox* frame4 = frame(QStringLiteral("Frame4"), kFrame4);
    auto* frame4Layout = tight(new QVBoxLayout(frame4), 3);
    auto* panelChoice = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        c.Option3[size_t(i)] =
            forField(kPanelOptionFields[size_t(i)], radio(kOption3[size_t(i)], *panelChoice));
    }
    frame4Layout->addLayout(row({c.Option3[0], c.Option3[1]}));
    auto* panelFrames = new QHBoxLayout;
    panelFrames->setSpacing(3);
    for (int state = 0; state < 3; ++state) {
        const auto index = size_t(state);
        const PanelChoice& buttons = kPanelChoices[index];
        QGroupBox* panel = frame(controlName("Frame6", state), kPanelFrames[index]);
        // Each of the three panels has a group of its own, apart from the pair Option3[0] and
        // Option3[1] above. Choosing a picture for one state therefore leaves the other states'
        // choices alone.
        auto* choice = new QButtonGroup(this);
        // These two numbers index Option3, kPanelOptionFields and kOption3 alike. They must not
        // repeat 0, 1 or another panel's numbers, or a later radio button would take the earlier
        // one's place in the array.
        for (int option : {buttons.builtIn, buttons.user}) {
            c.Option3[size_t(option)] = forField(kPanelOptionFields[size_t(option)],
                                                 radio(kOption3[size_t(option)], *choice));
        }
        c.txtSelectPanel[index] = forField(kPanelPathFields[index], textBox());
        c.Command6[index] = browseButton(controlName("Command6", state));
        auto* panelLayout = tight(new QVBoxLayout(panel), 2);
        panelLayout->addLayout(
            row({c.Option3[size_t(buttons.builtIn)], c.Option3[size_t(buttons.user)]}));
        panelLayout->addLayout(row({c.txtSelectPanel[index], c.Command6[index]}, false));
        panel->setEnabled(false);
        // Hidden explicitly, so that showing the dialog does not bring the panel up with it; it
        // appears only when it is itself made visible.
        panel->setVisible(false);
        keepPlaceWhenHidden(*panel);
        panelFrames->addWidget(panel);
        c.Frame6[index] = panel;
    }
    frame4Layout->addLayout(panelFrames);
    layout->addWidget(frame4);

    // Label12 lies behind the note's first line as a yellow highlight.
    auto* note = new QGridLayout;
    auto* highlight = named(new QLabel, QStringLiteral("Label12"));
    // A label paints no background of its own by default, so without this the Window colour set
    // below would not show.
    highlight->setAutoFillBackground(true);
    QPalette yellow = highlight->palette();
    yellow.setColor(QPalette::Window, toQColor(kLabel12Colour));
    highlight->setPalette(yellow);
    highlight->setFixedHeight(highlight->fontMetrics().height());
    note->addWidget(highlight, 0, 0, Qt::AlignTop);
    // Shares cell 0,0 with the highlight and is added after it, which stacks the text on top. In
    // the opposite order the yellow strip would cover the first line.
    note->addWidget(label(QStringLiteral("Label5(1)"), kLabel5_1, true), 0, 0);
    layout->addLayout(note);
    layout->addStretch(1);
}

void frmOption::buildDigitPage(QWidget& page) {
    Controls& c = *m_controls;
    auto* layout = tight(new QVBoxLayout(&page));

    QGroupBox* colours = frame(QStringLiteral("Frame5(0)"), kFrame5_0);
    auto* colourGrid = tight(new QGridLayout);
    for (int i = 0; i < 3; ++i) {
        const auto index = size_t(i);
        c.Command8[index] =
            forField(kDigitColourFields[index], colourButton(kDigitColourLabels[index]));
        colourGrid->addWidget(label(controlName("lblCommand8", i), kDigitColourLabels[index]), i,
                              0);
        colourGrid->addWidget(c.Command8[index], i, 1);
    }
    c.M_Degit1 = named(new M_Degit(m_services.choosers), QStringLiteral("M_Degit1"));
    auto* preview = new QVBoxLayout;
    preview->addStretch(1);
    preview->addWidget(label(QStringLiteral("lblM_Degit1"), kPreview));
    preview->addWidget(c.M_Degit1);
    preview->addStretch(1);
    auto* colourRow = tight(new QHBoxLayout(colours));
    colourRow->addLayout(colourGrid);
    colourRow->addSpacing(40);
    colourRow->addLayout(preview);
    colourRow->addStretch(1);
    layout->addWidget(colours);

    QGroupBox* info = frame(QStringLiteral("Frame5(1)"), kFrame5_1);
    auto* infoLayout = tight(new QVBoxLayout(info));
    // The lists are built before the sentences because the rows below pick them by index, in
    // whatever order the sentence table names them.
    for (int i = 0; i < 5; ++i) {
        c.Combo4[size_t(i)] =
            forField(kInfoListFields[size_t(i)], list(kInfoListFields[size_t(i)]));
        c.Combo4[size_t(i)]->setEnabled(false);
    }
    // Built apart from the loop because it has no sentence of its own: it joins the end of the
    // first row. The loop must stay below index 4, or it would replace this control.
    c.Check3[4] = forField(kInfoNumberFields[4], checkBox(kCheck3_4));
    c.Check3[4]->setEnabled(false);
    for (int i = 0; i < int(kInfoSentences.size()); ++i) {
        const InfoSentence& sentence = kInfoSentences[size_t(i)];
        c.Check3[size_t(i)] = forField(kInfoNumberFields[size_t(i)], checkBox(sentence.head));
        auto* sentenceRow = row({c.Check3[size_t(i)]}, false);
        // Alternates a list with the text that follows it, and stops at the first negative entry
        // or at the end of the array. With lists starting 2, 3, -1, the row becomes head,
        // Combo4[2], tails[0], Combo4[3], tails[1]. A list may appear in one sentence only, since
        // a widget has one place.
        for (size_t gap = 0; gap < sentence.lists.size() && sentence.lists[gap] >= 0; ++gap) {
            sentenceRow->addWidget(c.Combo4[size_t(sentence.lists[gap])]);
            sentenceRow->addWidget(
                label(QStringLiteral("lblCheck3(%1)_%2").arg(i).arg(gap), sentence.tails[gap]));
        }
        if (i == 0) {
            sentenceRow->addSpacing(12);
            sentenceRow->addWidget(c.Check3[4]);
        }
        sentenceRow->addStretch(1);
        infoLayout->addLayout(sentenceRow);
    }
    layout->addWidget(info);
    layout->addWidget(label(QStringLiteral("Label7"), kLabel7, true));
    layout->addStretch(1);
}

void frmOption::buildChimeiPage(QWidget& page) {
    Controls& c = *m_controls;
    auto* layout = tight(new QVBoxLayout(&page), 10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < 2; ++i) {
        const auto index = size_t(i);
        c.Command9[index] =
            forField(kChimeiColourFields[index], colourButton(kChimeiColourLabels[index]));
        grid->addWidget(label(controlName("lblCommand9", i), kChimeiColourLabels[index]), i, 0);
        grid->addWidget(c.Command9[index], i, 1, Qt::AlignLeft);
    }
    constexpr int kCombo3 = optionField("Combo3");
    c.Combo3 = forField(kCombo3, list(kCombo3));
    grid->addWidget(label(QStringLiteral("Label9"), kLabel9), 2, 0);
    grid->addWidget(c.Combo3, 2, 1, Qt::AlignLeft);
    c.Check4 = forField(optionField("Check4"), checkBox(kCheck4));
    grid->addWidget(c.Check4, 3, 0, 1, 2);
    // Column 2 holds nothing; it soaks up the spare width so that labels and controls stay
    // together at the left.
    grid->setColumnStretch(2, 1);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void frmOption::buildSoundPage(QWidget& page) {
    Controls& c = *m_controls;
    // Every slot's text box and browse button is made up front, because the slots are spread over
    // the two top rows and both frames, and are fetched from the arrays by slot number.
    for (int slot : kSoundSlots) {
        c.txtSelectSound[size_t(slot)] = forField(kSoundSlotFields[size_t(slot)], textBox());
        c.cmdSelectSound[size_t(slot)] = browseButton(controlName("cmdSelectSound", slot));
    }
    // Places a slot's existing controls in a grid row: caption, path, browse button. It captures
    // m_controls' contents by reference and is used only while this method runs.
    auto slotRow = [&c](QGridLayout& grid, int gridRow, QWidget* caption, int slot) {
        grid.addWidget(caption, gridRow, 0);
        grid.addWidget(c.txtSelectSound[size_t(slot)], gridRow, 1);
        grid.addWidget(c.cmdSelectSound[size_t(slot)], gridRow, 2);
    };
    auto* layout = tight(new QVBoxLayout(&page));
    auto* top = new QGridLayout;
    top->setSpacing(3);
    for (int i = 0; i < 2; ++i) {
        slotRow(*top, i, label(controlName("Label1", i), kTopSoundLabels[size_t(i)]), i);
    }
    layout->addLayout(top);

    auto* frameChoice = new QButtonGroup(this);
    for (int i = 1; i >= 0; --i) {
        auto* choice = named(new WrappingButton(kOption5[size_t(i)]), controlName("Option5", i));
        choice->setCheckable(true);
        choice->setCheckedColours(kCheckedFace, Qt::white);
        // The id matches the index of the frame in the soundFrames stack: 1 for the step sounds, 0
        // for the pre-announcement. On the page, button 1 stands to the left of button 0.
        frameChoice->addButton(choice, i);
        c.Option5[size_t(i)] = choice;
    }
    layout->addLayout(row({c.Option5[1], c.Option5[0]}));

    c.soundFrames = named(new QStackedWidget, QStringLiteral("Frame2"));
    for (int i = 0; i < 2; ++i) {
        c.Frame2[size_t(i)] = frame(controlName("Frame2", i), kFrame2[size_t(i)]);
        c.soundFrames->addWidget(c.Frame2[size_t(i)]);
    }
    // The step sounds' frame in front, chosen while both are empty: choosing it once they are
    // filled lays out every control of both.
    c.soundFrames->setCurrentIndex(1);
    // The step sounds (Frame2(1)) and the pre-announcement sounds (Frame2(0)) share a layout:
    // play method, the slot played always, the choice by value and the slots of 1, 2 and 3.
    struct SoundFrame {
        // The frame pointer is copied, so Frame2 must be filled before the table below is set up.
        // The method array is a reference instead: the loop writes its new radio buttons through
        // it straight into Option6 or Option7.
        QGroupBox* frame;
        const char* methodFrame;
        const std::array<int, 2>& methodFields;
        std::array<QRadioButton*, 2>& method;
        const std::array<QString, 2>& methodTexts;
        // First of two neighbouring indices into Option2, kSoundChoiceFields and kOption2: 0
        // stands for 0 and 1, 2 stands for 2 and 3. It also tells the two frames apart further
        // down.
        int option2;
        // Entry 0 is the slot beside the first radio button; entries 1 to 3 are the slots for the
        // values 1, 2 and 3.
        const std::array<int, 4>& soundSlots;
        const std::array<int, 3>& valueLabels;
    };
    const std::array<SoundFrame, 2> soundFrames{{
        {c.Frame2[1], "Frame8", kStepPlayFields, c.Option6, kOption6, 0, kStepSlots,
         kStepValueLabels},
        {c.Frame2[0], "Frame9", kPreAnnouncePlayFields, c.Option7, kOption7, 2, kPreAnnounceSlots,
         kPreAnnounceValueLabels},
    }};
    for (const SoundFrame& sound : soundFrames) {
        auto* frameLayout = tight(new QVBoxLayout(sound.frame));
        QGroupBox* methodFrame = frame(QString::fromLatin1(sound.methodFrame), kPlayMethod);
        auto* methodLayout = tight(new QVBoxLayout(methodFrame));
        auto* methodGroup = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            sound.method[size_t(i)] = forField(sound.methodFields[size_t(i)],
                                               radio(sound.methodTexts[size_t(i)], *methodGroup));
            methodLayout->addWidget(sound.method[size_t(i)]);
        }
        frameLayout->addWidget(methodFrame);

        auto* choice = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            // For the pre-announcement frame, option2 is 2, so i = 0 gives Option2[2], which plays
            // one fixed slot, and i = 1 gives Option2[3], which chooses by value. Only the second
            // caption may wrap, as it has a line to itself.
            const int option = sound.option2 + i;
            c.Option2[size_t(option)] = forField(kSoundChoiceFields[size_t(option)],
                                                 radio(kOption2[size_t(option)], *choice, i == 1));
        }
        const int always = sound.soundSlots[0];
        frameLayout->addLayout(
            row({c.Option2[size_t(sound.option2)], c.txtSelectSound[size_t(always)],
                 c.cmdSelectSound[size_t(always)]},
                false));
        frameLayout->addWidget(c.Option2[size_t(sound.option2) + 1]);
        auto* byValue = new QGridLayout;
        byValue->setSpacing(3);
        for (int value = 0; value < 3; ++value) {
            // The loop counts from 0 while the slots by value begin at entry 1, hence the + 1:
            // value 0 takes kValueCases[0] and soundSlots[1].
            slotRow(*byValue, value,
                    label(controlName("Label1", sound.valueLabels[size_t(value)]),
                          kValueCases[size_t(value)]),
                    sound.soundSlots[size_t(value) + 1]);
        }
        // The step sounds read as one sentence: "the fare data's column n holds" "1", "2", "3".
        if (sound.option2 == 0) {
            constexpr int kCombo1 = optionField("Combo1");
            c.Combo1 = forField(kCombo1, list(kCombo1));
            auto* sentence = new QVBoxLayout;
            sentence->addLayout(row({label(controlName("Label1", 2), kColumnSentenceHead), c.Combo1,
                                     label(QStringLiteral("lblCombo1"), kColumnSentenceTail)},
                                    false));
            // Keeps the sentence at the top, level with the first of the three value rows, instead
            // of centred beside them.
            sentence->addStretch(1);
            auto* columnCase = new QHBoxLayout;
            columnCase->setSpacing(6);
            columnCase->addLayout(sentence);
            // The stretch factor gives the spare width to the path boxes rather than to the
            // sentence.
            columnCase->addLayout(byValue, 1);
            frameLayout->addLayout(indented(columnCase));
        } else {
            frameLayout->addLayout(indented(byValue));
        }
        frameLayout->addStretch(1);
    }
    // Has to agree with the stack's current index of 1 set above, or the button pressed in and the
    // frame in front would differ.
    c.Option5[1]->setChecked(true);
    // The stack takes the spare height here, so this page needs no closing stretch and its note
    // sits at the bottom.
    layout->addWidget(c.soundFrames, 1);
    layout->addWidget(label(controlName("Label1", 7), kLabel1_7, true));
}

void frmOption::buildTicketPage(QWidget& page) {
    Controls& c = *m_controls;
    auto* layout = tight(new QVBoxLayout(&page));
    c.chkUseSeiriPrev = forField(optionField("chkUseSeiriPrev"), checkBox(kChkUseSeiriPrev));
    layout->addWidget(c.chkUseSeiriPrev);

    c.Frame10 = frame(QStringLiteral("Frame10"), kFrame10);
    auto* plugin = tight(new QGridLayout(c.Frame10));
    plugin->addWidget(label(QStringLiteral("Label2"), kLabel2, true), 0, 0, 1, 2);
    c.txtSeiriPlgDir = forField(optionField("txtSeiriPlgDir"), textBox());
    c.Command1 = browseButton(QStringLiteral("Command1"));
    c.Command11 = browseButton(QStringLiteral("Command11"));
    // browseButton is used for its size only; its caption is replaced at once.
    c.Command11->setText(kForgetPlugin);
    plugin->addLayout(row({c.txtSeiriPlgDir, c.Command1, c.Command11}, false), 1, 0, 1, 2);
    plugin->addWidget(label(QStringLiteral("lblList1"), kPluginProperties), 2, 0);
    plugin->addWidget(label(QStringLiteral("lblTxtPlginComment"), kPluginComment), 2, 1);
    c.List1 = named(new QListWidget, QStringLiteral("List1"));
    c.txtPlginComment = named(new QPlainTextEdit, QStringLiteral("txtPlginComment"));
    c.txtPlginComment->setReadOnly(true);
    c.txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = c.txtPlginComment->palette();
    // Base is the colour behind the text of an edit box. A read-only box keeps its usual one, so
    // the grey that marks it as not editable is set by hand.
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    c.txtPlginComment->setPalette(grey);
    for (QWidget* box :
         {static_cast<QWidget*>(c.List1), static_cast<QWidget*>(c.txtPlginComment)}) {
        box->setFixedHeight(78);
    }
    plugin->addWidget(c.List1, 3, 0);
    plugin->addWidget(c.txtPlginComment, 3, 1);
    layout->addWidget(c.Frame10);

    c.Frame7 = frame(QStringLiteral("Frame7"), kFrame7);
    auto* date = tight(new QVBoxLayout(c.Frame7));
    c.dateModeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        c.Option4[size_t(i)] =
            forField(kDateModeFields[size_t(i)], radio(kOption4[size_t(i)], *c.dateModeGroup));
        // radio() adds the button without an id, and Qt would then hand out negative ones. Setting
        // 0 to 2 makes the group's checked id the index into Option4 and kDateModeFields.
        c.dateModeGroup->setId(c.Option4[size_t(i)], i);
    }
    date->addWidget(c.Option4[0]);
    date->addWidget(c.Option4[1]);
    auto* heldNote = new QVBoxLayout;
    heldNote->addWidget(label(QStringLiteral("lblOption4(1)"), kHeldDateNote, true));
    date->addLayout(indented(heldNote));
    // This option's value is displayed in a label, not an input, yet it is registered like the
    // other fields and so can be found by field number.
    c.Label10 = forField(optionField("Label10"), new QLabel);
    c.Label10->setFrameShape(QFrame::Panel);
    c.Label10->setFrameShadow(QFrame::Sunken);
    c.Label10->setMinimumWidth(80);
    c.Label10->setAlignment(Qt::AlignCenter);
    c.Command7 = button(QStringLiteral("Command7"), kCommand7);
    date->addLayout(row({c.Option4[2], c.Label10, c.Command7}));
    layout->addWidget(c.Frame7);
    // The casts give the list one element type, which the loop needs. Both frames start disabled
    // and hidden but keep their space, so showing either one later does not shift the rest of the
    // page.
    for (QWidget* hidden : {static_cast<QWidget*>(c.Frame10), static_cast<QWidget*>(c.Frame7)}) {
        hidden->setEnabled(false);
        hidden->setVisible(false);
        keepPlaceWhenHidden(*hidden);
    }
    layout->addStretch(1);
}

} // namespace fareboard
