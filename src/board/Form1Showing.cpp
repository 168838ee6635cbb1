// Form1: how the board is shown: its zoom, full screen on a chosen screen, above other windows.
#include "board/BoardShowingTexts.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "board/ZoomedLabel.h"
#include "core/board/BoardZoom.h"
#include "core/platform/Choosers.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace fareboard {

using namespace BoardLayout;
namespace Texts = BoardShowingTexts;

namespace {

// The keys of the zooms, in the order of BoardZoom's.
constexpr std::array<int, 4> kZoomKeys{Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};

QAction* createAction(QWidget& window, const QString& name, const QString& caption,
                      const QKeySequence& key) {
    auto* action = new QAction(caption, &window);
    action->setObjectName(name);
    action->setShortcut(key);
    // The keys work while the board's window is the active one, full screen or not.
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace

void Form1::createShowingActions() {
    auto* zooms = new QActionGroup(this);
    for (int zoom = BoardZoom::kMin; zoom <= BoardZoom::kMax; ++zoom) {
        QAction* action =
            createAction(*this, QStringLiteral("zoom%1").arg(zoom), Texts::kZooms[size_t(zoom - 1)],
                         QKeySequence(Qt::CTRL | Qt::Key(kZoomKeys[size_t(zoom - 1)])));
        action->setCheckable(true);
        action->setChecked(zoom == m_showing.zoom);
        action->setActionGroup(zooms);
        connect(action, &QAction::triggered, this, [this, zoom] {
            BoardShowing showing = m_showing;
            showing.zoom = zoom;
            setZoom(zoom);
            userChanged(showing);
        });
        m_zoomActions[size_t(zoom - 1)] = action;
    }
    m_fullScreenAction = createAction(*this, QStringLiteral("fullScreen"), Texts::kFullScreen,
                                      QKeySequence(Qt::Key_F11));
    m_fullScreenAction->setCheckable(true);
    connect(m_fullScreenAction, &QAction::triggered, this, [this](bool on) {
        if (on) {
            showFullScreenOn(nullptr);
        } else {
            leaveFullScreen();
        }
    });
    m_leaveFullScreenAction = createAction(*this, QStringLiteral("leaveFullScreen"),
                                           Texts::kLeaveFullScreen, QKeySequence(Qt::Key_Escape));
    m_leaveFullScreenAction->setEnabled(false);
    connect(m_leaveFullScreenAction, &QAction::triggered, this, &Form1::leaveFullScreen);
    connect(m_fullScreenAction, &QAction::toggled, m_leaveFullScreenAction, &QAction::setEnabled);

    m_alwaysOnTopAction = createAction(*this, QStringLiteral("alwaysOnTop"), Texts::kAlwaysOnTop,
                                       QKeySequence(Qt::CTRL | Qt::Key_T));
    m_alwaysOnTopAction->setCheckable(true);
    connect(m_alwaysOnTopAction, &QAction::triggered, this, [this](bool on) {
        BoardShowing showing = m_showing;
        showing.alwaysOnTop = on;
        setAlwaysOnTop(on);
        userChanged(showing);
    });
    // A screen that goes away takes the full screen on it with it.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen* screen) {
        if (screen == m_fullScreen) {
            leaveFullScreen();
        }
    });
}

QList<QAction*> Form1::showingActions() const {
    QList<QAction*> keys(m_zoomActions.begin(), m_zoomActions.end());
    keys << m_fullScreenAction << m_leaveFullScreenAction << m_alwaysOnTopAction;
    return keys;
}

bool Form1::isFullScreenShown() const {
    return m_fullScreen != nullptr;
}

void Form1::setShowing(const BoardShowing& showing) {
    setZoom(showing.zoom);
    setBackground(showing.background);
    setAlwaysOnTop(showing.alwaysOnTop);
    m_showing.screen = showing.screen;
}

void Form1::setZoom(int zoom) {
    zoom = BoardZoom::bounded(zoom);
    m_zoomActions[size_t(zoom - 1)]->setChecked(true);
    if (zoom == m_showing.zoom) {
        return;
    }
    m_showing.zoom = zoom;
    // Full screen, the board keeps the zoom its screen holds until it leaves.
    if (!isFullScreenShown()) {
        fitWindow();
        placeElements();
    }
}

void Form1::setBackground(OleColor colour) {
    m_showing.background = colour;
    update();
}

void Form1::setAlwaysOnTop(bool onTop) {
    m_alwaysOnTopAction->setChecked(onTop);
    if (onTop == m_showing.alwaysOnTop) {
        return;
    }
    m_showing.alwaysOnTop = onTop;
    // A window given other flags is hidden: it is shown again where and as it was.
    const bool shown = isVisible();
    const QPoint place = pos();
    // Full screen is held apart meanwhile: the window hidden and shown again is no leave.
    const QPointer<QScreen> fullScreen = std::exchange(m_fullScreen, nullptr);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    m_fullScreen = fullScreen;
    if (!shown) {
        return;
    }
    if (isFullScreenShown()) {
        showFullScreen();
    } else {
        move(place);
        show();
        shapeWindow();
    }
}

int Form1::shownZoom() const {
    return isFullScreenShown() ? BoardZoom::fitting(size()) : m_showing.zoom;
}

QRect Form1::faceRect() const {
    const int zoom = shownZoom();
    const QPoint origin = isFullScreenShown() ? BoardZoom::centredIn(size(), zoom) : QPoint();
    return {origin, BoardZoom::scaled(kWindowSize, zoom)};
}

QScreen* Form1::chosenScreen() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (!m_showing.screen.isEmpty() && screen->name() == m_showing.screen) {
            return screen;
        }
    }
    return screen();
}

void Form1::showFullScreenOn(QScreen* screen) {
    QScreen* target = screen ? screen : chosenScreen();
    if (!target) {
        return;
    }
    if (!isFullScreenShown()) {
        m_windowedPosition = pos();
    } else if (target != m_fullScreen) {
        // A window manager moves a full-screen window to another screen only once it is a
        // window again; the move between screens is no leave.
        m_fullScreen = nullptr;
        showNormal();
    }
    m_fullScreen = target;
    m_fullScreenAction->setChecked(true);
    if (target->name() != m_showing.screen) {
        BoardShowing showing = m_showing;
        showing.screen = target->name();
        m_showing.screen = showing.screen;
        userChanged(showing);
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    clearMask();
    if (QWindow* window = windowHandle()) {
        window->setScreen(target);
    }
    setGeometry(target->geometry());
    showFullScreen();
    placeElements();
}

void Form1::leaveFullScreen() {
    if (!isFullScreenShown()) {
        return;
    }
    m_fullScreen = nullptr;
    m_fullScreenAction->setChecked(false);
    showNormal();
    fitWindow();
    placeElements();
    // Back where it stood, or within reach if that screen has gone meanwhile.
    restoreFrameAt(*this, m_windowedPosition);
}

// The window at the size of the board at its zoom, its corners cut at that size.
void Form1::fitWindow() {
    setFixedSize(BoardZoom::scaled(kWindowSize, shownZoom()));
    shapeWindow();
}

// Every element at its place on the face at the zoom shown, drawn at that size.
void Form1::placeElements() {
    const int zoom = shownZoom();
    const QPoint origin = faceRect().topLeft();
    const auto place = [&](QWidget& element, const QRect& layout) {
        element.move(origin + layout.topLeft() * zoom);
    };
    for (int n = 1; n <= kCellCount; ++n) {
        Degit(n).setZoom(zoom);
        place(Degit(n), degitRect(n));
        m_lblSeiriNum[size_t(n)]->setZoom(zoom);
        m_lblSeiriNum[size_t(n)]->setGeometry(
            QRect(origin + labelRect(n).topLeft() * zoom, kLabelSize * zoom));
    }
    Degit(0).setZoom(zoom);
    place(Degit(0), kSpareDegit);
    m_lblSeiriNum[0]->setZoom(zoom);
    m_lblSeiriNum[0]->setGeometry(QRect(origin + kSpareLabel.topLeft() * zoom, kLabelSize * zoom));
    for (int i = 0; i < 2; ++i) {
        TimeDegit(i).setZoom(zoom);
        place(TimeDegit(i), kTimeDegit[size_t(i)]);
    }
    m_chimeiCtl->setZoom(zoom);
    place(*m_chimeiCtl, kChimeiCtl);
    matchPicturesToScreen();
    update();
}

void Form1::userChanged(const BoardShowing& showing) {
    m_showing = showing;
    emit showingChanged(m_showing);
}

void Form1::chooseBackground() {
    OleColor colour = m_showing.background;
    CustomColors custom{};
    custom.fill(0xFFFFFF);
    if (m_choosers.Qn3ChooseColor(this, colour, custom) != 0) {
        BoardShowing showing = m_showing;
        showing.background = colour;
        setBackground(colour);
        userChanged(showing);
    }
}

void Form1::addScreenActions(QMenu& menu) {
    auto* group = new QActionGroup(&menu);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        QScreen* screen = screens[i];
        const QSize size = screen->geometry().size();
        QAction* action = menu.addAction(Texts::kScreenEntry.arg(i + 1)
                                             .arg(screen->name())
                                             .arg(size.width())
                                             .arg(size.height()));
        action->setObjectName(QStringLiteral("screen%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(screen->name() == m_showing.screen);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, screen = QPointer<QScreen>(screen)] {
            if (screen) {
                showFullScreenOn(screen);
            }
        });
    }
}

std::unique_ptr<QMenu> Form1::createContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("boardMenu"));
    menu->addSection(Texts::kSizeSection);
    for (QAction* zoom : m_zoomActions) {
        menu->addAction(zoom);
    }
    menu->addSeparator();
    menu->addAction(m_fullScreenAction);
    addScreenActions(*menu->addMenu(Texts::kScreenMenu));
    QMenu* backgrounds = menu->addMenu(Texts::kBackgroundMenu);
    auto* group = new QActionGroup(backgrounds);
    for (size_t i = 0; i < Texts::kBackgrounds.size(); ++i) {
        const Texts::Background& background = Texts::kBackgrounds[i];
        QAction* action = backgrounds->addAction(background.text);
        action->setObjectName(QStringLiteral("background%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(background.colour == m_showing.background);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, colour = background.colour] {
            BoardShowing showing = m_showing;
            showing.background = colour;
            setBackground(colour);
            userChanged(showing);
        });
    }
    QAction* other = backgrounds->addAction(Texts::kOtherColour);
    other->setObjectName(QStringLiteral("otherBackground"));
    connect(other, &QAction::triggered, this, &Form1::chooseBackground);
    menu->addSeparator();
    menu->addAction(m_alwaysOnTopAction);
    // What other parts of the program put on the board's menu follows the board's own.
    const QList<QAction*> own = showingActions();
    const QList<QAction*> added = actions();
    bool separated = false;
    for (QAction* action : added) {
        if (!own.contains(action)) {
            if (!std::exchange(separated, true)) {
                menu->addSeparator();
            }
            menu->addAction(action);
        }
    }
    return menu;
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu = createContextMenu();
    menu->exec(event->globalPos());
    event->accept();
}

// The window system may end full screen itself (its own key, another window taking the
// screen): the board then goes back to its window as Esc would have it.
void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isFullScreenShown() &&
        !(windowState() & Qt::WindowFullScreen)) {
        leaveFullScreen();
    }
}

// The window system gives a full-screen window its size after the request: the board is
// centred again at the zoom the new size holds.
void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isFullScreenShown()) {
        placeElements();
    }
}

} // namespace fareboard
