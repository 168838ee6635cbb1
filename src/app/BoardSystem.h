#pragma once

#include "app/ExecutableLocation.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace fareboard {

class Choosers;
class Clock;
class MessageBoxes;
class Sleeper;
class Form1;
class mdlModel;

// The platform services the windows use; the program's own, or fakes in tests.
struct BoardServices {
    Choosers& choosers;
    Clock& clock;
    MessageBoxes& messageBoxes;
    Sleeper& sleeper;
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
    // panel, places the windows, shapes the board, reads the settings; then shows the board.
    void start();

    const ExecutableLocation& location() const { return m_location; }
    Form1& form1() { return *m_form1; }
    mdlModel& model() { return *m_model; }

private:
    struct OwnServices;

    void loadOptionsWindow();
    void showControlPanel();
    void placeControlPanel();
    void loadSettingsFile();

    ExecutableLocation m_location;
    std::unique_ptr<OwnServices> m_ownServices;
    BoardServices m_services;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<mdlModel> m_model;
    // The control panel frmCtl, once it is built; until then there is none.
    QPointer<QWidget> m_controlPanel;
};

} // namespace fareboard
