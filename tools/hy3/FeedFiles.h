// FeedFiles: the files of a GTFS feed, from a zip or a folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace fareboard::hy3 {

// One file of a feed, read from its start in pieces.
class FeedMember {
public:
    virtual ~FeedMember() = default;
    // The next bytes, at most maxBytes; empty at the end. Throws FeedError.
    virtual QByteArray read(qint64 maxBytes) = 0;
};

// The files of a GTFS feed: a zip or the folder it was unpacked into. Only files asked for by
// their fixed names are opened, so nothing in a feed chooses what is read; a zip's members
// are looked up at its top level only. Every file is bounded: one over kMaxMemberBytes, or a
// zip member that claims more than kMaxRatio times its packed size, is refused before a byte
// of it is read, and one that turns out longer than it said stops at what it said.
class FeedFiles {
public:
    static constexpr qint64 kMaxMemberBytes = qint64{512} * 1024 * 1024;
    static constexpr qint64 kMaxRatio = 100;

    virtual ~FeedFiles() = default;

    // The feed at path: a folder is read as unpacked, anything else as a zip. Throws FeedError.
    static std::unique_ptr<FeedFiles> open(const QString& path);

    // The file of that name, or nullptr when the feed has none. Throws FeedError.
    virtual std::unique_ptr<FeedMember> member(const QString& name) = 0;
    // How messages name a file of the feed.
    virtual QString label(const QString& name) const = 0;
    // Why the feed has no file of that name: where a folder one level down holds it, the feed
    // was packed or unpacked with its folder, and the message says how to give it.
    virtual QString whyMissing(const QString& name) const = 0;
};

} // namespace fareboard::hy3
