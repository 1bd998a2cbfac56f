// Closing another program's windows on X11: the window manager's client list, each window's _NET_WM_PID,
// and a _NET_CLOSE_WINDOW request, which the window manager passes on as the close button would.

#include "system/WindowCloserU.h"
#include "system/X11AtomsU.h"

#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace {
// The enumerators index atoms_, so they must stay in the same order as atomNames.
enum TAtom { ClientList, WmPid, CloseWindow };
const QList<QByteArray> atomNames = {"_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_CLOSE_WINDOW"};
// Goes in the second data word of _NET_CLOSE_WINDOW as the source indication, so the window
// manager takes the request as the user's own.
constexpr uint32_t sourceUserAction = 2;

class TX11WindowCloser final : public TWindowCloser
{
public:
    explicit TX11WindowCloser(xcb_connection_t* connection)
        : connection_(connection), atoms_(InternAtoms(connection, atomNames))
    {
    }

    int CloseWindowsOf(qint64 pid) override
    {
        int asked = 0;
        // Walks the window manager's client list; a window whose _NET_WM_PID is missing or names
        // another process is skipped, and pid is compared as a 32-bit value.
        for (xcb_window_t window : Property(Root(), atoms_[ClientList], XCB_ATOM_WINDOW)) {
            const std::vector<uint32_t> owner = Property(window, atoms_[WmPid], XCB_ATOM_CARDINAL);
            if (owner.empty() || owner.front() != uint32_t(pid))
                continue;
            // Zero-initialised so the unused data words go out as zeros; the first word carries
            // the timestamp, the second the source.
            xcb_client_message_event_t event {};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = atoms_[CloseWindow];
            event.data.data32[0] = XCB_CURRENT_TIME;
            event.data.data32[1] = sourceUserAction;
            // Sent to the root window with the substructure masks, where the window manager
            // listens for such requests, rather than to the window itself.
            xcb_send_event(connection_, 0, Root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&event));
            ++asked;
        }
        // xcb_send_event only queues; the flush pushes every request out before the count is
        // returned.
        xcb_flush(connection_);
        return asked;
    }

private:
    // Reads up to 65536 32-bit items of the property; a failed request, an absent property or a
    // reply of another format gives an empty vector. The byte length is divided by 4 to count
    // items.
    std::vector<uint32_t> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
    {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, 0, window, property, type, 0, 65536);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
        return values;
    }

    // The root of the first screen the server announced.
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    xcb_connection_t* connection_;
    const std::vector<xcb_atom_t> atoms_;
};
}

// nullptr when there is no X11 connection, so callers must check before use.
std::unique_ptr<TWindowCloser> CreatePlatformWindowCloser()
{
    if (xcb_connection_t* connection = X11Connection())
        return std::make_unique<TX11WindowCloser>(connection);
    return nullptr;
}
