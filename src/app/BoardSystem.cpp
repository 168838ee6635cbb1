#include "app/BoardSystem.h"

#include "board/Form1.h"
#include "media/mdlModel.h"
#include "platform/QtChoosers.h"
#include "platform/QtMessageBoxes.h"
#include "platform/SystemClock.h"
#include "platform/ThreadSleeper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fareboard {

struct BoardSystem::OwnServices {
    QtChoosers choosers;
    SystemClock clock;
    QtMessageBoxes messageBoxes;
    ThreadSleeper sleeper;
};

BoardSystem::BoardSystem(ExecutableLocation location, QObject* parent)
    : QObject(parent), m_location(std::move(location)),
      m_ownServices(std::make_unique<OwnServices>()), m_services{m_ownServices->choosers,
                                                                 m_ownServices->clock,
                                                                 m_ownServices->messageBoxes,
                                                                 m_ownServices->sleeper} {
    m_form1 = std::make_unique<Form1>(m_services.choosers, m_services.clock);
    m_model = std::make_unique<mdlModel>(*m_form1);
}

BoardSystem::BoardSystem(ExecutableLocation location, BoardServices services, QObject* parent)
    : QObject(parent), m_location(std::move(location)), m_services(services) {
    m_form1 = std::make_unique<Form1>(m_services.choosers, m_services.clock);
    m_model = std::make_unique<mdlModel>(*m_form1);
}

BoardSystem::~BoardSystem() = default;

void BoardSystem::start() {
    m_form1->setControlPanel(m_controlPanel);
    m_model->ResetAllDegits();
    m_model->SetModelDefaults();
    loadOptionsWindow();
    showControlPanel();
    if (m_controlPanel) {
        m_controlPanel->raise();
    }
    m_form1->move(0, 0);
    placeControlPanel();
    m_form1->shapeWindow();
    m_form1->update();
    loadSettingsFile();
    m_form1->show();
}

// The options dialog frmOption: the model defaults have loaded it (hidden) by the time this
// step runs, so it has nothing more to do.
void BoardSystem::loadOptionsWindow() {}

// The control panel frmCtl: shown here, its own load setting the board's caption.
void BoardSystem::showControlPanel() {
    if (m_controlPanel) {
        m_controlPanel->show();
    }
}

// The bottom-right corner of the screen, by the panel's outer size.
void BoardSystem::placeControlPanel() {
    if (!m_controlPanel) {
        return;
    }
    const QScreen* screen = m_controlPanel->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = m_controlPanel->frameGeometry().size();
    m_controlPanel->move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
}

// The settings file (model number + ".in4" in the executable's folder): read by mdlIniIo's
// LoadIni, which restores the options, the panel, the window positions and the cells' digit
// settings and applies the options again.
void BoardSystem::loadSettingsFile() {}

} // namespace fareboard
