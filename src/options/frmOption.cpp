#include "options/frmOption.h"

#include "board/Form1.h"
#include "board/M_Degit.h"
#include "options/ColourButton.h"
#include "options/OptionTexts.h"
#include "options/frmOptionControls.h"
#include "platform/AppError.h"
#include "platform/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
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

// A list takes a position among its entries, or -1 for none; anything else is refused.
void setListPosition(QComboBox& list, int position) {
    if (position < -1 || position >= list.count()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    list.setCurrentIndex(position);
}

// One of a pair of option buttons is selected: the first when first is true.
void selectPair(QRadioButton& first, QRadioButton& second, bool selectFirst) {
    (selectFirst ? first : second).setChecked(true);
}

void setEnabledAndShown(QWidget& widget, bool on) {
    widget.setEnabled(on);
    widget.setVisible(on);
}

void openInFileManager(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

frmOption::frmOption(Form1& board, Choosers& choosers, Clock& clock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_board(board),
      m_choosers(choosers), m_clock(clock), m_openFolder(openInFileManager),
      m_controls(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QString::fromUtf8(kCaption));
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

    buildControls();
    connectPages();
    connectEnablingRules();
    connectChoosers();
    connectColourButtons();
    connect(m_controls->Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);

    m_controls->M_Degit1->setDegitSize(0);
    m_controls->M_Degit1->setValue(123);
    updatePreview();
    m_controls->Label10->setText(m_clock.now().date().toString(QString::fromUtf8(kDateFormat)));
}

frmOption::~frmOption() = default;

void frmOption::setBacklightSwitch(BacklightSwitch* panel) {
    m_backlight = panel;
}

void frmOption::setSeirikenNumSet(TicketNumberWriter writer) {
    m_seirikenNumSet = std::move(writer);
}

void frmOption::setFolderOpener(FolderOpener opener) {
    m_openFolder = std::move(opener);
}

int frmOption::showModal() {
    m_controls->Option1[size_t(page())]->setFocus();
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
    return m_choosers.Qn3FolderDlg(this, QString::fromUtf8(kFolderPrompt));
}

void frmOption::chooseFile(QLineEdit& target, const QList<FileFilter>& filter, const char* title) {
    const QString path =
        m_choosers.Qn3FileDlg(this, 0, filter, QString(), QString::fromUtf8(title));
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
    QDate date = QDate::fromString(label.text(), QString::fromUtf8(kDateFormat));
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
    M_Degit& preview = *m_controls->M_Degit1;
    preview.setBackColor(digitBackColour());
    preview.setBaseForeColor(digitUnlitColour());
    preview.setDegitForeColor(digitLitColour());
}

// --- The options, read and set through their controls.

int frmOption::page() const {
    return m_controls->pages->currentIndex();
}

void frmOption::setPage(int page) {
    at(m_controls->Option1, page).setChecked(true);
}

QString frmOption::fareFolder() const {
    return m_controls->Text2[0]->text();
}

void frmOption::setFareFolder(const QString& folder) {
    m_controls->Text2[0]->setText(folder);
}

QString frmOption::broadcastFolder() const {
    return m_controls->Text2[1]->text();
}

void frmOption::setBroadcastFolder(const QString& folder) {
    m_controls->Text2[1]->setText(folder);
}

bool frmOption::ticketNumbersShown() const {
    return m_controls->Check1->isChecked();
}

void frmOption::setTicketNumbersShown(bool shown) {
    m_controls->Check1->setChecked(shown);
}

int frmOption::ticketNumberFormat() const {
    return m_controls->Combo2->currentIndex();
}

void frmOption::setTicketNumberFormat(int position) {
    setListPosition(*m_controls->Combo2, position);
}

int16_t frmOption::ticketNumberPad() const {
    return int16_t(m_controls->Check2->checkState() == Qt::Checked            ? 1
                   : m_controls->Check2->checkState() == Qt::PartiallyChecked ? 2
                                                                              : 0);
}

// 0 unchecked, 1 checked, 2 the grey third state a stored value may carry.
void frmOption::setTicketNumberPad(int16_t pad) {
    static constexpr std::array kStates{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (pad < 0 || size_t(pad) >= kStates.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    m_controls->Check2->setTristate(pad == 2);
    m_controls->Check2->setCheckState(kStates[size_t(pad)]);
}

OleColor frmOption::labelColour(int state) const {
    return at(m_controls->Command5, state).colour();
}

void frmOption::setLabelColour(int state, OleColor colour) {
    at(m_controls->Command5, state).setColour(colour);
}

bool frmOption::individualPanels() const {
    return m_controls->Option3[1]->isChecked();
}

void frmOption::setIndividualPanels(bool individual) {
    selectPair(*m_controls->Option3[1], *m_controls->Option3[0], individual);
}

bool frmOption::userPanelChosen(int state) const {
    if (state < 0 || size_t(state) >= kPanelFrames.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return m_controls->Option3[size_t(kPanelFrames[size_t(state)].user)]->isChecked();
}

void frmOption::setUserPanelChosen(int state, bool user) {
    if (state < 0 || size_t(state) >= kPanelFrames.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    const PanelFrame& frame = kPanelFrames[size_t(state)];
    selectPair(*m_controls->Option3[size_t(frame.user)],
               *m_controls->Option3[size_t(frame.builtIn)], user);
}

QString frmOption::panelPath(int state) const {
    return at(m_controls->txtSelectPanel, state).text();
}

void frmOption::setPanelPath(int state, const QString& path) {
    at(m_controls->txtSelectPanel, state).setText(path);
}

OleColor frmOption::digitBackColour() const {
    return m_controls->Command8[0]->colour();
}

void frmOption::setDigitBackColour(OleColor colour) {
    m_controls->Command8[0]->setColour(colour);
    updatePreview();
}

OleColor frmOption::digitUnlitColour() const {
    return m_controls->Command8[1]->colour();
}

void frmOption::setDigitUnlitColour(OleColor colour) {
    m_controls->Command8[1]->setColour(colour);
    updatePreview();
}

OleColor frmOption::digitLitColour() const {
    return m_controls->Command8[2]->colour();
}

void frmOption::setDigitLitColour(OleColor colour) {
    m_controls->Command8[2]->setColour(colour);
    updatePreview();
}

bool frmOption::infoNumberChecked(int i) const {
    return at(m_controls->Check3, i).isChecked();
}

void frmOption::setInfoNumberChecked(int i, bool checked) {
    at(m_controls->Check3, i).setChecked(checked);
}

int frmOption::infoListPosition(int i) const {
    return at(m_controls->Combo4, i).currentIndex();
}

void frmOption::setInfoListPosition(int i, int position) {
    setListPosition(at(m_controls->Combo4, i), position);
}

OleColor frmOption::chimeiBackColour() const {
    return m_controls->Command9[0]->colour();
}

void frmOption::setChimeiBackColour(OleColor colour) {
    m_controls->Command9[0]->setColour(colour);
}

OleColor frmOption::chimeiForeColour() const {
    return m_controls->Command9[1]->colour();
}

void frmOption::setChimeiForeColour(OleColor colour) {
    m_controls->Command9[1]->setColour(colour);
}

int frmOption::chimeiFontMode() const {
    return m_controls->Combo3->currentIndex();
}

void frmOption::setChimeiFontMode(int position) {
    setListPosition(*m_controls->Combo3, position);
}

bool frmOption::chimeiBold() const {
    return m_controls->Check4->isChecked();
}

void frmOption::setChimeiBold(bool bold) {
    m_controls->Check4->setChecked(bold);
}

QString frmOption::soundSlot(int i) const {
    return at(m_controls->txtSelectSound, i).text();
}

void frmOption::setSoundSlot(int i, const QString& path) {
    at(m_controls->txtSelectSound, i).setText(path);
}

bool frmOption::stepSoundAlways() const {
    return m_controls->Option2[0]->isChecked();
}

void frmOption::setStepSoundAlways(bool always) {
    selectPair(*m_controls->Option2[0], *m_controls->Option2[1], always);
}

int frmOption::stepSoundColumnPosition() const {
    return m_controls->Combo1->currentIndex();
}

void frmOption::setStepSoundColumnPosition(int position) {
    setListPosition(*m_controls->Combo1, position);
}

bool frmOption::stepSoundSync() const {
    return m_controls->Option6[0]->isChecked();
}

void frmOption::setStepSoundSync(bool sync) {
    selectPair(*m_controls->Option6[0], *m_controls->Option6[1], sync);
}

bool frmOption::preAnnounceSoundAlways() const {
    return m_controls->Option2[2]->isChecked();
}

void frmOption::setPreAnnounceSoundAlways(bool always) {
    selectPair(*m_controls->Option2[2], *m_controls->Option2[3], always);
}

bool frmOption::preAnnounceSoundSync() const {
    return m_controls->Option7[0]->isChecked();
}

void frmOption::setPreAnnounceSoundSync(bool sync) {
    selectPair(*m_controls->Option7[0], *m_controls->Option7[1], sync);
}

bool frmOption::useTicketPreview() const {
    return m_controls->chkUseSeiriPrev->isChecked();
}

void frmOption::setUseTicketPreview(bool use) {
    m_controls->chkUseSeiriPrev->setChecked(use);
}

QString frmOption::ticketPluginPath() const {
    return m_controls->txtSeiriPlgDir->text();
}

void frmOption::setTicketPluginPath(const QString& path) {
    m_controls->txtSeiriPlgDir->setText(path);
}

int frmOption::ticketDateMode() const {
    return qMax(0, m_controls->dateModeGroup->checkedId());
}

void frmOption::setTicketDateMode(int mode) {
    at(m_controls->Option4, mode).setChecked(true);
}

QString frmOption::fixedTicketDate() const {
    return m_controls->Label10->text();
}

void frmOption::setFixedTicketDate(const QString& date) {
    m_controls->Label10->setText(date);
}

} // namespace fareboard
