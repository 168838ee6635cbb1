// BoardSystem: building the services, modules and windows, wiring them and the start-up sequence.
#include "app/BoardSystem.h"

#include "board/Backlight.h"
#include "board/BoardChoosers.h"
#include "board/Form1.h"
#include "board/mdlModel.h"
#include "core/fares/DataIo.h"
#include "core/platform/SystemClock.h"
#include "core/platform/ThreadSleeper.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/speech/mdlM_Tape.h"
#include "core/ticket/TicketDrawing.h"
#include "media/JapaneseSpeechEngine.h"
#include "media/SystemSoundPlayer.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "options/mdlIniIo.h"
#include "platform/QtMessageBoxes.h"
#include "remote/RemoteControl.h"

#include <QGuiApplication>
#include <QScreen>

namespace fareboard {

namespace {

// What the backlight needs of the options for a state, read when the state is applied.
BacklightChoice backlightChoice(const frmOption& options, int state) {
    BacklightChoice choice{options.labelColour(state), std::nullopt};
    if (options.individualPanels() && options.userPanelChosen(state)) {
        choice.userPanel = options.panelPath(state);
    }
    return choice;
}

// What the announcements need of the sound page, read at each press.
AnnouncementSounds announcementSounds(const frmOption& options) {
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
};

BoardSystem::BoardSystem(ExecutableLocation location, QObject* parent)
    : QObject(parent), m_location(std::move(location)),
      m_ownServices(std::make_unique<OwnServices>(*this)),
      m_services{m_ownServices->choosers,     m_ownServices->clock, m_ownServices->messageBoxes,
                 m_ownServices->sleeper,      m_ownServices->sound, m_ownServices->announcements,
                 m_ownServices->ticketDrawing} {
    build();
}

BoardSystem::BoardSystem(ExecutableLocation location, BoardServices services, QObject* parent)
    : QObject(parent), m_location(std::move(location)), m_services(services) {
    build();
}

BoardSystem::~BoardSystem() = default;

// The three windows and the modules between them. The options and the panel know each other
// only through the backlight switch and the hooks set here.
void BoardSystem::build() {
    m_form1 = std::make_unique<Form1>(m_services.choosers, m_services.clock);
    m_options = std::make_unique<frmOption>(*m_form1, m_services.choosers, m_services.clock,
                                            m_services.messageBoxes);
    frmOption& options = *m_options;
    mdlModel::OptionHooks hooks;
    hooks.setTicketNumberDisplay = [&options](bool shown) { options.setTicketNumbersShown(shown); };
    hooks.setLabelColour = [&options](int state, OleColor colour) {
        options.setLabelColour(state, colour);
    };
    hooks.SetProp = [&options] { options.SetProp(); };
    m_model = std::make_unique<mdlModel>(*m_form1, m_services.messageBoxes, std::move(hooks));
    m_dataIo = std::make_unique<DataIo>();
    m_panel = std::make_unique<frmCtl>(*m_form1, options, *m_dataIo,
                                       frmCtlServices{m_services.messageBoxes, m_services.sleeper,
                                                      m_services.clock, m_services.choosers,
                                                      m_services.sound, m_services.announcements,
                                                      m_services.ticketDrawing},
                                       m_location.modelNumber);
    m_backlight =
        std::make_unique<Backlight>(*m_form1, m_services.messageBoxes, [&options](int state) {
            return backlightChoice(options, state);
        });

    mdlModel& model = *m_model;
    options.setSeirikenNumSet(
        [&model](int16_t format, int16_t pad) { model.SeirikenNumSet(format, pad); });
    options.setBacklightSwitch(m_panel.get());
    options.setTicketPreviewPanel(m_panel.get());
    Backlight& backlight = *m_backlight;
    m_panel->setBacklightApplier([&backlight](int state) { backlight.apply(state); });
    m_form1->setControlPanel(m_panel.get());
    frmCtl& panel = *m_panel;
    m_form1->setCloseRequest([&panel] { return panel.requestEnd(); });

    m_settings = std::make_unique<mdlIniIo>(
        *m_form1, options, *m_panel, m_services.messageBoxes,
        SettingsLocation{m_location.folder, m_location.modelNumber, m_location.configFolder});
    mdlIniIo& settings = *m_settings;
    m_panel->setWriteSettings([&settings] { settings.SaveIni(); });
    m_remote = std::make_unique<RemoteControl>(*m_form1, *m_panel, *m_dataIo);
}

void BoardSystem::start() {
    m_model->ResetAllDegits();
    m_model->SetModelDefaults();
    loadOptionsWindow();
    showControlPanel();
    m_panel->raise();
    m_form1->move(0, 0);
    placeControlPanel();
    m_form1->shapeWindow();
    m_form1->update();
    loadSettingsFile();
    useInstalledSamples();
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

} // namespace fareboard
