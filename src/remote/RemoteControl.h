#pragma once

#include "core/remote/RemoteModule.h"
#include "core/remote/RemoteSession.h"
#include "remote/BoardRemote.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QAction;

namespace fareboard {

class BoardMirrorWatch;
class DataIo;
class Form1;
class RemoteWindow;
class TripRun;
class frmCtl;

// The local remote of a running simulator, off until the user turns it on: the key R on the
// panel and the board and the board's context menu open its window; turned on (there or from
// the command line) it opens the server module and listens. Nothing of the server is loaded
// or made before.
class RemoteControl : public QObject {
    Q_OBJECT
public:
    RemoteControl(Form1& board, frmCtl& panel, const DataIo& dataIo, const TripRun& run);
    ~RemoteControl() override;

    // Turns the remote on (again, with a new token, when it runs); false with the reason.
    bool start(RemoteScope scope, QString& error, uint16_t port = kDefaultRemotePort);
    void stop();
    bool isOn() const { return m_session != nullptr; }
    // The running remote; null while it is off.
    RemoteSession* session() { return m_session.get(); }

    // Shows the window (made the first time) and raises it.
    void showWindow();
    RemoteWindow* window() { return m_window.get(); }
    // The board's context menu entry, which also carries the board's key.
    QAction* menuEntry() { return m_menuEntry; }

signals:
    // Turned on or off, or the number of open streams changed.
    void changed();

private:
    Form1& m_board;
    frmCtl& m_panel;
    BoardRemote m_remote;
    QAction* m_menuEntry = nullptr;
    std::optional<RemoteModule> m_module;
    std::unique_ptr<RemoteWindow> m_window;
    // The watch reads the session's service: it goes first.
    std::unique_ptr<RemoteSession> m_session;
    std::unique_ptr<BoardMirrorWatch> m_watch;
};

} // namespace fareboard
