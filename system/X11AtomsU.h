#pragma once
// X11 atoms by name, interned in one round trip to the X server.

#include <QByteArray>
#include <QList>

#include <vector>
#include <xcb/xcb.h>

// The atoms of names, in their order; XCB_ATOM_NONE for a name the server did not intern.
std::vector<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QList<QByteArray>& names);
