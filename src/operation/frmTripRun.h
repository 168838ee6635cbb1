// frmTripRun: the automatic run's small window: its clock, next stop, speed and buttons.
#pragma once

#include "core/trip/TripRunSwitch.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace fareboard {

class DataIo;
class MessageBoxes;
class TripRun;
class OptionsModel;

// The automatic run's window "自動運行": the trip's clock, the state of the run, the next stop
// and its time, the speed (×1 … ×60), the interval of a route without a timetable, "実時刻",
// and start, pause/resume and stop. Speed and interval are kept in their own small file.
// Closing the window stops the run.
class frmTripRun : public QWidget, public TripRunSwitch {
    Q_OBJECT
public:
    // settingsFile: where speed and interval are kept; empty: they are not kept.
    frmTripRun(TripRun& run, const DataIo& dataIo, const OptionsModel& options,
               MessageBoxes& messageBoxes, QString settingsFile, QWidget* parent = nullptr);
    ~frmTripRun() override;

    // TripRunSwitch. Starting reads the route's timetable; one that is not the route's is
    // refused in a message naming its lines, and the run does not start.
    bool startRun() override;
    void stopRun() override;
    bool runActive() const override;
    // The panel's key: starts the run, or stops the one running.
    void toggleRun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void showWindow();
    void applySettings();
    void saveSettings();
    void refresh();
    QString stateText() const;
    QString stopName(int row) const;

    TripRun& m_run;
    const DataIo& m_dataIo;
    const OptionsModel& m_options;
    MessageBoxes& m_messageBoxes;
    QString m_settingsFile;
    QString m_message; // why the last start failed, or the save; empty: nothing to say
    QTimer m_tick;
    bool m_shownBefore = false;

    QLabel* m_clock = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_nextName = nullptr;
    QLabel* m_nextTime = nullptr;
    QLabel* m_messageLine = nullptr;
    std::array<QPushButton*, 5> m_speeds{};
    QButtonGroup* m_speedGroup = nullptr;
    QSpinBox* m_interval = nullptr;
    QCheckBox* m_realTime = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
};

} // namespace fareboard
