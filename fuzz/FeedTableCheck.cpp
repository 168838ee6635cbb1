// The GTFS feed table reader's check: alike whatever pieces its bytes come in.
#include "FeedError.h"
#include "FeedFiles.h"
#include "FeedTable.h"
#include "Hy3Messages.h"
#include "ReaderChecks.h"

#include <QStringList>

#include <algorithm>

namespace fareboard::fuzz {

namespace {

// One file of a feed, held in memory and handed out `piece` bytes at a time.
class MemoryMember : public hy3::FeedMember {
public:
    MemoryMember(const QByteArray& bytes, qint64 piece) : m_bytes(bytes), m_piece(piece) {}
    QByteArray read(qint64 maxBytes) override {
        QByteArray bytes = m_bytes.mid(m_pos, std::min(maxBytes, m_piece));
        m_pos += bytes.size();
        return bytes;
    }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_pos = 0;
};

class MemoryFeed : public hy3::FeedFiles {
public:
    MemoryFeed(const QByteArray& bytes, qint64 piece) : m_bytes(bytes), m_piece(piece) {}
    std::unique_ptr<hy3::FeedMember> member(const QString&) override {
        return std::make_unique<MemoryMember>(m_bytes, m_piece);
    }
    QString label(const QString& name) const override { return name; }
    QString whyMissing(const QString& name) const override {
        return hy3::message(hy3::Msg::MemberMissing, name);
    }

private:
    QByteArray m_bytes;
    qint64 m_piece;
};

struct Read {
    QList<QStringList> records;
    QString error;
};

Read readStops(const QByteArray& input, qint64 piece) {
    MemoryFeed feed(input, piece);
    Read read;
    try {
        hy3::FeedTable table(feed, QStringLiteral("stops.txt"), true,
                             {{u"stop_id", true}, {u"stop_name", true}, {u"zone_id", false}});
        while (table.next()) {
            read.records.append(
                {table.at(0), table.at(1), table.at(2), QString::number(table.line())});
        }
    } catch (const hy3::FeedError& error) {
        read.error = error.message();
    }
    return read;
}

} // namespace

// A feed's table reads alike whatever pieces its bytes come in: a character, a line end or a
// quoted field cut between two pieces reads as if whole, and a fault is reported alike (the
// records before it may differ, as a whole file's fault shows at its first piece).
QString checkFeedTable(const QByteArray& input) {
    const Read whole = readStops(input, qint64{1} << 30);
    for (const qint64 piece : {1, 2, 3, 7}) {
        const Read pieces = readStops(input, piece);
        if (pieces.error != whole.error) {
            return QStringLiteral("in pieces of %1 bytes the fault reads otherwise: %2")
                .arg(piece)
                .arg(pieces.error);
        }
        if (whole.error.isEmpty() && pieces.records != whole.records) {
            return QStringLiteral("in pieces of %1 bytes the records read otherwise").arg(piece);
        }
    }
    return {};
}

} // namespace fareboard::fuzz
