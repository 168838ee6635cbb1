// frmTripRun: the automatic run's window, its settings file and what it shows of the run.
#include "operation/frmTripRun.h"

#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/platform/MessageBoxes.h"
#include "core/settings/OptionsModel.h"
#include "core/trip/RouteTimetable.h"
#include "core/trip/TripRun.h"
#include "core/trip/TripRunSettings.h"
#include "operation/frmTripRunTexts.h"
#include "platform/ToolWindowKind.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fareboard {

namespace texts = frmTripRunTexts;

namespace {

// CustomizeWindowHint switches off the default title bar, so the window gets only the title and
// close button named here. As a Qt::Tool window it stays above its parent.
constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;
// While it runs the clock is shown anew this often.
constexpr int kTickMs = 200;
// Sizes in pixels, not points, so the texts keep their size at another screen resolution setting.
constexpr int kClockPixels = 30;
constexpr int kNamePixels = 16;
const QColor kBackground(Qt::black);
const QColor kText(Qt::white);
const QColor kClockLit(0xFF, 0x8C, 0x00); // the amber of the board's segments
const QColor kMessage(0xFF, 0xD7, 0x00);

// A time before midnight of the trip's day is negative and is shown as the evening before: with a
// day of 86 400 000 ms, -60 000 becomes 86 340 000 and timeText gets 86 340 seconds, one minute
// before midnight. One day is added at most, and parts of a second are cut off, so 1999 ms counts
// as second 1.
QString clockText(qint64 tripMs) {
    const qint64 shown = tripMs < 0 ? tripMs + TripRun::kDayMs : tripMs;
    return Timetable::timeText(int(shown / 1000));
}

// The parent widget owns what is made here and deletes it; the object name lets it be found with
// findChild.
QLabel* label(const QString& name, const QString& caption, QWidget& parent) {
    auto* made = new QLabel(caption, &parent);
    made->setObjectName(name);
    return made;
}

// TabFocus means that a click does not move the keyboard focus to the button; Tab still reaches
// it.
QPushButton* button(const QString& name, const QString& caption, QWidget& parent) {
    auto* made = new QPushButton(caption, &parent);
    made->setObjectName(name);
    made->setFocusPolicy(Qt::TabFocus);
    return made;
}

// The last refusal leaves the switch and returns below, so each path has a text and the switch
// needs no default.
QString refusalText(TripRun::Refusal refusal) {
    switch (refusal) {
    case TripRun::Refusal::NoRoute:
        return texts::kNoRoute;
    case TripRun::Refusal::AtLastStop:
        return texts::kAtLastStop;
    case TripRun::Refusal::TimetableRows:
        break;
    }
    return texts::kTimetableRows;
}

// The problems of a refused timetable, the first few named and the rest counted.
QString problemsText(const QStringList& problems) {
    // mid() gives the whole list when it is shorter than the limit. Were the limit 5, a list of 8
    // would show 5 problems and a last line counting the other 3.
    QStringList shown = problems.mid(0, texts::kProblemLinesShown);
    if (problems.size() > texts::kProblemLinesShown) {
        shown.append(texts::kMoreProblems.arg(problems.size() - texts::kProblemLinesShown));
    }
    return shown.join(u'\n');
}

} // namespace

// The run, fare data, options and message boxes are held by reference and must outlive the window.
// The order of the calls below matters: the controls have to exist before settings or refresh
// touch them.
frmTripRun::frmTripRun(TripRun& run, const DataIo& dataIo, const OptionsModel& options,
                       MessageBoxes& messageBoxes, QString settingsFile, QWidget* parent)
    : QWidget(parent, kWindowFlags), m_run(run), m_dataIo(dataIo), m_options(options),
      m_messageBoxes(messageBoxes), m_settingsFile(std::move(settingsFile)) {
    setObjectName(QStringLiteral("frmTripRun"));
    setWindowTitle(texts::kCaption);
    // The panel keeps the keyboard when the run's window comes up: the driver goes on keying.
    setAttribute(Qt::WA_ShowWithoutActivating);
    buildControls();
    // Comes before connectControls, so that filling the spin box does not reach saveSettings and
    // rewrite the file just read.
    applySettings();
    connectControls();
    m_tick.setInterval(kTickMs);
    // The timer is only wired here; refresh starts and stops it with the run.
    connect(&m_tick, &QTimer::timeout, this, &frmTripRun::refresh);
    m_run.setChanged([this] { refresh(); });
    refresh();
}

frmTripRun::~frmTripRun() {
    // The run lives on after the window, and its callback holds this window's pointer, so it is
    // taken back here.
    m_run.setChanged({});
}

// Child widgets inherit the black and white palette set on the window first; the buttons and the
// spin box are given the desktop's palette again at the end.
void frmTripRun::buildControls() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::WindowText, kText);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(label(QStringLiteral("lblTripClockTitle"), texts::kTripClock, *this));
    m_clock = label(QStringLiteral("lblTripClock"), QString(), *this);
    QFont clockFont(QStringLiteral("DSEG7 Classic"));
    clockFont.setPixelSize(kClockPixels);
    m_clock->setFont(clockFont);
    // Starts from a copy of the label's palette, so only the text colour differs from the
    // window's.
    QPalette lit = m_clock->palette();
    lit.setColor(QPalette::WindowText, kClockLit);
    m_clock->setPalette(lit);
    m_clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clockRow->addWidget(m_clock, 1);
    layout->addLayout(clockRow);

    m_state = label(QStringLiteral("lblTripState"), QString(), *this);
    layout->addWidget(m_state);

    auto* nextRow = new QHBoxLayout;
    nextRow->addWidget(label(QStringLiteral("lblNextStopTitle"), texts::kNextStop, *this));
    m_nextName = label(QStringLiteral("lblNextStop"), QString(), *this);
    QFont nameFont(QStringLiteral("IPAGothic"));
    nameFont.setPixelSize(kNamePixels);
    m_nextName->setFont(nameFont);
    nextRow->addWidget(m_nextName, 1);
    m_nextTime = label(QStringLiteral("lblNextTime"), QString(), *this);
    nextRow->addWidget(m_nextTime);
    layout->addLayout(nextRow);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(label(QStringLiteral("lblSpeed"), texts::kSpeed, *this));
    m_speedGroup = new QButtonGroup(this);
    for (size_t i = 0; i < m_speeds.size(); ++i) {
        const int speed = TripRun::kSpeeds[i];
        m_speeds[i] = button(QStringLiteral("cmdSpeed%1").arg(speed),
                             texts::kSpeedPrefix + QString::number(speed), *this);
        m_speeds[i]->setCheckable(true);
        // The speed itself is the button's id in the group: idClicked hands it straight to the
        // run, and refresh finds the button to check by it.
        m_speedGroup->addButton(m_speeds[i], speed);
        speedRow->addWidget(m_speeds[i]);
    }
    layout->addLayout(speedRow);

    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(label(QStringLiteral("lblInterval"), texts::kInterval, *this));
    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("txtInterval"));
    // The spin box clamps to this range, so the interval passed on from it is within the run's
    // limits.
    m_interval->setRange(TripRun::kMinIntervalSeconds, TripRun::kMaxIntervalSeconds);
    m_interval->setSuffix(texts::kIntervalSuffix);
    // The caption is a separate label not tied to the spin box, so assistive technology needs the
    // name given here.
    m_interval->setAccessibleName(texts::kInterval);
    optionRow->addWidget(m_interval);
    m_realTime = new QCheckBox(texts::kRealTime, this);
    m_realTime->setObjectName(QStringLiteral("chkRealTime"));
    m_realTime->setPalette(colours);
    optionRow->addWidget(m_realTime);
    layout->addLayout(optionRow);

    auto* buttonRow = new QHBoxLayout;
    m_start = button(QStringLiteral("cmdRunStart"), texts::kStart, *this);
    m_pause = button(QStringLiteral("cmdRunPause"), texts::kPause, *this);
    m_stop = button(QStringLiteral("cmdRunStop"), texts::kStop, *this);
    for (QPushButton* each : {m_start, m_pause, m_stop}) {
        buttonRow->addWidget(each);
    }
    layout->addLayout(buttonRow);

    m_messageLine = label(QStringLiteral("lblTripMessage"), QString(), *this);
    QPalette warning = m_messageLine->palette();
    warning.setColor(QPalette::WindowText, kMessage);
    m_messageLine->setPalette(warning);
    m_messageLine->setWordWrap(true);
    layout->addWidget(m_messageLine);

    // Buttons and the spin box keep the desktop's colours; only the window's face is black.
    const QPalette desktop = QApplication::palette();
    for (QWidget* control : std::initializer_list<QWidget*>{m_interval, m_start, m_pause, m_stop}) {
        control->setPalette(desktop);
    }
    for (QPushButton* speed : m_speeds) {
        speed->setPalette(desktop);
    }
    // The window follows its layout's size hint and cannot be resized by hand; it grows and
    // shrinks as the message line appears and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTripRun::connectControls() {
    // idClicked comes from clicks only, not from setChecked, so the check mark set by refresh does
    // not come back here as a new speed.
    connect(m_speedGroup, &QButtonGroup::idClicked, this, [this](int speed) {
        m_run.setSpeed(speed);
        saveSettings();
    });
    // This also fires for each valid value passed through while typing, and each one is set and
    // saved at once.
    connect(m_interval, &QSpinBox::valueChanged, this, [this](int seconds) {
        m_run.setIntervalSeconds(seconds);
        saveSettings();
    });
    connect(m_start, &QPushButton::clicked, this, [this] { startRun(); });
    // One button pauses and resumes; refresh changes its caption to match the state tested here.
    connect(m_pause, &QPushButton::clicked, this, [this] {
        if (m_run.state() == TripRun::State::Paused) {
            m_run.resume();
        } else {
            m_run.pause();
        }
    });
    connect(m_stop, &QPushButton::clicked, this, [this] { stopRun(); });
    // The panel's key for the run works here too.
    auto* key = new QShortcut(QKeySequence(Qt::Key_A), this);
    // Without this a key held down would start and stop the run over and over.
    key->setAutoRepeat(false);
    connect(key, &QShortcut::activated, this, &frmTripRun::toggleRun);
}

// The kept speed and interval, or the defaults; the file is read once, when the window is made.
void frmTripRun::applySettings() {
    const TripRunSettings settings =
        m_settingsFile.isEmpty() ? TripRunSettings{} : TripRunSettings::read(m_settingsFile);
    m_run.setSpeed(settings.speed);
    m_run.setIntervalSeconds(settings.intervalSeconds);
    // Read back from the run, not from the settings, so the box shows the interval the run really
    // holds. The speed's button is checked by refresh.
    m_interval->setValue(m_run.intervalSeconds());
}

void frmTripRun::saveSettings() {
    // Without a settings file the speed and interval still apply to the run but are not kept.
    if (m_settingsFile.isEmpty()) {
        return;
    }
    try {
        TripRunSettings{m_run.speed(), m_run.intervalSeconds()}.write(m_settingsFile);
        // section() takes the text before the first placeholder, so an earlier save failure is
        // recognised whatever its description was. Other messages, such as a refused timetable,
        // stay.
        if (m_message.startsWith(texts::kNotSaved.section(u'%', 0, 0))) {
            m_message.clear();
        }
    } catch (const AppError& error) {
        // A failed save shows on the message line and not in a box; the run keeps the new value.
        m_message = texts::kNotSaved.arg(error.description());
    }
    refresh();
}

// The window that had the keyboard keeps it, where the platform activates a shown window anyway.
void frmTripRun::showWindow() {
    // Must be asked before show(), which may itself change the active window. It is null when no
    // window of the program is active, and then there is nothing to give the keyboard back to.
    QWidget* keyboard = QApplication::activeWindow();
    show();
    raise();
    if (keyboard && keyboard != this) {
        keyboard->activateWindow();
    }
}

// Returns true when a run is active afterwards, whether started now or before; false leaves the
// reason on the message line.
bool frmTripRun::startRun() {
    showWindow();
    // A run under way, paused ones included, is left as it is; the call only brings up the window.
    if (runActive()) {
        return true;
    }
    m_message.clear();
    std::vector<StopTime> times;
    // With no fare rows no timetable is looked for; the times stay empty and the run's own start
    // decides.
    if (m_dataIo.RowCount() > 0) {
        std::vector<QString> names;
        // Fare rows are counted from 1 and the names from 0, so names[0] is the stop of row 1.
        for (int row = 1; row <= m_dataIo.RowCount(); ++row) {
            names.push_back(m_dataIo.FareTable(row).StopName);
        }
        RouteTimetable timetable =
            RouteTimetable::forRoute(DataIo::withSeparator(m_options.fareFolder()),
                                     DataIo::RouteFileNo(m_dataIo.RouteNo()), names);
        // A refused timetable returns before the run is touched. The message line names the file
        // and the box lists the problems; refresh comes first so that the line is up while the box
        // is open.
        if (timetable.kind == RouteTimetable::Kind::Refused) {
            m_message = texts::kTimetableRefused.arg(QFileInfo(timetable.path).fileName());
            refresh();
            m_messageBoxes.show(this, problemsText(timetable.problems), texts::kCaption,
                                MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
        times = std::move(timetable.times);
    }
    // An empty result means the run has started. The real-time choice is read only here, which is
    // why refresh locks its box during a run.
    if (const std::optional<TripRun::Refusal> refusal =
            m_run.start(std::move(times), m_realTime->isChecked())) {
        m_message = refusalText(*refusal);
        refresh();
        return false;
    }
    return true;
}

void frmTripRun::stopRun() {
    m_run.stop();
}

// Paused counts as active, so toggleRun stops a paused run and does not resume it.
bool frmTripRun::runActive() const {
    return m_run.state() != TripRun::State::Stopped;
}

void frmTripRun::toggleRun() {
    if (runActive()) {
        stopRun();
        // Shown after the stop so that the driver sees the outcome; startRun shows the window by
        // itself.
        showWindow();
    } else {
        startRun();
    }
}

// The first show event comes before the window is mapped, while the window manager can still
// be told what kind of frame it gets.
void frmTripRun::showEvent(QShowEvent* event) {
    if (!m_shownBefore) {
        m_shownBefore = true;
        askForToolbarFrame(*this);
    }
    QWidget::showEvent(event);
}

void frmTripRun::closeEvent(QCloseEvent* event) {
    // Closing ends the run but only hides the window, which the next start shows again.
    stopRun();
    QWidget::closeEvent(event);
}

// Sets the controls from the run's present state; it only reads the run, so the run's change
// callback can lead here without going round in a circle.
void frmTripRun::refresh() {
    const TripRun::State state = m_run.state();
    const bool active = state != TripRun::State::Stopped;
    // Acts only on a change: start() on a running timer would begin its interval anew, and
    // frequent refreshes would put off the tick.
    if (active != m_tick.isActive()) {
        active ? m_tick.start() : m_tick.stop();
    }
    // After a run has ended the clock keeps its last time; it is blank only while stopped with no
    // ending recorded.
    m_clock->setText(active || m_run.ended() != TripRun::Ended::None ? clockText(m_run.tripMs())
                                                                     : QString());
    m_state->setText(stateText());
    const std::optional<TripRun::NextStop> next = m_run.nextStop();
    m_nextName->setText(next ? stopName(next->row) : texts::kNoNextStop);
    m_nextTime->setText(next ? clockText(next->atMs) : QString());
    // The group is exclusive, so checking one button clears the other. The lookup by id needs the
    // run's speed to be one of TripRun::kSpeeds.
    m_speedGroup->button(m_run.speed())->setChecked(true);
    // While the run follows the wall clock its pace is given, so no speed can be chosen.
    for (QPushButton* speed : m_speeds) {
        speed->setEnabled(!m_run.followsWall());
    }
    m_realTime->setEnabled(!active);
    m_start->setEnabled(!active);
    m_pause->setEnabled(active);
    m_pause->setText(state == TripRun::State::Paused ? texts::kResume : texts::kPause);
    m_stop->setEnabled(active);
    m_messageLine->setText(m_message);
    m_messageLine->setVisible(!m_message.isEmpty());
}

// The reason for the ending counts only when the run is stopped; a paused or running one returns
// before it is asked.
QString frmTripRun::stateText() const {
    switch (m_run.state()) {
    case TripRun::State::Paused:
        return texts::kPaused;
    case TripRun::State::Running:
        // Following the wall clock is tested before the timetable, so such a run shows as waiting
        // until it has left the first stop.
        if (m_run.followsWall()) {
            return m_run.hasLeftStart() ? texts::kRunningRealTime : texts::kWaitingRealTime;
        }
        return m_run.timetabled() ? texts::kRunning
                                  : texts::kRunningByInterval.arg(m_run.intervalSeconds());
    case TripRun::State::Stopped:
        break;
    }
    switch (m_run.ended()) {
    case TripRun::Ended::AtLastStop:
        return texts::kArrived;
    case TripRun::Ended::RouteSet:
        return texts::kStoppedByRoute;
    // These endings need no explanation and share the plain stopped text.
    case TripRun::Ended::None:
    case TripRun::Ended::ByUser:
    case TripRun::Ended::ProgramEnd:
        break;
    }
    return texts::kStopped;
}

QString frmTripRun::stopName(int row) const {
    // The run counts stops from 0 and the fare table from 1: the run's row 0 is FareTable(1).
    return m_dataIo.FareTable(row + 1).StopName;
}

} // namespace fareboard
