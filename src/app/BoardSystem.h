#pragma once

#include <QObject>

namespace fareboard {

// Owns the modules and the windows of one running simulator and wires them together.
class BoardSystem : public QObject {
    Q_OBJECT
public:
    explicit BoardSystem(QObject* parent = nullptr);

    void start();
};

} // namespace fareboard
