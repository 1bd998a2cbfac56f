#include "system/PlatformDesktopLayerU.h"

// Qt on Windows keeps a stay-on-bottom window at the bottom of the stacking whenever it would move, and
// raises without activating; a tool window has no taskbar button and shows on every virtual desktop.
std::unique_ptr<TDesktopLayer> CreatePlatformDesktopLayer()
{
    return std::make_unique<TQtFlagsDesktopLayer>(true, true);
}
