#include "app/BoardSystem.h"

namespace fareboard {

BoardSystem::BoardSystem(QObject* parent) : QObject(parent) {}

void BoardSystem::start() {}

} // namespace fareboard
