// The entry of the remote's server module: the table of its functions, the module's only export.
#include "core/remote/RemoteTransport.h"
#include "remote/QtRemoteTransport.h"

namespace {

std::unique_ptr<fareboard::RemoteTransport> listen(const fareboard::RemoteListening& listening,
                                                   fareboard::RemoteHandler& handler,
                                                   QString& error) {
    auto transport = std::make_unique<fareboard::QtRemoteTransport>(handler, listening);
    if (!transport->listen(error)) {
        return nullptr;
    }
    return transport;
}

constexpr fareboard::RemoteModuleTable kTable{&listen};

} // namespace

extern "C" __attribute__((visibility("default"))) const fareboard::RemoteModuleTable*
fareboard_remote_module() {
    return &kTable;
}
