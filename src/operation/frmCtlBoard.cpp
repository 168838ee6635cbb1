// Board refresh, stepping, display erase and stop-name scrolling of the control panel.
#include "operation/frmCtl.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/Int16.h"
#include "core/rules/BoardRefresh.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/ticket/TicketDrawing.h"
#include "operation/EntryFrame.h"
#include "operation/ReversedScrollBar.h"
#include "operation/ScrollHold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace fareboard {

namespace {

const QString kStepChannel = QStringLiteral("S2");
// The value of a selected option button, as the sound player takes a sync flag.
constexpr int16_t kSelected = -1;

} // namespace

void frmCtl::connectBoardControls() {
    connect(m_ui.Command2[0], &QPushButton::clicked, this,
            [this] { command([this] { StepData(0); }); });
    connect(m_ui.Command2[1], &QPushButton::clicked, this,
            [this] { command([this] { StepData(1); }); });
    connect(m_ui.Check1, &QPushButton::clicked, this, [this](bool checked) {
        command([this] { SetDisplayErased(); }, untoggle(m_ui.Check1, checked));
    });
    for (int i = 0; i < 2; ++i) {
        connect(m_ui.HScroll1[i], &QScrollBar::valueChanged, this,
                [this, i] { HScroll1_Change(i); });
    }
}

bool frmCtl::LateNight() const {
    return m_ui.Check2->isChecked();
}

void frmCtl::DispData(int16_t row) {
    const FareRow& fares = m_dataIo.FareTable(row);
    const BoardRefresh plan = planRefresh({fares, row, m_dataIo.StartSection(), m_dataIo.RouteNo()},
                                          refreshOptions(), m_services.clock.now());
    m_board.showCells(plan.cells);
    if (plan.failure) {
        throw *plan.failure;
    }
    drawTicket(plan.ticket);
    // The board is drawn; a click made meanwhile waits until this command has ended.
    QCoreApplication::processEvents();
    setChimei(fares.StopName);
}

// The options and the panel as this refresh reads them.
RefreshOptions frmCtl::refreshOptions() const {
    const auto shown = [this](InfoNumber number, InfoList cell) {
        return RefreshOptions::Shown{m_options.infoNumberChecked(number),
                                     m_options.infoListPosition(cell) + 1};
    };
    RefreshOptions options;
    options.lateNight = LateNight();
    options.stopOrder = shown(InfoNumber::StopOrder, InfoList::StopOrderCell);
    options.countFromZero = m_options.infoNumberChecked(InfoNumber::CountFromZero);
    options.ticketNumber = shown(InfoNumber::TicketNumber, InfoList::TicketNumberCell);
    options.routeNumber = shown(InfoNumber::RouteNumber, InfoList::RouteNumberCell);
    options.dataColumn = shown(InfoNumber::DataColumn, InfoList::DataColumnCell);
    options.dataColumnNumber = m_options.infoListPosition(InfoList::DataColumnNumber) + 1;
    options.ticketPreview = m_options.useTicketPreview();
    options.dateMode = m_options.ticketDateMode();
    options.fixedDate = m_options.fixedTicketDate();
    options.heldDate = m_heldTicketDate;
    options.operatorIndex = int16_t(m_ui.Combo1->currentIndex());
    return options;
}

// The preview is cleared at every refresh; the plug-in draws on it when the preview is on. The
// picture has the screen's pixels, so a ticket's text and bars stay sharp at any pixel ratio.
void frmCtl::drawTicket(const std::optional<TicketValues>& ticket) {
    const qreal ratio = m_ui.picSeirikenPrev->devicePixelRatioF();
    const QSize size = m_ui.picSeirikenPrev->size() * ratio;
    if (m_preview.size() != size || m_preview.devicePixelRatio() != ratio) {
        m_preview = QImage(size, QImage::Format_RGB32);
        m_preview.setDevicePixelRatio(ratio);
    }
    m_preview.fill(Qt::white);
    if (ticket) {
        m_services.ticketDrawing.QN4_DrawSeiriken(m_options.ticketPluginPath(), m_preview, *ticket);
    }
    m_ui.picSeirikenPrev->setPixmap(QPixmap::fromImage(m_preview));
    m_ui.picSeirikenPrev->repaint();
}

// At either end of the route nothing happens, not even a sound.
void frmCtl::StepData(int direction) {
    const int16_t current = m_dataIo.CurRow();
    if (direction == 1) {
        if (current >= m_dataIo.RowCount() - 1) {
            return;
        }
        m_dataIo.setCurRow(int16_t(current + 1));
    } else {
        if (current <= 0) {
            return;
        }
        m_dataIo.setCurRow(int16_t(current - 1));
    }
    reportingFailures([this] {
        playStepSound();
        DispData(int16_t(m_dataIo.CurRow() + 1));
    });
    emit rowStepped();
}

// Always the one sound, or the sound that the chosen column of the new row names (1 … 3).
void frmCtl::playStepSound() {
    const std::optional<SoundSlot> slot =
        stepSound(m_dataIo.FareTable(m_dataIo.CurRow() + 1), m_options.stepSoundAlways(),
                  m_options.stepSoundColumnPosition() + 1);
    if (!slot) {
        return;
    }
    const int16_t sync = m_options.stepSoundSync() ? kSelected : 0;
    const ScrollHold hold(m_board.ChimeiCtl());
    m_services.sound.SndPlay(m_options.soundSlot(*slot), kStepChannel, sync, 0);
}

// A refresh of the current row that reports its failure instead of raising it.
void frmCtl::refreshCurrentRow() {
    reportingFailures([this] { DispData(int16_t(m_dataIo.CurRow() + 1)); });
}

// "表示消去": the board goes blank and the driving controls lock; unchecked, all comes back.
void frmCtl::SetDisplayErased() {
    if (m_ui.Check1->isChecked()) {
        setChimei(QString());
        m_board.resetCells(false);
        m_board.stopClock();
        setDrivingEnabled(false);
        m_ui.grpM_Tape->setEnabled(false);
        return;
    }
    setDrivingEnabled(true);
    m_board.startClock();
    m_ui.grpM_Tape->setEnabled(m_services.announcements.TtsAvailable());
    refreshCurrentRow();
}

void frmCtl::setDrivingEnabled(bool enabled) {
    const std::array<QWidget*, 5> controls{m_ui.Frame1[0], m_ui.Frame1[1], m_ui.Command2[0],
                                           m_ui.Command2[1], m_ui.Frame6};
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

// Either bar sends both values to the stop-name display.
void frmCtl::HScroll1_Change(int index) {
    m_ui.Label1[index]->setText(QString::number(m_ui.HScroll1[index]->shownValue()));
    m_board.ChimeiCtl().setSpeed(int16_t(m_ui.HScroll1[0]->shownValue()));
    m_board.ChimeiCtl().setScrollStartWait(m_ui.HScroll1[1]->shownValue());
}

void frmCtl::setChimei(const QString& text) {
    m_board.ChimeiCtl().SetChimei(text);
}

} // namespace fareboard
