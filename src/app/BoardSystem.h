// BoardSystem: the one object that owns and wires a running simulator's services and windows.
#pragma once

#include "app/ExecutableLocation.h"

#include <QObject>

#include <memory>

namespace fareboard {

class Announcements;
class Backlight;
class Choosers;
class Clock;
class DataIo;
class Form1;
class MessageBoxes;
class OptionsModel;
class ProgramEnd;
class RemoteControl;
class RunTimer;
class Sleeper;
class SoundPlayer;
class TicketDrawing;
class TripRun;
class TripRunSwitch;
class frmCtl;
class frmOption;
class frmTripRun;
class mdlIniIo;
class mdlModel;

// The platform services the windows use; the program's own, or fakes in tests.
struct BoardServices {
    Choosers& choosers;
    Clock& clock;
    MessageBoxes& messageBoxes;
    Sleeper& sleeper;
    SoundPlayer& sound;
    Announcements& announcements;
    TicketDrawing& ticketDrawing;
    ProgramEnd& programEnd;
    RunTimer& runTimer;
};

// Owns the services, the modules and the windows of one running simulator, wires them
// together and runs the start-up sequence.
class BoardSystem : public QObject {
    Q_OBJECT
public:
    // With the program's own services.
    explicit BoardSystem(ExecutableLocation location, QObject* parent = nullptr);
    // With services the caller owns and keeps alive.
    BoardSystem(ExecutableLocation location, BoardServices services, QObject* parent = nullptr);
    ~BoardSystem() override;

    // The board's load: blanks the cells, applies the model's defaults, shows the control
    // panel, places the windows, shapes the board, reads the settings (an installed program
    // with no route folders set takes its samples'); then shows the board.
    void start();

    const ExecutableLocation& location() const { return m_location; }
    Form1& form1() { return *m_form1; }
    OptionsModel& options() { return *m_options; }
    frmOption& optionsDialog() { return *m_optionsDialog; }
    frmCtl& panel() { return *m_panel; }
    DataIo& dataIo() { return *m_dataIo; }
    mdlModel& model() { return *m_model; }
    mdlIniIo& settings() { return *m_settings; }
    RemoteControl& remote() { return *m_remote; }
    TripRun& tripRun() { return *m_tripRun; }
    // The automatic run's window, made when first asked for (the key A, a remote page).
    frmTripRun& tripRunWindow();
    TripRunSwitch& tripRunSwitch();
    // Where the run keeps its speed and interval: trip.ini in the configuration folder, beside
    // the speech's speech.ini; empty without a configuration folder.
    QString tripRunSettingsFile() const;

private:
    struct OwnServices;

    void build();
    void connectWindows();
    void loadOptionsWindow();
    void showControlPanel();
    void placeControlPanel();
    void loadSettingsFile();
    void keepBoardShowing();
    void useInstalledSamples();
    void wireTripRun();

    ExecutableLocation m_location;
    std::unique_ptr<OwnServices> m_ownServices;
    BoardServices m_services;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<OptionsModel> m_options;
    std::unique_ptr<Backlight> m_backlight;
    std::unique_ptr<mdlModel> m_model;
    std::unique_ptr<DataIo> m_dataIo;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<frmOption> m_optionsDialog;
    std::unique_ptr<mdlIniIo> m_settings;
    std::unique_ptr<TripRun> m_tripRun;
    std::unique_ptr<frmTripRun> m_tripRunWindow;
    // Off until the user turns it on; it presses the panel and reads the board, so it goes
    // before them.
    std::unique_ptr<RemoteControl> m_remote;
};

} // namespace fareboard
