// Route entry and route setting of the control panel.
#include "operation/frmCtl.h"

#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/Sleeper.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/ticket/TicketDateTime.h"
#include "operation/DigitWheel.h"
#include "operation/EntryFrame.h"
#include "operation/frmCtlTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <new>

namespace fareboard {

namespace texts = frmCtlTexts;

namespace {

constexpr int kRouteKey = 10;
constexpr int kSectionKey = 11;
constexpr qsizetype kRouteDigits = 5;
constexpr qsizetype kSectionDigits = 3;
constexpr int16_t kLastSection = 300;
using BoardLayout::kCellCount;
constexpr int kLampTestMs = 3000;
const QString kKeyChannel = QStringLiteral("S1");

// The section as typed, as a number 1 … 300: nothing or 0 is the first, beyond 300 the last.
int16_t sectionOf(const QString& text) {
    const int value = text.toInt();
    return int16_t(std::clamp(value, 1, int(kLastSection)));
}

} // namespace

void frmCtl::connectRouteEntry() {
    for (int i = 0; i < int(m_ui.CommandButton1.size()); ++i) {
        connect(m_ui.CommandButton1[i], &QPushButton::clicked, this,
                [this, i] { command([this, i] { CommandButton1_Click(i); }); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(m_ui.Command1[i], &QPushButton::clicked, this,
                [this, i] { command([this, i] { ResetRoute(i); }); });
        connect(m_ui.Frame1[i], &EntryFrame::doubleClicked, this,
                [this, i] { command([this, i] { Frame1_DblClick(i); }); });
    }
}

void frmCtl::ensureDigitWheels() {
    if (m_ui.wheelsBuilt()) {
        return;
    }
    m_ui.buildWheels();
    for (DigitWheel* list : m_ui.List2) {
        connect(list, &QListWidget::clicked, this, [this] { command([this] { List2_Click(); }); });
    }
    for (DigitWheel* list : m_ui.List3) {
        connect(list, &QListWidget::clicked, this, [this] { command([this] { List3_Click(); }); });
    }
}

// A key clicks first; a digit is appended to the label being keyed unless it is full.
void frmCtl::CommandButton1_Click(int index) {
    m_services.sound.SndPlay(m_options.soundSlot(SoundSlot::Reset), kKeyChannel, 0, 0);
    if (index == kRouteKey) {
        m_keypadTarget = KeypadTarget::Route;
        m_ui.Label2[0]->clear();
    } else if (index == kSectionKey) {
        m_keypadTarget = KeypadTarget::Section;
        m_ui.Label2[2]->clear();
    } else {
        const bool route = m_keypadTarget == KeypadTarget::Route;
        QLabel* target = m_ui.Label2[route ? 0 : 2];
        if (target->text().size() < (route ? kRouteDigits : kSectionDigits)) {
            target->setText(target->text() + QString::number(index));
        }
    }
}

// The frame double-clicked goes behind the other, which comes to the front; the one behind is
// hidden, out of the reach of Tab.
void frmCtl::Frame1_DblClick(int index) {
    if (index < 0 || size_t(index) >= m_ui.Frame1.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    if (index == 1) {
        ensureDigitWheels();
    }
    m_entryMode = int16_t(index);
    m_ui.Frame1[1 - index]->show();
    m_ui.Frame1[index]->lower();
    m_ui.Frame1[index]->hide();
}

void frmCtl::List2_Click() {
    m_services.sound.SndPlay(m_options.soundSlot(SoundSlot::Reset), kKeyChannel, 0, 0);
}

void frmCtl::List3_Click() {
    m_services.sound.SndPlay(m_options.soundSlot(SoundSlot::RouteSetting), kKeyChannel, 0, 0);
}

namespace {

// What is broken in a fare data file.
QString damageText(const FareFileDamage& damage) {
    switch (damage.what) {
    case FareFileDamage::NoRowCount:
        return texts::kNoRowCount;
    case FareFileDamage::RowCountOutOfRange:
        return texts::kRowCountOutOfRange.arg(damage.rowCount);
    case FareFileDamage::RowsCut:
        break;
    }
    return texts::kRowsCut.arg(damage.rowCount).arg(damage.cutRow);
}

// The platform's description of a failed load, then for a file that could not be read which
// one and what to do; a failure of no file (memory) stands alone.
QString readFailureText(const AppError& error, const QString& path) {
    switch (error.number()) {
    case ErrorNumber::OutOfMemory:
        return error.description();
    case ErrorNumber::PermissionDenied:
        return error.description() + texts::kUnreadable.arg(path, texts::kNoPermissionAdvice);
    case ErrorNumber::PathFileAccessError:
    case ErrorNumber::DeviceUnavailable:
        return error.description() + texts::kUnreadable.arg(path, texts::kNotAFileAdvice);
    default:
        break;
    }
    return error.description() + texts::kUnreadable.arg(path, texts::kUnreadableAdvice);
}

} // namespace

// "リセット": the route and section from the keypad labels (1) or the wheels (0).
void frmCtl::ResetRoute(int index) {
    emit routeSettingStarted();
    const RouteFolders folders{.fares = DataIo::withSeparator(m_options.fareFolder()),
                               .broadcast = DataIo::withSeparator(m_options.broadcastFolder())};
    m_services.sound.SndPlay(m_options.soundSlot(SoundSlot::RouteSetting), kKeyChannel, 0, 0);
    const KeyedRoute keyed = composeRoute(index);
    reportingFailures([&] { loadRoute(keyed.routeNo, sectionOf(keyed.sectionText), folders); });
}

frmCtl::KeyedRoute frmCtl::composeRoute(int index) const {
    if (index == 1) {
        return {m_ui.Label2[0]->text(), m_ui.Label2[2]->text()};
    }
    KeyedRoute keyed;
    if (!m_ui.wheelsBuilt()) {
        return keyed; // wheels never shown have nothing chosen
    }
    for (const DigitWheel* list : m_ui.List2) {
        keyed.routeNo += list->selectedDigit();
    }
    for (const DigitWheel* list : m_ui.List3) {
        keyed.sectionText += list->selectedDigit();
    }
    return keyed;
}

// The route state changes only with a route that loaded: a refused file leaves the board,
// the section and stepping on the route shown before.
void frmCtl::loadRoute(const QString& routeNo, int16_t section, const RouteFolders& folders) {
    applyBroadcastLoad(
        m_services.announcements.LoadBroadcast(folders.broadcast, DataIo::RouteFileNo(routeNo)));
    const QString fareFile = DataIo::FareFileName(folders.fares, routeNo);
    const LoadOutcome outcome = m_dataIo.LoadFareFile(fareFile, section);
    if (outcome.kind != LoadOutcome::Loaded) {
        showRouteRefusal(outcome, fareFile);
        return;
    }
    m_dataIo.setRouteNo(routeNo);
    m_dataIo.setStartSection(section);
    setChimei(texts::kRouteSetting);
    lampTest();
    m_ui.Command2[0]->setEnabled(true);
    m_ui.Command2[1]->setEnabled(true);
    m_ui.Check1->setEnabled(true);
    const bool systemDate = m_options.ticketDateMode() != TicketDateMode::Fixed;
    m_heldTicketDate =
        systemDate ? ticketDateText(m_services.clock.now().date()) : m_options.fixedTicketDate();
    DispData(int16_t(m_dataIo.CurRow() + 1));
}

void frmCtl::applyBroadcastLoad(bool loaded) {
    if (!loaded) {
        m_ui.grpM_Tape->setEnabled(false);
        return;
    }
    if (m_services.announcements.TtsAvailable()) {
        m_ui.grpM_Tape->setEnabled(true);
        for (QPushButton* button :
             {m_ui.cmdTapeNext, m_ui.cmdTapeBack, m_ui.cmdTapeStop, m_ui.cmdTapeSet}) {
            button->setEnabled(true);
        }
    }
}

void frmCtl::showRouteRefusal(const LoadOutcome& outcome, const QString& fareFile) {
    const QFileInfo file(fareFile);
    switch (outcome.kind) {
    case LoadOutcome::NotFound:
        reportFailure(texts::kNotFound +
                      texts::kNotFoundWhere.arg(file.absolutePath(), file.fileName()));
        break;
    case LoadOutcome::NoRows:
        reportFailure(texts::kNoRows);
        break;
    case LoadOutcome::SectionBeyondData:
        reportFailure(texts::kSectionBeyondData);
        break;
    case LoadOutcome::Damaged:
        reportFailure(texts::kDamaged.arg(file.absoluteFilePath(), damageText(*outcome.damage)));
        break;
    case LoadOutcome::Failed:
    case LoadOutcome::Loaded:
        reportFailure(outcome.error ? readFailureText(*outcome.error, file.absoluteFilePath())
                                    : QString());
        break;
    }
}

// Every segment lit, drawn once, held three seconds with nothing handled, then zeros.
void frmCtl::lampTest() {
    m_board.resetCells(true);
    QCoreApplication::processEvents();
    m_services.sleeper.sleep(kLampTestMs);
    m_board.fillCells(0);
}

void frmCtl::reportingFailures(const std::function<void()>& command) {
    try {
        command();
    } catch (const AppError& error) {
        reportFailure(error.description());
    } catch (const std::bad_alloc&) {
        reportFailure(errorDescription(ErrorNumber::OutOfMemory));
    }
}

// A message of the route setting or a refresh: the text alone, OK only, no icon.
void frmCtl::reportFailure(const QString& description) {
    m_services.messageBoxes.show(this, description, QString(), MessageIcon::None,
                                 MessageButtons::Ok);
}

} // namespace fareboard
