// ThreadSleeper: the calling thread put to sleep.
#include "core/platform/ThreadSleeper.h"

#include <QThread>

namespace fareboard {

void ThreadSleeper::sleep(int milliseconds) {
    if (milliseconds > 0) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
}

} // namespace fareboard
