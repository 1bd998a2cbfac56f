#pragma once
// Where a note window lives among the desktop's windows. "On the desktop" it stays beneath ordinary windows,
// has no taskbar or pager entry and shows on every workspace, as desktop icons do; "on top" it stays above
// ordinary windows and has a taskbar entry.

class QWidget;

enum class TDesktopPlace { Desktop, OnTop };

class TDesktopLayer
{
public:
    virtual ~TDesktopLayer() = default;
    // Works on a top-level window before its first show as well as on a shown one. Where the window system
    // lets no program choose the stacking (Wayland), it asks for stay-on-top as far as the compositor allows.
    virtual void Place(QWidget* window, TDesktopPlace place) = 0;
    // Puts a shown window above the others of its layer without activating it: the keyboard stays with the
    // window that has it.
    virtual void Raise(QWidget* window) = 0;
    // Whether a window goes where the program moves it. A Wayland compositor places every window itself: a
    // move is handed to it, and the place it chooses is never known to the program.
    virtual bool PlacesWindows() const { return true; }
};

// The service in use: the window system's unless a test installed another (not owned; nullptr restores it).
TDesktopLayer& DesktopLayer();
void SetDesktopLayer(TDesktopLayer* layer);

// The layer that only sets Qt's stay-on-top and stay-on-bottom hints, for window systems without better means,
// and on Windows, whose Qt keeps a stay-on-bottom window at the bottom also when it is clicked. With
// toolsOnDesktop a window on the desktop is a tool window, which has no taskbar button.
class TQtFlagsDesktopLayer final : public TDesktopLayer
{
public:
    explicit TQtFlagsDesktopLayer(bool placesWindows, bool toolsOnDesktop = false)
        : placesWindows_(placesWindows), toolsOnDesktop_(toolsOnDesktop)
    {
    }
    void Place(QWidget* window, TDesktopPlace place) override;
    void Raise(QWidget* window) override;
    bool PlacesWindows() const override { return placesWindows_; }

private:
    bool placesWindows_;
    bool toolsOnDesktop_;
};
