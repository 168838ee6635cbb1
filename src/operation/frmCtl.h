// frmCtl: the control panel "集中操作盤", the driver's console.
#pragma once

#include "core/rules/BoardRefresh.h"
#include "core/rules/PanelCommandGate.h"
#include "core/rules/PanelControl.h"
#include "core/trip/TripPanel.h"
#include "operation/frmCtlControls.h"
#include "options/BacklightSwitch.h"
#include "options/PanelSettings.h"
#include "options/TicketPreviewPanel.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAbstractButton;

namespace fareboard {

class Announcements;
class Backlight;
class Choosers;
class Clock;
class DataIo;
struct LoadOutcome;
class Form1;
class MessageBoxes;
class OptionsModel;
class ProgramEnd;
class Sleeper;
class SoundPlayer;
class TicketDrawing;

// What the control panel calls out to: the platform services and the media modules.
struct frmCtlServices {
    MessageBoxes& messageBoxes;
    Sleeper& sleeper;
    Clock& clock;
    Choosers& choosers;
    SoundPlayer& sound;
    Announcements& announcements;
    TicketDrawing& ticketDrawing;
    ProgramEnd& programEnd;
};

// The control panel "集中操作盤": the driver's console. Route entry (keypad or digit wheels)
// and route setting, stepping stop by stop, display erase, stop-name scrolling, late-night
// fares, backlight, announcements, the ticket preview, the options and version boxes, and the
// only way to end the program. A fixed-size tool window beside the board; every key of the
// keyboard table presses its control. It reads the options from their model whenever it needs
// one; the options window and the settings file, which are built after it, answer its
// signals.
class frmCtl : public QWidget,
               public BacklightSwitch,
               public PanelSettings,
               public TicketPreviewPanel,
               public TripPanel {
    Q_OBJECT
public:
    enum class KeypadTarget { Route, Section };

    frmCtl(Form1& board, const OptionsModel& options, DataIo& dataIo, frmCtlServices services,
           Backlight& backlight, QString modelNumber, QWidget* parent = nullptr);
    ~frmCtl() override;

    // The panel's load: the board's caption, the keypad keys' shapes, the speech engine. Runs
    // once, when the panel is first shown; later calls do nothing.
    void Form_Load();

    // Route entry.
    int16_t EntryMode() const { return m_entryMode; }
    KeypadTarget keypadTarget() const { return m_keypadTarget; }
    // Makes the digit wheels, which wait until their frame first comes to the front.
    void ensureDigitWheels();
    // Sets the route from the keypad (1) or the digit wheels (0), loads it and shows its
    // starting stop; every failure ends in a message box.
    void ResetRoute(int index);
    // The system date held at the last route setting, for the ticket.
    const QString& HeldTicketDate() const { return m_heldTicketDate; }

    // Puts stop row (1 … 301) on the board. Failures (a late-night fare that does not fit in
    // 16 bits) are raised to the caller, with the cells written so far kept.
    void DispData(int16_t row);
    // Moves one stop forward (1) or back (0), plays the step sound and refreshes the board; at
    // either end it does nothing. A failed refresh is reported and the program goes on.
    void StepData(int direction);
    bool LateNight() const;

    // The settings file's record of the panel.
    CtrlDataInfo GetCtrlDataInfo() const override;
    // Applies a record read from the settings file, in its order: the place (pulled back onto
    // a screen where it lies off every one, restoreFrameAt), the two scroll bars, the preview
    // fold, late night, the entry frame. A scroll value beyond its bar or a check state other
    // than 0, 1 or 2 raises AppError 9 there, and an entry mode other than 0 or 1 after the
    // rest has been applied; what was applied before stays.
    void SetCtrlDataInfo(const CtrlDataInfo& info) override;

    // BacklightSwitch: the button of a state selected and the state applied to the board.
    int selectedBacklight() const override;
    void Option4_Click(int state) override;

    // The user asks to end the program, by a close request of the panel or of the board: the
    // question, then on "はい" the release sequence and the end. While a command runs, the
    // question waits until it has ended; while the question is open a further request does
    // nothing. True when the program ends now.
    bool requestEnd();

    // TicketPreviewPanel: the preview picture's size and the operator list Combo1.
    void setPreviewSize(QSize size) override;
    void clearOperators() override;
    void addOperator(const QString& name) override;

    // The ticket preview's picture, as last drawn, in the screen's pixels: on a screen of
    // ratio 2 it holds twice the preview's size each way.
    const QImage& preview() const;
    // The keypad keys' window shapes while the panel holds them (empty after the end).
    const std::array<QRegion, 12>& keyRegions() const { return m_keyRegions; }

    // Presses from outside the panel (frmCtlPress.cpp): exactly what a click on the control
    // does, through the one command entry, or nothing where a click could not reach it
    // (disabled, on the entry frame behind, under a modal window). Returns once the click has
    // been handled.
    PanelPress press(PanelControl control);
    bool canPress(PanelControl control) const;
    // What the panel shows that a caller outside it may read.
    struct Readout {
        QString keyedRoute;   // the keypad's route label
        QString keyedSection; // the keypad's section label
        bool keyingRoute = false;
        bool keypadInFront = true;
        bool erased = false;
        bool lateNight = false;
    };
    Readout readout() const;
    // TripPanel: what an automatic run asks of the panel; it drives with "送り" and
    // "データ送り", pressed as from outside the panel.
    bool takesPresses() const override;
    int currentRow() const override;
    int rowCount() const override;
    std::optional<bool> nextAnnouncementSteps() const override;
    void drive(TripPress press) override;

signals:
    // The current row changed by a step, whoever made it.
    void rowStepped();
    // A route setting ("リセット") begins.
    void routeSettingStarted();
    // The user confirmed the end; the release sequence follows.
    void programEnding();
    // The key of the automatic run (A), taken as a command of the panel.
    void tripRunKey();

signals:
    // "設定...": the options window, shown modally before this returns.
    void optionsRequested();
    // The release sequence has come to writing the settings file, which is done before this
    // returns; the program ends next, whatever became of it.
    void saveSettingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Route entry (frmCtlRoute.cpp).
    void connectRouteEntry();
    void CommandButton1_Click(int index);
    void Frame1_DblClick(int index);
    void List2_Click();
    void List3_Click();
    // The route and section keyed in, as the labels or the wheels show them.
    struct KeyedRoute {
        QString routeNo;
        QString sectionText;
    };
    // The folders a route's files are read from, each ending in a separator.
    struct RouteFolders {
        QString fares;
        QString broadcast;
    };
    KeyedRoute composeRoute(int index) const;
    void loadRoute(const QString& routeNo, int16_t section, const RouteFolders& folders);
    void showRouteRefusal(const LoadOutcome& outcome, const QString& fareFile);
    void lampTest();
    // Runs a command; an error it raises is reported as a failed route setting is.
    void reportingFailures(const std::function<void()>& command);
    void reportFailure(const QString& description);
    void applyBroadcastLoad(bool loaded);

    // Board refresh, stepping, erase, scrolling (frmCtlBoard.cpp).
    void connectBoardControls();
    RefreshOptions refreshOptions() const;
    void drawTicket(const std::optional<TicketValues>& ticket);
    void playStepSound();
    void refreshCurrentRow();
    void SetDisplayErased();
    void HScroll1_Change(int index);
    void setDrivingEnabled(bool enabled);
    void setChimei(const QString& text);

    // The panel's commands, one at a time (frmCtl.cpp): every click, key and wheel of the panel
    // comes in here. A command that arrives while another runs is kept to run after it, or
    // dropped; `dropped` then puts its control back as it was before the click.
    void command(std::function<void()> run, std::function<void()> dropped = {});
    void runCommand(const std::function<void()>& run);
    void afterCommand();
    void runWaiting();
    // A dropped click on a toggle button: the button shows again what it showed before.
    static std::function<void()> untoggle(QAbstractButton* button, bool checked);
    bool askEnd();

    // Lifecycle (frmCtl.cpp).
    void connectPanelControls();
    void makeKeyRegions();
    void deleteKeyRegions();
    void showSpeechState();
    void Command4_Click();
    void Command8_Click();
    QString versionText() const;
    void Check4_Click();
    void keepWhollyOnScreen();
    void copyPreview();
    void tapeStep(int direction);
    bool confirmEnd();
    void endProgram();

    // Presses from outside (frmCtlPress.cpp): the control a press clicks, or none when a click
    // could not reach it now.
    QAbstractButton* pressTarget(PanelControl control) const;
    void pressTripRunKey();

    // Keyboard (frmCtlKeys.cpp).
    void installKeys();
    void pressKey(const QList<QAbstractButton*>& controls);
    bool inFront(const QWidget& control) const;

    Form1& m_board;
    const OptionsModel& m_options;
    DataIo& m_dataIo;
    frmCtlServices m_services;
    Backlight& m_backlight;
    QString m_modelNumber;
    frmCtlControls m_ui;

    int16_t m_entryMode = 0;
    KeypadTarget m_keypadTarget = KeypadTarget::Section;
    QString m_heldTicketDate;
    mutable QImage m_preview; // made blank on first reading (preview())
    std::array<QRegion, 12> m_keyRegions;
    bool m_loaded = false;
    int m_appliedBacklight = 0; // the backlight button last applied
    PanelCommandGate m_gate;
    struct WaitingCommand {
        std::function<void()> run;
        std::function<void()> dropped;
    };
    WaitingCommand m_waiting;
};

} // namespace fareboard
