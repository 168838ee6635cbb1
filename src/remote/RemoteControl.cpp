#include "remote/RemoteControl.h"

#include "board/Form1.h"
#include "operation/frmCtl.h"
#include "platform/WindowPlacement.h"
#include "remote/BoardMirrorWatch.h"
#include "remote/RemoteTexts.h"
#include "remote/RemoteWindow.h"

#include <QAction>
#include <QShortcut>

namespace fareboard {

RemoteControl::RemoteControl(Form1& board, frmCtl& panel, const DataIo& dataIo, const TripRun& run)
    : m_board(board), m_panel(panel), m_remote(board, panel, dataIo, run) {
    // The board's key comes with its menu entry; the panel's is a shortcut of its own, as the
    // panel has no menu.
    m_menuEntry = new QAction(RemoteTexts::kMenuEntry, &board);
    m_menuEntry->setShortcut(QKeySequence(Qt::Key_R));
    m_menuEntry->setShortcutContext(Qt::WindowShortcut);
    connect(m_menuEntry, &QAction::triggered, this, &RemoteControl::showWindow);
    // The board's own context menu lists the actions added to it after its entries.
    board.addAction(m_menuEntry);
    auto* key = new QShortcut(QKeySequence(Qt::Key_R), &panel);
    key->setContext(Qt::WindowShortcut);
    key->setAutoRepeat(false);
    connect(key, &QShortcut::activated, this, &RemoteControl::showWindow);
}

RemoteControl::~RemoteControl() {
    m_watch.reset();
    m_session.reset();
}

bool RemoteControl::start(RemoteScope scope, QString& error, uint16_t port) {
    stop();
    if (!m_module) {
        m_module = RemoteModule::openForThisProgram();
    }
    if (!m_module) {
        error = RemoteTexts::kNoModule;
        return false;
    }
    m_session = RemoteSession::start(m_module->table, m_remote, scope, port, error);
    if (!m_session) {
        emit changed();
        return false;
    }
    m_watch = std::make_unique<BoardMirrorWatch>(m_board, m_panel, m_session->service());
    connect(&m_session->service(), &RemoteService::streamsChanged, this, &RemoteControl::changed);
    emit changed();
    return true;
}

void RemoteControl::stop() {
    if (!m_session) {
        return;
    }
    m_watch.reset();
    m_session.reset();
    emit changed();
}

void RemoteControl::showWindow() {
    if (!m_window) {
        m_window = std::make_unique<RemoteWindow>(*this);
        // Where the board stays in view, as the mirror's picture of it is what it serves.
        m_window->adjustSize();
        placeBeside(*m_window, m_board);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace fareboard
