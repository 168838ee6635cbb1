// frmOption: the options dialog, its values, its pages' enabling rules and its answers.
#include "options/frmOption.h"

#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "options/OptionTexts.h"
#include "options/frmOptionControls.h"
#include "platform/WindowPlacement.h"
#include "widgets/ColourButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <QWindow>

namespace fareboard {

namespace {

using namespace OptionTexts;

constexpr QSize kDialogSize{638, 374};
constexpr QRgb kBackground = 0xC0C0C0;
constexpr QRgb kDisabledText = 0x808080;
constexpr int kFontPixels = 12;

// The element of a control array at index, or AppError 9 where the array has none.
template <class Control, size_t N> Control& at(const std::array<Control*, N>& controls, int index) {
    if (index < 0 || size_t(index) >= N || !controls[size_t(index)]) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return *controls[size_t(index)];
}

// The panel picture frame of a backlight state, or AppError 9 for no such state.
const PanelFrame& panelFrame(int state) {
    if (state < 0 || size_t(state) >= kPanelFrames.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return kPanelFrames[size_t(state)];
}

void setEnabledAndShown(QWidget& widget, bool on) {
    widget.setEnabled(on);
    widget.setVisible(on);
}

void openInFileManager(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

frmOption::frmOption(Form1& board, Choosers& choosers, Clock& clock, MessageBoxes& messageBoxes,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_board(board),
      m_choosers(choosers), m_clock(clock), m_messageBoxes(messageBoxes),
      m_openFolder(openInFileManager),
      m_values(defaultOptionInfo(m_clock.now().date().toString(kDateFormat))) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(kCaption);
    setModal(true);
    setFixedSize(kDialogSize);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(kBackground));
    grey.setColor(QPalette::Button, QColor(kBackground));
    // Disabled captions in the classic dark grey: the lighter default vanishes on this grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        grey.setColor(QPalette::Disabled, role, QColor(kDisabledText));
    }
    setPalette(grey);
    setAutoFillBackground(true);
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPixelSize(kFontPixels);
    setFont(face);
}

void frmOption::ensureControls() {
    if (m_controls) {
        return;
    }
    m_controls = std::make_unique<Controls>();
    buildControls();
    connectPages();
    connectEnablingRules();
    connectChoosers();
    connectColourButtons();
    connect(m_controls->Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);

    findFieldControls();
    checkOptionGroups();
    // The controls take their defaults, on which the enabling rules were laid out, and then
    // the options kept so far, as if set one by one.
    const OptionInfo kept = m_values;
    setOptions(defaultOptionInfo(kept[size_t(optionField("Label10"))].text), 0,
               kOptionFieldCount - 1);
    setOptions(kept, 0, kOptionFieldCount - 1);
    m_controls->M_Degit1->setDegitSize(0);
    m_controls->M_Degit1->setValue(123);
    updatePreview();
    setPage(m_page);
    showPluginPage(m_pluginLines, m_pluginNotes);
}

frmOption::~frmOption() = default;

void frmOption::setBacklightSwitch(BacklightSwitch* panel) {
    m_backlight = panel;
}

void frmOption::setTicketPreviewPanel(TicketPreviewPanel* preview) {
    m_ticketPreview = preview;
}

void frmOption::setSeirikenNumSet(TicketNumberWriter writer) {
    m_seirikenNumSet = std::move(writer);
}

void frmOption::setFolderOpener(FolderOpener opener) {
    m_openFolder = std::move(opener);
}

void frmOption::setVisible(bool visible) {
    if (visible) {
        ensureControls();
    }
    QDialog::setVisible(visible);
}

int frmOption::showModal() {
    ensureControls();
    m_controls->Option1[size_t(page())]->setFocus();
    // Beside the board, whose cells and face the options change.
    placeBeside(*this, m_board);
    // Without an owner of its own the dialog belongs to the board, which keeps it out of the
    // task bar and above the board.
    if (!parentWidget() && m_board.windowHandle()) {
        winId();
        windowHandle()->setTransientParent(m_board.windowHandle());
    }
    return exec();
}

void frmOption::Command4_Click() {
    SetProp();
    done(QDialog::Accepted);
}

void frmOption::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        Command4_Click();
    }
    event->setAccepted(!isVisible());
}

CustomColors& frmOption::customColors() {
    return m_customColors;
}

void frmOption::connectPages() {
    Controls& c = *m_controls;
    for (int i = 0; i < int(c.Option1.size()); ++i) {
        connect(c.Option1[size_t(i)], &QPushButton::toggled, this, [&c, i](bool on) {
            if (on) {
                c.pages->setCurrentIndex(i);
            }
        });
    }
    for (int i = 0; i < int(c.Option5.size()); ++i) {
        connect(c.Option5[size_t(i)], &QPushButton::toggled, this, [&c, i](bool on) {
            if (on) {
                c.soundFrames->setCurrentIndex(i);
            }
        });
    }
}

// Each rule follows its control's every change, whether the user or a setter made it.
void frmOption::connectEnablingRules() {
    Controls& c = *m_controls;
    connect(c.Check1, &QCheckBox::toggled, c.Frame3, &QWidget::setEnabled);
    connect(c.Check3[0], &QCheckBox::toggled, this, [&c](bool on) {
        c.Combo4[0]->setEnabled(on);
        c.Check3[4]->setEnabled(on);
    });
    connect(c.Check3[1], &QCheckBox::toggled, c.Combo4[1], &QWidget::setEnabled);
    connect(c.Check3[2], &QCheckBox::toggled, c.Combo4[2], &QWidget::setEnabled);
    connect(c.Check3[3], &QCheckBox::toggled, this, [&c](bool on) {
        c.Combo4[3]->setEnabled(on);
        c.Combo4[4]->setEnabled(on);
    });
    // The picture frames depend only on whether the automatic choice is selected.
    connect(c.Option3[0], &QRadioButton::toggled, this, [&c](bool automatic) {
        for (QGroupBox* panel : c.Frame6) {
            setEnabledAndShown(*panel, !automatic);
        }
    });
    connect(c.chkUseSeiriPrev, &QCheckBox::toggled, this, [&c](bool on) {
        setEnabledAndShown(*c.Frame10, on);
        setEnabledAndShown(*c.Frame7, on);
    });
}

void frmOption::connectChoosers() {
    Controls& c = *m_controls;
    for (size_t i = 0; i < c.Command3.size(); ++i) {
        connect(c.Command3[i], &QPushButton::clicked, this, [this, &c, i] {
            const QString folder = GetPathString();
            if (!folder.isEmpty()) {
                c.Text2[i]->setText(folder);
            }
        });
        connect(c.Command10[i], &QPushButton::clicked, this,
                [this, &c, i] { openFolder(c.Text2[i]->text()); });
    }
    for (int slot : kSoundSlots) {
        connect(c.cmdSelectSound[size_t(slot)], &QPushButton::clicked, this, [this, &c, slot] {
            chooseFile(*c.txtSelectSound[size_t(slot)], soundFilter(), kSoundTitle);
        });
    }
    for (size_t state = 0; state < c.Command6.size(); ++state) {
        connect(c.Command6[state], &QPushButton::clicked, this, [this, &c, state] {
            chooseFile(*c.txtSelectPanel[state], panelFilter(), kPanelTitle);
        });
    }
    connect(c.Command7, &QPushButton::clicked, this, &frmOption::chooseTicketDate);
    connect(c.Command1, &QPushButton::clicked, this, &frmOption::choosePlugin);
    connect(c.Command11, &QPushButton::clicked, this, &frmOption::forgetPlugin);
}

void frmOption::connectColourButtons() {
    Controls& c = *m_controls;
    for (ColourButton* button : c.Command5) {
        connect(button, &QPushButton::clicked, this, [this, button] { GetBtnColor(*button); });
    }
    for (ColourButton* button : c.Command9) {
        connect(button, &QPushButton::clicked, this, [this, button] { GetBtnColor(*button); });
    }
    for (ColourButton* button : c.Command8) {
        connect(button, &QPushButton::clicked, this, [this, button] {
            GetBtnColor(*button);
            updatePreview();
        });
    }
}

void frmOption::GetBtnColor(ColourButton& button) {
    OleColor colour = button.colour();
    if (m_choosers.Qn3ChooseColor(this, colour, m_customColors) != 0) {
        button.setColour(colour);
    }
}

QString frmOption::GetPathString() {
    return m_choosers.Qn3FolderDlg(this, kFolderPrompt);
}

void frmOption::chooseFile(QLineEdit& target, const QList<FileFilter>& filter,
                           const QString& title) {
    const QString path = m_choosers.Qn3FileDlg(this, 0, filter, QString(), title);
    if (!path.isEmpty()) {
        target.setText(path);
    }
}

// Only a folder that exists goes to the file manager: handing it any other path could open a
// document or start a program, which is not what the button is for. Failures are ignored.
void frmOption::openFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !m_openFolder) {
        return;
    }
    m_openFolder(info.absoluteFilePath());
}

void frmOption::chooseTicketDate() {
    QLabel& label = *m_controls->Label10;
    QDate date = QDate::fromString(label.text(), kDateFormat);
    if (!date.isValid()) {
        date = m_clock.now().date();
    }
    if (m_choosers.Call_dlg111(this, date) != 0 && date.isValid()) {
        label.setText(QStringLiteral("%1/%2/%3")
                          .arg(date.year())
                          .arg(date.month(), 2, 10, QLatin1Char('0'))
                          .arg(date.day(), 2, 10, QLatin1Char('0')));
    }
}

void frmOption::forgetPlugin() {
    m_controls->txtSeiriPlgDir->clear();
    m_controls->List1->clear();
    m_controls->txtPlginComment->clear();
}

void frmOption::updatePreview() {
    if (!m_controls) {
        return;
    }
    M_Degit& preview = *m_controls->M_Degit1;
    preview.setBackColor(digitBackColour());
    preview.setBaseForeColor(digitUnlitColour());
    preview.setDegitForeColor(digitLitColour());
}

// --- The options, each through its field of the option table.

int frmOption::page() const {
    return m_controls ? m_controls->pages->currentIndex() : m_page;
}

void frmOption::setPage(int page) {
    if (page < 0 || size_t(page) >= kPages.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    m_page = page;
    if (m_controls) {
        at(m_controls->Option1, page).setChecked(true);
    }
}

QString frmOption::fareFolder() const {
    return optionText(optionField("Text2(0)"));
}

void frmOption::setFareFolder(const QString& folder) {
    setOptionText(optionField("Text2(0)"), folder);
}

QString frmOption::broadcastFolder() const {
    return optionText(optionField("Text2(1)"));
}

void frmOption::setBroadcastFolder(const QString& folder) {
    setOptionText(optionField("Text2(1)"), folder);
}

// Any state but unchecked shows the labels.
bool frmOption::ticketNumbersShown() const {
    return optionNumber(optionField("Check1")) != 0;
}

void frmOption::setTicketNumbersShown(bool shown) {
    setOptionNumber(optionField("Check1"), shown ? 1 : 0);
}

int frmOption::ticketNumberFormat() const {
    return optionNumber(optionField("Combo2"));
}

void frmOption::setTicketNumberFormat(int position) {
    setOptionNumber(optionField("Combo2"), position);
}

int16_t frmOption::ticketNumberPad() const {
    return int16_t(optionNumber(optionField("Check2")));
}

void frmOption::setTicketNumberPad(int16_t pad) {
    setOptionNumber(optionField("Check2"), pad);
}

OleColor frmOption::labelColour(int state) const {
    return OleColor(optionNumber(fieldOf("Command5", state)));
}

void frmOption::setLabelColour(int state, OleColor colour) {
    setOptionNumber(fieldOf("Command5", state), int32_t(colour));
}

bool frmOption::individualPanels() const {
    return optionNumber(optionField("Option3(1)")) != 0;
}

void frmOption::setIndividualPanels(bool individual) {
    setOptionNumber(individual ? optionField("Option3(1)") : optionField("Option3(0)"),
                    kOptionSelected);
}

bool frmOption::userPanelChosen(int state) const {
    return optionNumber(fieldOf("Option3", panelFrame(state).user)) != 0;
}

void frmOption::setUserPanelChosen(int state, bool user) {
    const PanelFrame& frame = panelFrame(state);
    setOptionNumber(fieldOf("Option3", user ? frame.user : frame.builtIn), kOptionSelected);
}

QString frmOption::panelPath(int state) const {
    return optionText(fieldOf("txtSelectPanel", state));
}

void frmOption::setPanelPath(int state, const QString& path) {
    setOptionText(fieldOf("txtSelectPanel", state), path);
}

OleColor frmOption::digitBackColour() const {
    return OleColor(optionNumber(optionField("Command8(0)")));
}

void frmOption::setDigitBackColour(OleColor colour) {
    setOptionNumber(optionField("Command8(0)"), int32_t(colour));
    updatePreview();
}

OleColor frmOption::digitUnlitColour() const {
    return OleColor(optionNumber(optionField("Command8(1)")));
}

void frmOption::setDigitUnlitColour(OleColor colour) {
    setOptionNumber(optionField("Command8(1)"), int32_t(colour));
    updatePreview();
}

OleColor frmOption::digitLitColour() const {
    return OleColor(optionNumber(optionField("Command8(2)")));
}

void frmOption::setDigitLitColour(OleColor colour) {
    setOptionNumber(optionField("Command8(2)"), int32_t(colour));
    updatePreview();
}

bool frmOption::infoNumberChecked(InfoNumber number) const {
    return optionNumber(fieldOf("Check3", int(number))) != 0;
}

void frmOption::setInfoNumberChecked(InfoNumber number, bool checked) {
    setOptionNumber(fieldOf("Check3", int(number)), checked ? 1 : 0);
}

int frmOption::infoListPosition(InfoList list) const {
    return optionNumber(fieldOf("Combo4", int(list)));
}

void frmOption::setInfoListPosition(InfoList list, int position) {
    setOptionNumber(fieldOf("Combo4", int(list)), position);
}

OleColor frmOption::chimeiBackColour() const {
    return OleColor(optionNumber(optionField("Command9(0)")));
}

void frmOption::setChimeiBackColour(OleColor colour) {
    setOptionNumber(optionField("Command9(0)"), int32_t(colour));
}

OleColor frmOption::chimeiForeColour() const {
    return OleColor(optionNumber(optionField("Command9(1)")));
}

void frmOption::setChimeiForeColour(OleColor colour) {
    setOptionNumber(optionField("Command9(1)"), int32_t(colour));
}

int frmOption::chimeiFontMode() const {
    return optionNumber(optionField("Combo3"));
}

void frmOption::setChimeiFontMode(int position) {
    setOptionNumber(optionField("Combo3"), position);
}

// Bold only when checked: the grey state draws plain.
bool frmOption::chimeiBold() const {
    return optionNumber(optionField("Check4")) == 1;
}

void frmOption::setChimeiBold(bool bold) {
    setOptionNumber(optionField("Check4"), bold ? 1 : 0);
}

QString frmOption::soundSlot(SoundSlot slot) const {
    return optionText(fieldOf("txtSelectSound", int(slot)));
}

void frmOption::setSoundSlot(SoundSlot slot, const QString& path) {
    setOptionText(fieldOf("txtSelectSound", int(slot)), path);
}

bool frmOption::stepSoundAlways() const {
    return optionNumber(optionField("Option2(0)")) != 0;
}

void frmOption::setStepSoundAlways(bool always) {
    setOptionNumber(always ? optionField("Option2(0)") : optionField("Option2(1)"),
                    kOptionSelected);
}

int frmOption::stepSoundColumnPosition() const {
    return optionNumber(optionField("Combo1"));
}

void frmOption::setStepSoundColumnPosition(int position) {
    setOptionNumber(optionField("Combo1"), position);
}

bool frmOption::stepSoundSync() const {
    return optionNumber(optionField("Option6(0)")) != 0;
}

void frmOption::setStepSoundSync(bool sync) {
    setOptionNumber(sync ? optionField("Option6(0)") : optionField("Option6(1)"), kOptionSelected);
}

bool frmOption::preAnnounceSoundAlways() const {
    return optionNumber(optionField("Option2(2)")) != 0;
}

void frmOption::setPreAnnounceSoundAlways(bool always) {
    setOptionNumber(always ? optionField("Option2(2)") : optionField("Option2(3)"),
                    kOptionSelected);
}

bool frmOption::preAnnounceSoundSync() const {
    return optionNumber(optionField("Option7(0)")) != 0;
}

void frmOption::setPreAnnounceSoundSync(bool sync) {
    setOptionNumber(sync ? optionField("Option7(0)") : optionField("Option7(1)"), kOptionSelected);
}

bool frmOption::useTicketPreview() const {
    return optionNumber(optionField("chkUseSeiriPrev")) != 0;
}

void frmOption::setUseTicketPreview(bool use) {
    setOptionNumber(optionField("chkUseSeiriPrev"), use ? 1 : 0);
}

QString frmOption::ticketPluginPath() const {
    return optionText(optionField("txtSeiriPlgDir"));
}

void frmOption::setTicketPluginPath(const QString& path) {
    setOptionText(optionField("txtSeiriPlgDir"), path);
}

// The first selected of the three; the system date when none is.
TicketDateMode frmOption::ticketDateMode() const {
    for (int mode = 0; mode < int(kOption4.size()); ++mode) {
        if (optionNumber(fieldOf("Option4", mode)) != 0) {
            return TicketDateMode(mode);
        }
    }
    return TicketDateMode::DrawingDay;
}

void frmOption::setTicketDateMode(TicketDateMode mode) {
    setOptionNumber(fieldOf("Option4", int(mode)), kOptionSelected);
}

QString frmOption::fixedTicketDate() const {
    return optionText(optionField("Label10"));
}

void frmOption::setFixedTicketDate(const QString& date) {
    setOptionText(optionField("Label10"), date);
}

} // namespace fareboard
