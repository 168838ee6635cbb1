// frmCtl: the control panel's window, its load, its commands' gate and its end.
#include "operation/frmCtl.h"

#include "board/Backlight.h"
#include "board/Form1.h"
#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/platform/Choosers.h"
#include "core/platform/Clock.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/ProgramEnd.h"
#include "core/platform/ProgramVersion.h"
#include "core/settings/FormInfo.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "operation/ReversedScrollBar.h"
#include "operation/ScrollHold.h"
#include "operation/frmCtlLayout.h"
#include "operation/frmCtlTexts.h"
#include "platform/ToolWindowKind.h"
#include "platform/WindowPlacement.h"
#include "widgets/DisabledWhile.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace fareboard {

namespace texts = frmCtlTexts;
using namespace frmCtlLayout;

namespace {

// A fixed dialog frame with a close box only.
constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;
// The version box of the companion library: its kind for a text.
constexpr int32_t kVersionBoxKind = 1;

QRegion keyShape() {
    QPainterPath path;
    path.addRoundedRect(QRectF(kKeyShape.topLeft(), QSizeF(kKeyShape.size())),
                        kKeyShapeCorner / 2.0, kKeyShapeCorner / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

frmCtl::frmCtl(Form1& board, const OptionsModel& options, DataIo& dataIo, frmCtlServices services,
               Backlight& backlight, QString modelNumber, QWidget* parent)
    : QWidget(parent, kWindowFlags), m_board(board), m_options(options), m_dataIo(dataIo),
      m_services(services), m_backlight(backlight), m_modelNumber(std::move(modelNumber)) {
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(texts::kCaption);
    setFixedSize(kDesignedClientSize);
    m_ui = frmCtlControls::build(*this);
    connectRouteEntry();
    connectBoardControls();
    connectPanelControls();
    installKeys();
}

frmCtl::~frmCtl() = default;

void frmCtl::connectPanelControls() {
    connect(m_ui.Command4, &QPushButton::clicked, this,
            [this] { command([this] { Command4_Click(); }); });
    connect(m_ui.Command8, &QPushButton::clicked, this,
            [this] { command([this] { Command8_Click(); }); });
    connect(m_ui.Option4Group, &QButtonGroup::idClicked, this, [this](int state) {
        command([this, state] { Option4_Click(state); },
                [this] { m_ui.Option4[size_t(m_appliedBacklight)]->setChecked(true); });
    });
    // Toggled, not clicked: the settings' load folds and unfolds the preview too.
    connect(m_ui.Check4, &QPushButton::toggled, this, [this](bool checked) {
        command([this] { Check4_Click(); }, untoggle(m_ui.Check4, checked));
    });
    connect(m_ui.picSeirikenPrev, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) {
                m_ui.MnuHide->popup(m_ui.picSeirikenPrev->mapToGlobal(point));
            });
    connect(m_ui.MnuHideCopy, &QAction::triggered, this, &frmCtl::copyPreview);
    connect(m_ui.cmdTapeNext, &QPushButton::clicked, this,
            [this] { command([this] { tapeStep(1); }); });
    connect(m_ui.cmdTapeBack, &QPushButton::clicked, this,
            [this] { command([this] { tapeStep(0); }); });
    connect(m_ui.cmdTapeStop, &QPushButton::clicked, this,
            [this] { command([this] { m_services.announcements.StopSpeech(); }); });
    connect(m_ui.cmdTapeSet, &QPushButton::clicked, this,
            [this] { command([this] { m_services.announcements.ShowVoiceDialog(this); }); });
}

// The first show event comes before the window is mapped, while the window manager can still
// be told what kind of frame it gets.
void frmCtl::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        askForToolbarFrame(*this);
    }
    QWidget::showEvent(event);
    Form_Load();
}

void frmCtl::Form_Load() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    m_board.setWindowTitle(texts::kBoardCaptionPrefix + m_modelNumber);
    makeKeyRegions();
    m_services.announcements.InitSpeech();
    showSpeechState();
}

void frmCtl::makeKeyRegions() {
    for (size_t i = 0; i < m_keyRegions.size(); ++i) {
        m_keyRegions[i] = keyShape();
        m_ui.CommandButton1[i]->setMask(m_keyRegions[i]);
        m_ui.CommandButton1[i]->update();
    }
}

void frmCtl::deleteKeyRegions() {
    for (size_t i = 0; i < m_keyRegions.size(); ++i) {
        m_ui.CommandButton1[i]->clearMask();
        m_keyRegions[i] = QRegion();
    }
}

void frmCtl::showSpeechState() {
    const bool available = m_services.announcements.TtsAvailable();
    m_ui.grpM_Tape->setTitle(available ? texts::kTapeAvailable : texts::kTapeUnavailable);
    m_ui.grpM_Tape->setEnabled(available);
}

// Announcement "送り" (1) or "戻し" (0); a row linked to the fares steps them the same way,
// whether or not the announcement moved.
void frmCtl::tapeStep(int direction) {
    Announcements& tape = m_services.announcements;
    {
        // The sound before an announcement may hold the program until it ends.
        const ScrollHold hold(m_board.ChimeiCtl());
        if (direction == 1) {
            tape.TapeNext();
        } else {
            tape.TapeBack();
        }
    }
    if (tape.GetLinkFlag(tape.BroadcastIndex()) == 1) {
        StepData(direction);
    }
}

// "設定...": the options dialog, modal over both windows; then the stop name is drawn anew.
void frmCtl::Command4_Click() {
    {
        const DisabledWhile boardDisabled(&m_board);
        const DisabledWhile panelDisabled(this);
        emit optionsRequested();
    }
    setChimei(QString());
    setChimei(m_dataIo.FareTable(m_dataIo.CurRow() + 1).StopName);
}

void frmCtl::Command8_Click() {
    const QString text = versionText();
    const DisabledWhile boardDisabled(&m_board);
    m_services.choosers.Call_dlg110(this, kVersionBoxKind, text);
}

QString frmCtl::versionText() const {
    const QString year = QString::number(m_services.clock.now().date().year());
    const QStringList lines{texts::kModelLine + m_modelNumber,
                            texts::kVersionLine + ProgramVersion::current().text(), QString(),
                            texts::kDistributorLine, texts::kDeveloperLine + year};
    QString text;
    for (const QString& line : lines) {
        text += line + texts::kLineEnd;
    }
    return text;
}

// ">>" unfolds the ticket preview at the right, "<<" folds it away. Unfolded across the edge
// of its screen, the panel moves left just enough to stay whole; folding leaves it there.
void frmCtl::Check4_Click() {
    const bool unfolded = m_ui.Check4->isChecked();
    setFixedWidth(clientWidthOfOuterTwips(unfolded ? kUnfoldedOuterTwips : kFoldedOuterTwips));
    if (unfolded) {
        keepWhollyOnScreen();
    }
    // Folded, the operator list lies outside the window, where Tab must not take the keyboard.
    m_ui.Combo1->setFocusPolicy(unfolded ? Qt::WheelFocus : Qt::NoFocus);
    m_ui.Check4->setText(unfolded ? texts::kPreviewUnfolded : texts::kPreviewFolded);
    m_ui.Check4->setToolTip(unfolded ? texts::kPreviewCloseTip : texts::kPreviewOpenTip);
}

void frmCtl::keepWhollyOnScreen() {
    const QScreen* on = screen();
    if (!on) {
        return;
    }
    const QRect area = on->geometry();
    const QRect frame = frameGeometry();
    const int beyond = frame.right() - area.right();
    if (beyond > 0) {
        move(std::max(area.left(), frame.left() - beyond), frame.top());
    }
}

// The picture keeps what it shows where it still fits; the new part is white until the next
// refresh draws the new plug-in's ticket.
void frmCtl::setPreviewSize(QSize size) {
    m_ui.picSeirikenPrev->resize(size);
    const qreal ratio = m_ui.picSeirikenPrev->devicePixelRatioF();
    QImage resized(size * ratio, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.drawImage(QPoint(0, 0), preview());
    painter.end();
    m_preview = resized;
    m_ui.picSeirikenPrev->setPixmap(QPixmap::fromImage(m_preview));
}

// Until the first ticket the picture is blank, in the colour its label already fills itself
// with: it is made only when something reads it.
const QImage& frmCtl::preview() const {
    if (m_preview.isNull()) {
        m_preview = QImage(m_ui.picSeirikenPrev->size(), QImage::Format_RGB32);
        m_preview.fill(toQColor(kPreviewBack));
    }
    return m_preview;
}

void frmCtl::clearOperators() {
    m_ui.Combo1->clear();
}

void frmCtl::addOperator(const QString& name) {
    m_ui.Combo1->addItem(name);
}

void frmCtl::copyPreview() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(preview());
}

int frmCtl::selectedBacklight() const {
    if (m_ui.Option4[0]->isChecked()) {
        return 0;
    }
    return m_ui.Option4[1]->isChecked() ? 1 : 2;
}

void frmCtl::Option4_Click(int state) {
    if (state < 0 || size_t(state) >= m_ui.Option4.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    m_ui.Option4[state]->setChecked(true);
    m_appliedBacklight = state;
    m_backlight.apply(state);
}

CtrlDataInfo frmCtl::GetCtrlDataInfo() const {
    CtrlDataInfo info;
    info.EntryMode = m_entryMode;
    info.ScrollSpeed = m_ui.HScroll1[0]->shownValue();
    info.ScrollInterval = m_ui.HScroll1[1]->shownValue();
    info.LateNight = m_ui.Check2->isChecked() ? 1 : 0;
    info.PreviewUnfolded = m_ui.Check4->isChecked() ? 1 : 0;
    info.Left = twipsFromPixels(x());
    info.Top = twipsFromPixels(y());
    return info;
}

void frmCtl::SetCtrlDataInfo(const CtrlDataInfo& info) {
    restoreFrameAt(*this, QPoint(pixelsFromTwips(info.Left), pixelsFromTwips(info.Top)));
    const std::array<int32_t, 2> scrollValues{info.ScrollSpeed, info.ScrollInterval};
    for (size_t i = 0; i < scrollValues.size(); ++i) {
        ReversedScrollBar& bar = *m_ui.HScroll1[i];
        if (!bar.holds(scrollValues[i])) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        bar.setShownValue(scrollValues[i]);
    }
    // The panel's check boxes have no grey face: a stored 2 shows checked.
    using StoredCheck = std::pair<QAbstractButton*, int16_t>;
    for (const auto& [box, state] : {StoredCheck{m_ui.Check4, info.PreviewUnfolded},
                                     StoredCheck{m_ui.Check2, info.LateNight}}) {
        if (state < 0 || state > 2) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        box->setChecked(state != 0);
    }
    Frame1_DblClick(info.EntryMode);
}

void frmCtl::closeEvent(QCloseEvent* event) {
    event->setAccepted(requestEnd());
}

// The one way to end: asked once, however many windows ask while the question is open, and
// only once no command is running.
bool frmCtl::requestEnd() {
    switch (m_gate.requestEnd()) {
    case PanelCommandGate::EndArrival::Ended:
        return true;
    case PanelCommandGate::EndArrival::AlreadyAsking:
    case PanelCommandGate::EndArrival::AskLater:
        return false;
    case PanelCommandGate::EndArrival::AskNow:
        break;
    }
    return askEnd();
}

bool frmCtl::askEnd() {
    if (!confirmEnd()) {
        afterCommand();
        return false;
    }
    m_gate.endConfirmed();
    m_waiting = {};
    endProgram();
    return true;
}

void frmCtl::command(std::function<void()> run, std::function<void()> dropped) {
    switch (m_gate.arrive()) {
    case PanelCommandGate::Arrival::RunNow:
        runCommand(run);
        break;
    case PanelCommandGate::Arrival::Waits:
        m_waiting = {std::move(run), std::move(dropped)};
        break;
    case PanelCommandGate::Arrival::Dropped:
        if (dropped) {
            dropped();
        }
        break;
    }
}

void frmCtl::runCommand(const std::function<void()>& run) {
    run();
    afterCommand();
}

// What waits runs from the event loop, not from the end of the command before it: the board
// is drawn in between, and a stream of commands never stacks up.
void frmCtl::afterCommand() {
    switch (m_gate.finish()) {
    case PanelCommandGate::Next::Nothing:
        break;
    case PanelCommandGate::Next::RunWaiting:
        QMetaObject::invokeMethod(this, &frmCtl::runWaiting, Qt::QueuedConnection);
        break;
    case PanelCommandGate::Next::AskEnd:
        QMetaObject::invokeMethod(
            this, [this] { askEnd(); }, Qt::QueuedConnection);
        break;
    }
}

void frmCtl::runWaiting() {
    if (m_gate.isEnded()) {
        return;
    }
    const WaitingCommand waiting = std::exchange(m_waiting, {});
    runCommand(waiting.run);
}

std::function<void()> frmCtl::untoggle(QAbstractButton* button, bool checked) {
    return [button, checked] {
        const QSignalBlocker blocker(button);
        button->setChecked(!checked);
    };
}

// No press while a command runs, a modal window is open or the driving controls are locked (no
// route, display erased).
bool frmCtl::takesPresses() const {
    return !m_gate.isBusy() && !m_gate.isEnded() && isEnabled() &&
           canPress(PanelControl::DataForward);
}

int frmCtl::currentRow() const {
    return m_dataIo.CurRow();
}

int frmCtl::rowCount() const {
    return m_dataIo.RowCount();
}

std::optional<bool> frmCtl::nextAnnouncementSteps() const {
    const Announcements& tape = m_services.announcements;
    if (!m_ui.cmdTapeNext->isEnabled() || tape.BroadcastIndex() >= tape.BroadcastCount()) {
        return std::nullopt;
    }
    return tape.GetLinkFlag(tape.BroadcastIndex() + 1) == 1;
}

void frmCtl::drive(TripPress press) {
    this->press(press == TripPress::Announce ? PanelControl::TapeNext : PanelControl::DataForward);
}

bool frmCtl::confirmEnd() {
    return m_services.messageBoxes.show(this, texts::kExitQuestion, texts::kExitCaption,
                                        MessageIcon::Question,
                                        MessageButtons::YesNo) == MessageAnswer::Yes;
}

// The release sequence, then the end; a failed settings write (which says so itself) does not
// keep the program on.
void frmCtl::endProgram() {
    emit programEnding();
    setChimei(QString());
    m_board.DeleteRgn();
    deleteKeyRegions();
    m_services.sound.SndCloseAll();
    m_services.announcements.ReleaseSpeech();
    emit saveSettingsRequested();
    m_services.programEnd.endProgram();
}

} // namespace fareboard
