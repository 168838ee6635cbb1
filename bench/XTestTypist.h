// XTestTypist: keys and clicks through the X server's XTest extension.
#pragma once

// Keys and clicks made through the X server's XTest extension, as if by the user: the
// benchmark knows to the microsecond when it pressed, which a tool started for each key would
// blur by its own start.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QByteArray>
#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace fareboard::bench {

class XTestTypist {
public:
    // A connection to `display`, or none where it cannot be had or has no XTest.
    static std::unique_ptr<XTestTypist> connect(const QByteArray& display) {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            return nullptr;
        }
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        if (xtest == nullptr || xtest->present == 0 || screens.rem == 0) {
            xcb_disconnect(connection);
            return nullptr;
        }
        return std::unique_ptr<XTestTypist>(new XTestTypist(connection, screens.data->root));
    }

    ~XTestTypist() { xcb_disconnect(m_connection); }
    XTestTypist(const XTestTypist&) = delete;
    XTestTypist& operator=(const XTestTypist&) = delete;

    // Presses and releases the key that types `keysym`; false where the keyboard has none.
    bool key(uint32_t keysym) {
        const std::optional<xcb_keycode_t> code = keycodeOf(keysym);
        if (!code) {
            return false;
        }
        fake(XCB_KEY_PRESS, *code);
        fake(XCB_KEY_RELEASE, *code);
        return sync();
    }

    // A click of the left button at a point of the screen.
    bool click(QPoint at) {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root,
                            int16_t(at.x()), int16_t(at.y()), 0);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
        return sync();
    }

    // Where the inside of the top-level window with the given title (UTF-8) lies on the screen;
    // none when no such window is mapped. Windows a window manager has framed are found too.
    std::optional<QRect> windowNamed(const QByteArray& title) {
        const xcb_atom_t name = atom("_NET_WM_NAME");
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        const std::optional<xcb_window_t> window = findNamed(m_root, name, utf8, title, 3);
        if (!window) {
            return std::nullopt;
        }
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, *window), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, *window, m_root, 0, 0), nullptr);
        std::optional<QRect> place;
        if (geometry != nullptr && origin != nullptr) {
            place = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        }
        std::free(geometry);
        std::free(origin);
        return place;
    }

private:
    XTestTypist(xcb_connection_t* connection, xcb_window_t root)
        : m_connection(connection), m_root(root) {}

    void fake(uint8_t type, uint8_t detail) {
        xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Waits until the server has handled what was sent.
    bool sync() {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const bool handled = reply != nullptr;
        std::free(reply);
        return handled;
    }

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    bool isNamed(xcb_window_t window, xcb_atom_t name, xcb_atom_t utf8, const QByteArray& title) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, name, utf8, 0, uint32_t(title.size() + 4)),
            nullptr);
        const bool named = property != nullptr &&
                           QByteArray(static_cast<const char*>(xcb_get_property_value(property)),
                                      xcb_get_property_value_length(property)) == title;
        std::free(property);
        return named;
    }

    std::optional<xcb_window_t> findNamed(xcb_window_t parent, xcb_atom_t name, xcb_atom_t utf8,
                                          const QByteArray& title, int depth) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr);
        if (tree == nullptr) {
            return std::nullopt;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::optional<xcb_window_t> found;
        for (int i = 0; i < count && !found; ++i) {
            if (isNamed(children[i], name, utf8, title)) {
                found = children[i];
            } else if (depth > 1) {
                found = findNamed(children[i], name, utf8, title, depth - 1);
            }
        }
        std::free(tree);
        return found;
    }

    std::optional<xcb_keycode_t> keycodeOf(uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            m_connection,
            xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr);
        if (mapping == nullptr) {
            return std::nullopt;
        }
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        const int perCode = mapping->keysyms_per_keycode;
        std::optional<xcb_keycode_t> found;
        for (int code = 0; code < count && !found; ++code) {
            if (perCode > 0 && keysyms[ptrdiff_t(code) * perCode] == keysym) {
                found = xcb_keycode_t(setup->min_keycode + code);
            }
        }
        std::free(mapping);
        return found;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
};

} // namespace fareboard::bench
