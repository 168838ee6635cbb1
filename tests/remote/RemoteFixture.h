#pragma once

#include "Simulator.h"
#include "core/remote/RemoteSession.h"

#include <QImage>
#include <QTemporaryDir>

namespace fareboard::test {

// A simulator on the sample routes with its remote at hand: started on a free port of this
// computer, its board's pixels as the mirror must show them.
struct RemoteFixture {
    RemoteFixture();

    // Keys a route on the panel ("系12区2") and sets it with "リセット".
    void setRoute(const QString& keys);
    bool startRemote(RemoteScope scope = RemoteScope::ThisComputer);
    RemoteSession& session();
    // A stream's address with this start's token.
    QUrl streamUrl(const QString& path);
    // The board's pixels as the screen has them, made transparent outside its shape.
    QImage boardPicture();
    QString shownStopName();

    QTemporaryDir folder;
    Simulator sim{folder.path()};
};

} // namespace fareboard::test
