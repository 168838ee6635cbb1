// EventLoopQuit: the program ended by leaving its event loop.
#include "core/platform/EventLoopQuit.h"

#include <QCoreApplication>

namespace fareboard {

void EventLoopQuit::endProgram() {
    QCoreApplication::quit();
}

} // namespace fareboard
