/*
 * Lets the remote drive and observe the simulator through objects it holds by reference, so board,
 * panel, route data and run must outlive it. A press goes straight to the panel and its result
 * comes back unchanged. State is gathered afresh on each call, with nothing cached, and pictures
 * are cut from the board widget by a free function that also serves partial areas.
 */
#include "remote/BoardRemote.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/fares/DataIo.h"
#include "core/remote/RemoteKeys.h"
#include "core/trip/TripRun.h"
#include "operation/frmCtl.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace fareboard {

BoardRemote::BoardRemote(Form1& board, frmCtl& panel, const DataIo& dataIo, const TripRun& run)
    : m_board(board), m_panel(panel), m_dataIo(dataIo), m_run(run) {}

PanelPress BoardRemote::press(PanelControl control) {
    return m_panel.press(control);
}

RemoteBoardState BoardRemote::state() const {
    RemoteBoardState state;
    // Without a route number or without rows, the four route fields keep their defaults. Otherwise
    // the stop counts from 1: CurRow() 0 of 12 rows gives stop 1 of 12.
    const bool routeSet = !m_dataIo.RouteNo().isEmpty() && m_dataIo.RowCount() > 0;
    if (routeSet) {
        state.route = m_dataIo.RouteNo();
        state.section = m_dataIo.StartSection();
        state.stop = m_dataIo.CurRow() + 1;
        state.stops = m_dataIo.RowCount();
    }
    state.stopName = m_board.ChimeiCtl().shownName();
    for (size_t i = 0; i < state.cells.size(); ++i) {
        state.cells[i] = m_board.Degit(int(i) + 1).litText();
    }
    const frmCtl::Readout readout = m_panel.readout();
    state.keyedRoute = readout.keyedRoute;
    state.keyedSection = readout.keyedSection;
    state.keyingRoute = readout.keyingRoute;
    state.keypad = readout.keypadInFront;
    state.erased = readout.erased;
    state.lateNight = readout.lateNight;
    state.backlight = m_panel.selectedBacklight();
    state.running = m_run.state() != TripRun::State::Stopped;
    for (const RemoteKey& key : remoteKeys()) {
        state.pressable.push_back(m_panel.canPress(key.control));
    }
    return state;
}

MirrorPatch BoardRemote::picture() const {
    return boardPatch(m_board, m_board.rect());
}

MirrorPatch boardPatch(QWidget& board, const QRect& area) {
    const QRect part = area.intersected(board.rect());
    const qreal ratio = board.devicePixelRatioF();
    QImage pixels = board.grab(part).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = board.mask();
    if (!shape.isEmpty()) {
        // The painter works in the board's own pixels, as the shape is given.
        QPainter painter(&pixels);
        // Source replaces the pixels, alpha included; transparent painted in the default mode
        // would leave them as they were.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.translate(-part.topLeft());
        for (const QRect& outside : QRegion(part).subtracted(shape)) {
            painter.fillRect(outside, Qt::transparent);
        }
    }
    // Reset only after painting, as the painter needs the ratio to map board units to device
    // pixels. At ratio 1.5 a part at x 10 is reported at 15.
    pixels.setDevicePixelRatio(1.0);
    const auto scaled = [ratio](int value) { return int(std::lround(value * ratio)); };
    return {QSize(scaled(board.width()), scaled(board.height())),
            QPoint(scaled(part.x()), scaled(part.y())), pixels};
}

} // namespace fareboard
