#pragma once
// The program's X11 connection, and X11 atoms by name, interned in one round trip to the X server.

#include <QByteArray>
#include <QList>

#include <vector>
#include <xcb/xcb.h>

// The program's connection to the X server; nullptr off X11, and on the offscreen platform, which answers as
// an X11 one without a connection.
xcb_connection_t* X11Connection();

// The atoms of names, in their order; XCB_ATOM_NONE for a name the server did not intern.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QList<QByteArray>& names);
