/*
 * Stands in for both sides of the remote service, the connections and the board, without a network
 * or a real panel. The transport files each call under its connection id, and the board lists the
 * controls pressed and derives its state from that list. Tests read the results and preset the
 * answers through public fields.
 */
#pragma once

#include "core/remote/RemoteBoard.h"
#include "core/remote/RemoteTransport.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

#include <functional>
#include <map>

namespace fareboard::test {

// A transport that records what the service does with each connection.
class FakeRemoteTransport : public RemoteTransport {
public:
    // The transport's calls fill these fields except unsent, which a test sets to imitate a
    // backlog.
    struct Link {
        QByteArray written;
        RemoteReading reading = RemoteReading::Read;
        bool upgraded = false;
        bool closed = false;
        QList<QByteArray> messages; // sent to the stream, text or binary
        qint64 unsent = 0;
    };

    uint16_t port() const override { return 8740; }
    QStringList networkAddresses() const override { return {}; }
    void write(RemoteConnectionId id, const QByteArray& bytes) override {
        // Indexing creates the link on first use, so an id needs no setting up.
        links[id].written += bytes;
    }
    void setReading(RemoteConnectionId id, RemoteReading reading) override {
        links[id].reading = reading;
    }
    void upgrade(RemoteConnectionId id) override { links[id].upgraded = true; }
    // The link stays in the map, so what was sent before the close can still be read.
    void close(RemoteConnectionId id) override { links[id].closed = true; }
    void sendMessage(RemoteConnectionId id, const QByteArray& message, bool) override {
        links[id].messages.append(message);
    }
    qint64 unsentBytes(RemoteConnectionId id) const override {
        // A lookup that adds no entry, as this method is const; an unknown id has 0 bytes unsent.
        const auto it = links.find(id);
        return it == links.end() ? 0 : it->second.unsent;
    }

    std::map<RemoteConnectionId, Link> links;
};

// A board that records the presses it is given and answers with a state that counts them.
class FakeRemoteBoard : public RemoteBoard {
public:
    PanelPress press(PanelControl control) override {
        // Added before the callback and whatever the outcome, so during the first press state()
        // already gives stop 1.
        presses.append(control);
        if (duringPress) {
            duringPress();
        }
        return outcome;
    }
    RemoteBoardState state() const override {
        RemoteBoardState state;
        state.stop = int(presses.size());
        state.stopName = stopName;
        return state;
    }
    MirrorPatch picture() const override {
        QImage pixels(4, 2, QImage::Format_ARGB32);
        pixels.fill(QColor(10, 20, 30));
        return {pixels.size(), QPoint(0, 0), pixels};
    }

    QList<PanelControl> presses;
    PanelPress outcome = PanelPress::Done;
    QString stopName;
    std::function<void()> duringPress;
};

} // namespace fareboard::test
