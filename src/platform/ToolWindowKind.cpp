// The toolbar kind of window told to the X window manager.
#include "platform/ToolWindowKind.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fareboard {

namespace {

// xcb allocates replies with malloc, so they are released with free(), not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Asks the X server for the atom and waits for the answer. The 0 makes the server create a name it
// does not know yet; a failed request gives no reply and so XCB_ATOM_NONE.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void askForToolbarFrame(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // The order is the preference: a window manager takes the first kind it knows, so utility is
    // the fallback.
    const std::array kinds{atomNamed(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                           atomNamed(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_WINDOW_TYPE");
    if (property == XCB_ATOM_NONE || kinds[0] == XCB_ATOM_NONE || kinds[1] == XCB_ATOM_NONE) {
        return;
    }
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show. The length counts 32-bit atoms, here 2, not bytes.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), property,
                        XCB_ATOM_ATOM, 32, uint32_t(kinds.size()), kinds.data());
    // xcb buffers requests, so the change is pushed out now.
    xcb_flush(connection);
}

} // namespace fareboard
