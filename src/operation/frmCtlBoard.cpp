// Board refresh, stepping, display erase and stop-name scrolling of the control panel.
#include "operation/frmCtl.h"

#include "board/BoardLayout.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "media/Announcements.h"
#include "media/SoundPlayer.h"
#include "media/TicketDateTime.h"
#include "media/TicketDrawing.h"
#include "operation/DataIo.h"
#include "operation/EntryFrame.h"
#include "operation/ReversedScrollBar.h"
#include "options/frmOption.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Int16.h"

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

using BoardLayout::kCellCount;
constexpr int16_t kKeptByLateNight = -1;
const QString kStepChannel = QStringLiteral("S2");
// The value of a selected option button, as the sound player takes a sync flag.
constexpr int16_t kSelected = -1;

// The information numbers of the options' digit page, by their check box and list indexes.
constexpr int kStopOrder = 0;
constexpr int kTicketNumber = 1;
constexpr int kRouteNumber = 2;
constexpr int kDataColumn = 3;
constexpr int kDataColumnCell = 3;
constexpr int kDataColumnNumber = 4;
constexpr int kCountFromZero = 4;

// Sound slots of a data step.
constexpr int kAlwaysStepSound = 7;
constexpr int kFirstColumnStepSound = 8;

// Column n (1 … 150) of a row; any other raises SubscriptOutOfRange (9).
int16_t column(const FareRow& row, int n) {
    if (n < 1 || n > kFareColumns) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return row.Cols[size_t(n - 1)];
}

} // namespace

void frmCtl::connectBoardControls() {
    connect(m_ui.Command2[0], &QPushButton::clicked, this, [this] { StepData(0); });
    connect(m_ui.Command2[1], &QPushButton::clicked, this, [this] { StepData(1); });
    connect(m_ui.Check1, &QPushButton::clicked, this, &frmCtl::SetDisplayErased);
    for (int i = 0; i < 2; ++i) {
        connect(m_ui.HScroll1[i], &QScrollBar::valueChanged, this,
                [this, i] { HScroll1_Change(i); });
    }
}

bool frmCtl::LateNight() const {
    return m_ui.Check2->isChecked();
}

void frmCtl::DispData(int16_t row) {
    const uint64_t refresh = ++m_refreshes;
    writeFares(row);
    writeInformationNumbers(row);
    drawTicket(row);
    QCoreApplication::processEvents();
    // The pump delivers clicks made while the panel was blocked (lamp test, sync sound); a
    // step or an erase among them has changed the board since, and this row's stop name
    // must not cover that.
    if (refresh != m_refreshes) {
        return;
    }
    setChimei(m_dataIo.FareTable(row).StopName);
}

// Cells from the starting section on; late-night fares doubled in 16 bits, −1 left alone.
void frmCtl::writeFares(int16_t row) {
    const FareRow& fares = m_dataIo.FareTable(row);
    const bool lateNight = LateNight();
    for (int n = std::max<int>(1, m_dataIo.StartSection()); n <= kCellCount; ++n) {
        int16_t value = column(fares, n);
        if (lateNight && value != kKeptByLateNight) {
            value = int16::mul(value, 2);
        }
        m_board.Degit(n).setValue(value);
    }
}

// Each chosen information number replaces the fare of its cell, in this order.
void frmCtl::writeInformationNumbers(int16_t row) {
    const FareRow& fares = m_dataIo.FareTable(row);
    auto cell = [this](int list) -> M_Degit& {
        return m_board.Degit(m_options.infoListPosition(list) + 1);
    };
    if (m_options.infoNumberChecked(kStopOrder)) {
        const bool fromZero = m_options.infoNumberChecked(kCountFromZero);
        cell(kStopOrder).setValue(fromZero ? row - 1 : int(row));
    }
    if (m_options.infoNumberChecked(kTicketNumber)) {
        cell(kTicketNumber).setValue(fares.TicketNo);
    }
    if (m_options.infoNumberChecked(kRouteNumber)) {
        cell(kRouteNumber).setValue(DegitValue(m_dataIo.RouteNo()));
    }
    if (m_options.infoNumberChecked(kDataColumn)) {
        const int n = m_options.infoListPosition(kDataColumnNumber) + 1;
        cell(kDataColumnCell).setValue(column(fares, n));
    }
}

QString frmCtl::ticketDate() const {
    switch (m_options.ticketDateMode()) {
    case 0:
        return ticketDateText(m_services.clock.now().date());
    case 1:
        return m_heldTicketDate;
    default:
        return m_options.fixedTicketDate();
    }
}

// The preview is cleared at every refresh; the plug-in draws on it when the preview is on.
void frmCtl::drawTicket(int16_t row) {
    const QString date = ticketDate();
    const QSize size = m_ui.picSeirikenPrev->size();
    if (m_preview.size() != size) {
        m_preview = QImage(size, QImage::Format_RGB32);
    }
    m_preview.fill(Qt::white);
    if (m_options.useTicketPreview()) {
        const FareRow& fares = m_dataIo.FareTable(row);
        const QString time = ticketTimeText(m_services.clock.now().time());
        const int32_t routeNumber = DataIo::RouteFileNo(m_dataIo.RouteNo()).toInt();
        const auto corp = int16_t(m_ui.Combo1->currentIndex());
        m_services.ticketDrawing.QN4_DrawSeiriken(m_options.ticketPluginPath(), m_preview,
                                                  fares.StopName, date, time, routeNumber,
                                                  fares.TicketNo, row, corp);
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
}

// Always the one sound, or the sound that the chosen column of the new row names (1 … 3).
void frmCtl::playStepSound() {
    int slot = kAlwaysStepSound;
    if (!m_options.stepSoundAlways()) {
        const FareRow& fares = m_dataIo.FareTable(m_dataIo.CurRow() + 1);
        const int16_t choice = column(fares, m_options.stepSoundColumnPosition() + 1);
        if (choice < 1 || choice > 3) {
            return;
        }
        slot = kFirstColumnStepSound + choice - 1;
    }
    const int16_t sync = m_options.stepSoundSync() ? kSelected : 0;
    m_services.sound.SndPlay(m_options.soundSlot(slot), kStepChannel, sync, 0);
}

// A refresh of the current row that reports its failure instead of raising it.
void frmCtl::refreshCurrentRow() {
    reportingFailures([this] { DispData(int16_t(m_dataIo.CurRow() + 1)); });
}

// "表示消去": the board goes blank and the driving controls lock; unchecked, all comes back.
void frmCtl::SetDisplayErased() {
    if (m_ui.Check1->isChecked()) {
        ++m_refreshes; // a refresh that this erase interrupts must not show its name after it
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
