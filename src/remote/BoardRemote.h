#pragma once

#include "core/remote/MirrorFrame.h"
#include "core/remote/RemoteBoard.h"

#include <QRect>

class QWidget;

namespace fareboard {

class DataIo;
class Form1;
class TripRun;
class frmCtl;

// The running simulator as the remote sees it: presses go to the control panel's controls as
// clicks, the state is read from the route, the board and the panel, the pixels are the
// board's own.
class BoardRemote final : public RemoteBoard {
public:
    BoardRemote(Form1& board, frmCtl& panel, const DataIo& dataIo, const TripRun& run);

    PanelPress press(PanelControl control) override;
    RemoteBoardState state() const override;
    MirrorPatch picture() const override;

private:
    Form1& m_board;
    frmCtl& m_panel;
    const DataIo& m_dataIo;
    const TripRun& m_run;
};

// The board's pixels in `area` (its own coordinates) as it paints them, in device pixels,
// transparent outside its rounded shape.
MirrorPatch boardPatch(QWidget& board, const QRect& area);

} // namespace fareboard
