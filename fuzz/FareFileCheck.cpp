// The fare data loader's check: a file loads whole or changes nothing.
#include "FareRoundTrip.h"
#include "ReaderChecks.h"
#include "core/fares/DataIo.h"
#include "core/fares/FareFileFormat.h"

#include <QtEndian>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace fareboard::fuzz {

namespace {

// A file in memory that the loader opens by its path, as it opens any other.
class MemoryFile {
public:
    MemoryFile() : m_fd(::memfd_create("fare", MFD_CLOEXEC)) {}
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool replace(const QByteArray& bytes) const {
        return ::ftruncate(m_fd, 0) == 0 &&
               ::pwrite(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()), 0) ==
                   bytes.size();
    }
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd;
};

// Everything the loader may change.
struct RouteState {
    std::vector<FareRow> table;
    QString routeNo;
    int16_t startSection = 0;
    int16_t rowCount = 0;
    int16_t curRow = 0;
    bool operator==(const RouteState&) const = default;
};

RouteState stateOf(const DataIo& data) {
    RouteState state{{}, data.RouteNo(), data.StartSection(), data.RowCount(), data.CurRow()};
    for (int row = 1; row <= kFareRows; ++row) {
        state.table.push_back(data.FareTable(row));
    }
    return state;
}

// A loaded route for the file under test to replace, or to leave alone.
QByteArray earlierRoute() {
    std::vector<FareRow> rows(3);
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].StopName = QStringLiteral("前の路線%1").arg(r + 1);
        rows[r].TicketNo = static_cast<int16_t>(r + 1);
        rows[r].Cols.fill(static_cast<int16_t>(100 * (r + 1)));
    }
    return encodeFareFile(rows).bytes;
}

// What a load of `section` must have made of the file.
// The route before the load and after it, in time order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString checkLoaded(const QByteArray& input, int16_t section, const RouteState& before,
                    const RouteState& after) {
    const std::optional<int16_t> count = readRowCount(input);
    if (!count || *count <= 0 || *count > kFareRows || *count - 1 < section) {
        return QStringLiteral("a file whose row count forbids this section was loaded");
    }
    const FareRowsResult read = parseFareRows(input, 2, *count);
    if (read.error) {
        return QStringLiteral("a file with a truncated row was loaded");
    }
    RouteState expected = before;
    expected.table.assign(kFareRows, FareRow{});
    std::copy(read.rows.begin(), read.rows.end(), expected.table.begin());
    expected.rowCount = *count;
    expected.curRow = static_cast<int16_t>(section - 1);
    if (after != expected) {
        return QStringLiteral("the table or the route state is not the file's");
    }
    return fareRoundTrip(input, read);
}

} // namespace

// Every load either takes the whole file or changes nothing at all: from the first section,
// and from one the input picks with its last two bytes, so every outcome can be reached.
QString checkFareFile(const QByteArray& input) {
    MemoryFile file;
    DataIo data;
    data.setRouteNo(QStringLiteral("00012"));
    data.setStartSection(1);
    if (!file.replace(earlierRoute()) || data.LoadFareFile(file.path(), 1) != LoadOutcome::Loaded) {
        return QStringLiteral("the earlier route does not load");
    }
    const RouteState before = stateOf(data);
    if (!file.replace(input)) {
        return QStringLiteral("the input cannot be put in a file");
    }
    std::vector<int16_t> sections{1};
    if (input.size() >= 2) {
        sections.push_back(qFromLittleEndian<int16_t>(input.constData() + input.size() - 2));
    }
    for (const int16_t section : sections) {
        DataIo loaded = data;
        const LoadOutcome outcome = loaded.LoadFareFile(file.path(), section);
        const RouteState after = stateOf(loaded);
        if (outcome != LoadOutcome::Loaded) {
            if (after != before) {
                return QStringLiteral("a refused file changed the table or the route state");
            }
            if ((outcome == LoadOutcome::Failed) != outcome.error.has_value() ||
                (outcome == LoadOutcome::Damaged) != outcome.damage.has_value()) {
                return QStringLiteral("an outcome and its error disagree");
            }
            continue;
        }
        if (QString problem = checkLoaded(input, section, before, after); !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

} // namespace fareboard::fuzz
