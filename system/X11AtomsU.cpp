/*
 * Reaches the X connection through Qt's native X11 interface and turns atom names into atoms,
 * reading replies in the order the names were given.
 */
#include "system/X11AtomsU.h"

#include <QGuiApplication>

#include <cstdlib>

xcb_connection_t* X11Connection()
{
    // Requires the application object; off X11 the interface is null and so is the result.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QList<QByteArray>& names)
{
    // Every request goes out before the first answer is awaited.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray& name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        // A failed request still yields an entry, so indexes stay aligned with names; freeing a
        // null reply does nothing.
        atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    return atoms;
}
