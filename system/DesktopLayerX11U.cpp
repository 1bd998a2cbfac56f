// The desktop layer on Linux: X11 through the window manager's EWMH hints, and Qt's own hints elsewhere
// (Wayland, the offscreen platform).

#include "system/PlatformDesktopLayerU.h"
#include "system/X11AtomsU.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>
#include <xcb/xcb.h>

namespace {
enum TAtom { WmState, Below, Above, SkipTaskbar, SkipPager, Sticky, WmDesktop };

const QList<QByteArray> atomNames = {"_NET_WM_STATE",
                                     "_NET_WM_STATE_BELOW",
                                     "_NET_WM_STATE_ABOVE",
                                     "_NET_WM_STATE_SKIP_TASKBAR",
                                     "_NET_WM_STATE_SKIP_PAGER",
                                     "_NET_WM_STATE_STICKY",
                                     "_NET_WM_DESKTOP"};

constexpr uint32_t allDesktops = 0xFFFFFFFF;
constexpr uint32_t stateRemove = 0, stateAdd = 1;
constexpr uint32_t sourceApplication = 1;

// Runs the latest placement asked for a widget that has no X window yet, once Qt has made it.
class TPlaceOnCreation final : public QObject
{
public:
    static void Ask(QWidget* window, std::function<void()> place)
    {
        TPlaceOnCreation* pending = nullptr;
        for (QObject* child : window->children()) {
            pending = dynamic_cast<TPlaceOnCreation*>(child);
            if (pending)
                break;
        }
        if (!pending) {
            pending = new TPlaceOnCreation(window);
            window->installEventFilter(pending);
        }
        pending->place_ = std::move(place);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && watched == parent()) {
            const std::function<void()> place = std::move(place_);
            deleteLater();
            watched->removeEventFilter(this);
            place();
        }
        return false;
    }

private:
    explicit TPlaceOnCreation(QObject* window) : QObject(window) { }

    std::function<void()> place_;
};

class TX11DesktopLayer final : public TDesktopLayer
{
public:
    explicit TX11DesktopLayer(xcb_connection_t* connection)
        : connection_(connection), atoms_(InternAtoms(connection, atomNames))
    {
    }

    void Place(QWidget* window, TDesktopPlace place) override
    {
        if (!window->testAttribute(Qt::WA_WState_Created)) {
            // Made now, the X window would have the size the widget has at this moment, and every move and
            // resize before the first show would come back as a configure event that Qt matches against its
            // whole queue of events: with many notes loading, the cost grows with the square of their number.
            // The states go on the moment Qt makes the window, before it is mapped.
            TPlaceOnCreation::Ask(window, [this, window, place] { Apply(window, place); });
            return;
        }
        Apply(window, place);
    }

    void Raise(QWidget* window) override { window->raise(); }

private:
    void Apply(QWidget* window, TDesktopPlace place)
    {
        const bool onDesktop = place == TDesktopPlace::Desktop;
        // While Qt makes the window it has its id already, and asking winId() would make it again.
        const auto id = xcb_window_t(window->internalWinId() ? window->internalWinId() : window->winId());
        if (!window->isVisible()) {
            // The window manager reads these when the window is first mapped; Qt merges its own states
            // into the list rather than replacing it.
            std::vector<xcb_atom_t> states {atoms_[Sticky]};
            if (onDesktop)
                states.insert(states.end(), {atoms_[Below], atoms_[SkipTaskbar], atoms_[SkipPager]});
            else
                states.push_back(atoms_[Above]);
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atoms_[WmState], XCB_ATOM_ATOM, 32,
                                uint32_t(states.size()), states.data());
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atoms_[WmDesktop], XCB_ATOM_CARDINAL, 32, 1,
                                &allDesktops);
        } else {
            // A managed window's properties belong to the window manager: ask it by messages to the root.
            // The layer it leaves goes first, so that it is never asked to be in both.
            ChangeState(id, stateRemove, atoms_[onDesktop ? Above : Below], XCB_ATOM_NONE);
            ChangeState(id, stateAdd, atoms_[onDesktop ? Below : Above], XCB_ATOM_NONE);
            ChangeState(id, onDesktop ? stateAdd : stateRemove, atoms_[SkipTaskbar], atoms_[SkipPager]);
            ChangeState(id, stateAdd, atoms_[Sticky], XCB_ATOM_NONE);
            SendToRoot(id, atoms_[WmDesktop], {allDesktops, sourceApplication, 0, 0, 0});
        }
        xcb_flush(connection_);
    }

    void ChangeState(xcb_window_t id, uint32_t action, xcb_atom_t first, xcb_atom_t second)
    {
        SendToRoot(id, atoms_[WmState], {action, first, second, sourceApplication, 0});
    }

    void SendToRoot(xcb_window_t id, xcb_atom_t type, std::array<uint32_t, 5> data)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = type;
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(connection_, 0, Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }

    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }

    xcb_connection_t* connection_;
    const std::vector<xcb_atom_t> atoms_;
};
}

std::unique_ptr<TDesktopLayer> CreatePlatformDesktopLayer()
{
    if (xcb_connection_t* connection = X11Connection())
        return std::make_unique<TX11DesktopLayer>(connection);
    return std::make_unique<TQtFlagsDesktopLayer>(QGuiApplication::platformName() != QLatin1String("wayland"));
}
