#pragma once

#include "board/DegitValue.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(fareboard::DegitValue)

namespace fareboard {
class M_Degit;
}

namespace fareboard::test {

// The test classes of the board, run one after another by main.cpp.
std::unique_ptr<QObject> makeDigitTextTest();
std::unique_ptr<QObject> makeDigitElementTest();
std::unique_ptr<QObject> makeDigitRenderTest();
std::unique_ptr<QObject> makeDigitDialogTest();
std::unique_ptr<QObject> makeForm1Test();
std::unique_ptr<QObject> makeChimeiTextTest();
std::unique_ptr<QObject> makeChimeiElementTest();
std::unique_ptr<QObject> makeChimeiScrollTest();

// What an element shows, grabbed as the screen has it (device pixels at the screen's ratio).
struct DigitShot {
    QImage image;
    qreal ratio = 1.0;     // device pixels per logical pixel
    int positionWidth = 0; // logical pixels
    int positions = 0;

    // Pixels matching the predicate in each position's columns, from the first position.
    QList<int> countPerPosition(const std::function<bool(QRgb)>& matches) const;
};
DigitShot shoot(M_Degit& element);

} // namespace fareboard::test
