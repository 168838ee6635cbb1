// Form1: the board window, the face of the fare display unit with its 40 cells.
#pragma once

#include "board/TicketLabels.h"
#include "core/board/BoardLayout.h"
#include "core/board/BoardShowing.h"
#include "core/digits/DegitValue.h"
#include "core/digits/DigitLook.h"
#include "core/platform/OleColor.h"
#include "core/rules/BoardRefresh.h"
#include "core/settings/DegitInfo.h"
#include "core/settings/FormInfo.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QScreen;
class QTimer;

namespace fareboard {

class ChimeiCtl_E;
class Choosers;
class Clock;
class M_Degit;
class ZoomedLabel;

// The board window: the face of the fare display unit. A borderless 596 x 244 window with
// rounded corners, painted with a panel picture, carrying the 40 fare cells with their
// ticket-number labels, the hidden spare elements and the hidden two-element clock. It is
// moved by dragging its face.
class Form1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureCount = 3;

    Form1(Choosers& choosers, Clock& clock, QWidget* parent = nullptr);
    ~Form1() override;

    // The control arrays; an index outside the array raises AppError 9 (subscript out of
    // range). Degit(0) and lblSeiriNum(0) are hidden spares.
    M_Degit& Degit(int index);
    M_Degit& TimeDegit(int index);
    QLabel& lblSeiriNum(int index);
    // The stop-name display.
    ChimeiCtl_E& ChimeiCtl() { return *m_chimeiCtl; }
    // The clock timer: 1000 ms, off until the display-erase toggle turns it on.
    QTimer& Timer1() { return *m_timer1; }

    // The picture holders: 0 the built-in face for OFF, 1 for ON1, 2 for ON2 (empty until
    // the model defaults fill it). The built-in faces are drawn for the window's screen:
    // 596 x 244 logical pixels at its device pixel ratio, drawn again when the window goes
    // to a screen of another ratio, wherever they are held (here or as the background). A
    // face is drawn when first asked for, so a session that never lights the board never
    // draws the lit one.
    const QImage& imgRes(int index) const;
    void setImgRes(int index, const QImage& picture);
    // Holder `to` takes what holder `from` holds, a built-in face even before it is drawn.
    void shareImgRes(int to, int from);
    // The background picture, drawn at the top-left corner at its own logical size
    // (QImage::deviceIndependentSize()); what it does not cover is grey.
    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // The window's position in twips of the screen, for the settings file. A kept position
    // off every screen there is now is pulled back onto one (restoreFrameAt).
    FormInfo GetFormInfo() const;
    void SetFormInfo(const FormInfo& info);
    // The digit settings of the 40 fare cells, for the settings file. Setting them clamps each
    // to its cell, as the cells' own setters do.
    DegitInfoTable GetDegitInfo() const;
    void SetDegitInfo(const DegitInfoTable& info);
    // The colours of every digit element: the 40 fare cells, then the clock's two.
    void setDigitColours(const DigitColours& colours);
    // Every fare cell takes the value.
    void fillCells(const DegitValue& value);
    // Each cell given a value takes it, in cell order; the others keep theirs.
    void showCells(const CellValues& values);
    // Every fare cell with all its segments lit (the lamp test) or none (blank).
    void resetCells(bool lit);
    // The 40 ticket-number labels: shown or hidden, their text colour, and their texts with
    // the first label's face.
    void setLabelsShown(bool shown);
    void setLabelColour(OleColor colour);
    void showTicketLabels(const TicketLabels& labels);
    // The board's clock: stopped with its elements blank, or running while they are shown.
    void stopClock();
    void startClock();
    // Cuts the corners round and repaints at once.
    void shapeWindow();
    // Called when the system closes. The shape belongs to the window and goes with it, so
    // there is nothing to release.
    void DeleteRgn() {}

    // How the board is shown (Form1Showing.cpp). The window at a whole zoom, every element
    // drawn at that size; full screen on a screen, the board at the largest whole zoom the
    // screen holds, centred on the background colour, until Esc; above other windows or not.
    // The user sets them with the keys and the board's context menu; each change the user
    // makes is told by showingChanged. Setting them from here tells nothing.
    BoardShowing showing() const { return m_showing; }
    void setShowing(const BoardShowing& showing);
    int zoom() const { return m_showing.zoom; }
    void setZoom(int zoom);
    void setAlwaysOnTop(bool onTop);
    void setBackground(OleColor colour);
    // Full screen on the screen given (null: the chosen one when it is there, else the
    // board's own), which becomes the chosen one; leaving puts the window back where it was.
    void showFullScreenOn(QScreen* screen);
    void leaveFullScreen();
    bool isFullScreenShown() const;
    // The zoom the board is drawn at now, and where its face lies in the window.
    int shownZoom() const;
    QRect faceRect() const;
    // The actions of the keys (zooms, full screen and leaving it, always on top), for another
    // window of the program to take the same keys.
    QList<QAction*> showingActions() const;
    // The board's context menu as the user's right click shows it: the board's own entries,
    // then the actions other parts of the program add to the board.
    std::unique_ptr<QMenu> createContextMenu();

    // The text colour of a label.
    static void setForeColor(QLabel& label, OleColor colour);
    static OleColor foreColor(const QLabel& label);

signals:
    void showingChanged(const fareboard::BoardShowing& showing);

public slots:
    // Each tick of Timer1 shows the hour and the minute on the clock elements.
    void Timer1_Timer();

signals:
    // The board has no close control of its own: a close request from the window system asks
    // for the program's confirmed end, whose answer hides the board when the program ends;
    // the close goes through only then.
    void closeRequested();
    // A cell's dialog opens (true) or has closed (false): the control panel waits meanwhile.
    void cellDialogShown(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Draws the built-in faces again when the screen's ratio is not the one they were drawn
    // for, and puts the new ones wherever the old ones were held.
    // A built-in face for the current ratio, drawn now when it is not yet.
    const QImage& builtInFace(size_t face) const;
    void matchPicturesToScreen();
    // Whether the face is one of the built-in pictures, which print the ticket numbers.
    bool showsBuiltInPicture() const;
    // Hands the move to the window system; false when it cannot follow the mouse itself.
    bool startSystemMove();
    M_Degit* createDegit(const QString& name, const QRect& geometry);
    ZoomedLabel* createLabel(const QString& name, const QString& caption, const QRect& geometry);
    // The pixel ratio the faces are drawn for: the screen's, times the zoom shown.
    qreal faceRatio() const;
    // Showing (Form1Showing.cpp): the actions of the keys and the menu, the elements placed
    // at the zoom shown, the window's size and shape for it, and the user's changes.
    void createShowingActions();
    void placeElements();
    void fitWindow();
    void userChanged(const BoardShowing& showing);
    void chooseBackground();
    QScreen* chosenScreen() const;
    void addScreenActions(QMenu& menu);
    void createCells();
    void createSpares();
    void Degit_DblClick(int index);
    void copyCellSettings(const M_Degit& source);

    Choosers& m_choosers;
    Clock& m_clock;
    std::array<M_Degit*, BoardLayout::kCellCount + 1> m_degit{}; // 0 is the spare
    std::array<M_Degit*, 2> m_timeDegit{};
    std::array<ZoomedLabel*, BoardLayout::kCellCount + 1> m_lblSeiriNum{};
    ChimeiCtl_E* m_chimeiCtl = nullptr;
    QTimer* m_timer1 = nullptr;
    // What a holder holds: a picture of its own, or a built-in face by its place in
    // m_builtInPictures.
    struct HeldPicture {
        QImage own;
        int builtIn = -1;
    };
    std::array<HeldPicture, kPictureCount> m_imgRes;
    // The built-in faces (OFF, ON1) as drawn for the ratio given, null until first needed.
    mutable std::array<QImage, 2> m_builtInPictures;
    qreal m_builtInRatio = 0.0;
    QImage m_picture;
    // While the face is dragged by hand (the window system cannot move it): the press point
    // relative to the window's corner.
    std::optional<QPoint> m_dragOffset;

    BoardShowing m_showing;
    // The screen the board is full screen on (none: windowed), and where the window stood.
    QPointer<QScreen> m_fullScreen;
    QPoint m_windowedPosition;
    // The actions of the keys and the menu: the zooms in order, full screen, always on top.
    std::array<QAction*, 4> m_zoomActions{};
    QAction* m_fullScreenAction = nullptr;
    QAction* m_leaveFullScreenAction = nullptr;
    QAction* m_alwaysOnTopAction = nullptr;
};

} // namespace fareboard
