// BoardSystem: building the services, modules and windows, wiring them and the start-up sequence.
#include "app/BoardSystem.h"

#include "board/Backlight.h"
#include "board/BoardChoosers.h"
#include "board/BoardShowingTexts.h"
#include "board/Form1.h"
#include "board/mdlModel.h"
#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/platform/EventLoopQuit.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/SystemClock.h"
#include "core/platform/ThreadSleeper.h"
#include "core/settings/BoardShowingFile.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/speech/mdlM_Tape.h"
#include "core/ticket/TicketDrawing.h"
#include "core/trip/RunTimer.h"
#include "core/trip/TripRun.h"
#include "core/trip/TripRunSettings.h"
#include "media/JapaneseSpeechEngine.h"
#include "media/SystemSoundPlayer.h"
#include "operation/frmCtl.h"
#include "operation/frmTripRun.h"
#include "options/frmOption.h"
#include "options/mdlIniIo.h"
#include "platform/FileManager.h"
#include "platform/QtMessageBoxes.h"
#include "platform/StylePictures.h"
#include "remote/RemoteControl.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace fareboard {

namespace {

constexpr int kRunWindowGap = 8;

// What the announcements need of the sound page, read at each press.
AnnouncementSounds announcementSounds(const OptionsModel& options) {
    return {options.preAnnounceSoundAlways(),
            options.preAnnounceSoundSync(),
            options.soundSlot(SoundSlot::PreAnnounce),
            {options.soundSlot(slotForValue(SoundSlot::PreAnnounceFlag, 1)),
             options.soundSlot(slotForValue(SoundSlot::PreAnnounceFlag, 2)),
             options.soundSlot(slotForValue(SoundSlot::PreAnnounceFlag, 3))}};
}

} // namespace

struct BoardSystem::OwnServices {
    BoardChoosers choosers;
    SystemClock clock;
    QtMessageBoxes messageBoxes;
    ThreadSleeper sleeper;
    SystemSoundPlayer sound;
    // The options come to exist after the services: the announcements read them through the
    // system when a button is pressed. The sound's aliases are named after the model.
    explicit OwnServices(const BoardSystem& system)
        : sound(sleeper, system.m_location.modelNumber),
          announcements(sound, programSpeechFactory(),
                        [&system] { return announcementSounds(*system.m_options); }) {}

    mdlM_Tape announcements;
    PluginTicketDrawing ticketDrawing;
    EventLoopQuit programEnd;
    SteadyRunTimer runTimer;
};

BoardSystem::BoardSystem(ExecutableLocation location, QObject* parent)
    : QObject(parent), m_location(std::move(location)),
      m_ownServices(std::make_unique<OwnServices>(*this)),
      m_services{
          m_ownServices->choosers,      m_ownServices->clock,      m_ownServices->messageBoxes,
          m_ownServices->sleeper,       m_ownServices->sound,      m_ownServices->announcements,
          m_ownServices->ticketDrawing, m_ownServices->programEnd, m_ownServices->runTimer} {
    build();
}

BoardSystem::BoardSystem(ExecutableLocation location, BoardServices services, QObject* parent)
    : QObject(parent), m_location(std::move(location)), m_services(services) {
    build();
}

BoardSystem::~BoardSystem() = default;

// The options' model, the three windows and the modules between them, each built after what
// it needs, which it takes as constructor parameters; what runs the other way is a signal,
// connected in connectWindows.
void BoardSystem::build() {
    const BoardServices& services = m_services;
    m_form1 = std::make_unique<Form1>(services.choosers, services.clock);
    m_options = std::make_unique<OptionsModel>(services.clock.now().date());
    m_backlight = std::make_unique<Backlight>(*m_form1, services.messageBoxes, *m_options);
    m_model = std::make_unique<mdlModel>(*m_form1, services.messageBoxes, *m_options);
    m_dataIo = std::make_unique<DataIo>();
    m_panel = std::make_unique<frmCtl>(*m_form1, *m_options, *m_dataIo,
                                       frmCtlServices{services.messageBoxes, services.sleeper,
                                                      services.clock, services.choosers,
                                                      services.sound, services.announcements,
                                                      services.ticketDrawing, services.programEnd},
                                       *m_backlight, m_location.modelNumber);
    m_optionsDialog =
        std::make_unique<frmOption>(*m_form1, *m_options, *m_panel, *m_panel, *m_model,
                                    frmOptionServices{services.choosers, services.clock,
                                                      services.messageBoxes, openInFileManager});
    m_settings = std::make_unique<mdlIniIo>(
        *m_form1, *m_options, *m_optionsDialog, *m_panel, services.messageBoxes,
        SettingsLocation{m_location.folder, m_location.modelNumber, m_location.configFolder});
    wireTripRun();
    m_remote = std::make_unique<RemoteControl>(*m_form1, *m_panel, *m_dataIo, *m_tripRun);
    connectWindows();
}

// The links against the order of building: the panel opens the options window and has the
// settings written at the end; the board's close asks the panel's confirmed end, and the
// panel waits while a cell's dialog is open on the board.
void BoardSystem::connectWindows() {
    frmCtl& panel = *m_panel;
    Form1& board = *m_form1;
    mdlIniIo& settings = *m_settings;
    connect(&panel, &frmCtl::optionsRequested, m_optionsDialog.get(), &frmOption::showModal);
    connect(&panel, &frmCtl::saveSettingsRequested, this, [&settings] { settings.SaveIni(); });
    connect(&board, &Form1::closeRequested, &panel, [&panel, &board] {
        if (panel.requestEnd()) {
            board.hide();
        }
    });
    connect(&board, &Form1::cellDialogShown, &panel,
            [&panel](bool shown) { panel.setEnabled(!shown); });
}

// The run drives the panel through TripPanel and hears of its steps, its route settings and
// its end; its window is made on the first key A.
void BoardSystem::wireTripRun() {
    m_tripRun = std::make_unique<TripRun>(*m_panel, m_services.runTimer, m_services.clock);
    TripRun& run = *m_tripRun;
    connect(m_panel.get(), &frmCtl::rowStepped, this, [&run] { run.rowChanged(); });
    connect(m_panel.get(), &frmCtl::routeSettingStarted, this,
            [&run] { run.routeSettingStarted(); });
    connect(m_panel.get(), &frmCtl::programEnding, this, [this] {
        m_tripRun->programEnding();
        if (m_tripRunWindow) {
            m_tripRunWindow->hide();
        }
    });
    connect(m_panel.get(), &frmCtl::tripRunKey, this, [this] { tripRunWindow().toggleRun(); });
}

frmTripRun& BoardSystem::tripRunWindow() {
    if (!m_tripRunWindow) {
        m_tripRunWindow = std::make_unique<frmTripRun>(
            *m_tripRun, *m_dataIo, *m_options, m_services.messageBoxes, tripRunSettingsFile());
        // Below the board, where neither it nor the panel is covered; its title bar, as deep
        // as the panel's, goes above the place it is moved to.
        const int titleBar = m_panel->geometry().top() - m_panel->frameGeometry().top();
        m_tripRunWindow->move(m_form1->frameGeometry().bottomLeft() +
                              QPoint(0, kRunWindowGap + titleBar));
    }
    return *m_tripRunWindow;
}

TripRunSwitch& BoardSystem::tripRunSwitch() {
    return tripRunWindow();
}

QString BoardSystem::tripRunSettingsFile() const {
    if (m_location.configFolder.isEmpty()) {
        return {};
    }
    return QDir(m_location.configFolder).filePath(TripRunSettings::kFileName);
}

void BoardSystem::start() {
    cacheStylePictures();
    m_model->ResetAllDegits();
    m_model->SetModelDefaults(*m_optionsDialog);
    loadOptionsWindow();
    showControlPanel();
    m_panel->raise();
    m_form1->move(0, 0);
    placeControlPanel();
    m_form1->shapeWindow();
    m_form1->update();
    loadSettingsFile();
    useInstalledSamples();
    keepBoardShowing();
    m_form1->show();
    // The keys of the panel work in its window: it takes the keyboard from the start, so a user
    // without a mouse can key a route at once.
    m_panel->activateWindow();
}

// Started from the menu, the installed program has no folder of routes of its own: with neither
// a fare nor a broadcast folder set, it reads the installed samples, and the options show where.
// One folder set alone is the user's choice and is kept.
void BoardSystem::useInstalledSamples() {
    const QString& samples = m_location.samplesFolder;
    if (samples.isEmpty() || !m_options->fareFolder().isEmpty() ||
        !m_options->broadcastFolder().isEmpty()) {
        return;
    }
    m_options->setFareFolder(samples);
    m_options->setBroadcastFolder(samples);
}

// The options dialog frmOption: the model defaults have loaded it (hidden) by the time this
// step runs, so it has nothing more to do.
void BoardSystem::loadOptionsWindow() {}

// The control panel frmCtl: shown here, its own load setting the board's caption.
void BoardSystem::showControlPanel() {
    m_panel->show();
}

// The bottom-right corner of the screen, by the panel's outer size.
void BoardSystem::placeControlPanel() {
    const QScreen* screen = m_panel->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = m_panel->frameGeometry().size();
    m_panel->move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

// The settings file (model number + ".in4" in the executable's folder): LoadIni restores the
// options, the panel, the window positions and the cells' digit settings and applies the
// options again.
void BoardSystem::loadSettingsFile() {
    m_settings->LoadIni();
}

// How the board is shown lives in a file of its own beside the speech's settings: read at the
// start, and written whole at every change the user makes, so a crash loses none of it.
void BoardSystem::keepBoardShowing() {
    // The board's keys work from the panel too: with the board full screen on a second
    // screen, the panel on the first takes them.
    m_panel->addActions(m_form1->showingActions());
    const QString path = BoardShowingFile::path(m_location.configFolder);
    if (path.isEmpty()) {
        return;
    }
    m_form1->setShowing(BoardShowingFile::load(path));
    connect(m_form1.get(), &Form1::showingChanged, this, [this, path](const BoardShowing& showing) {
        try {
            BoardShowingFile::save(path, showing);
        } catch (const AppError& error) {
            m_services.messageBoxes.show(m_form1.get(),
                                         BoardShowingTexts::kSaveFailed + u'\n' + path + u'\n' +
                                             error.description(),
                                         QString(), MessageIcon::Warning, MessageButtons::Ok);
        }
    });
}

} // namespace fareboard
