/*
 * Supplies the desktop layer in use, an installed one or the platform's made once on first use,
 * and the fallback layer that works only through Qt's window flags.
 */
#include "system/DesktopLayerU.h"

#include "system/PlatformDesktopLayerU.h"

#include <QWidget>

#include <memory>

namespace {
TDesktopLayer* installed = nullptr;

TDesktopLayer& PlatformLayer()
{
    static const std::unique_ptr<TDesktopLayer> layer = CreatePlatformDesktopLayer();
    return *layer;
}
}

TDesktopLayer& DesktopLayer()
{
    return installed ? *installed : PlatformLayer();
}

void SetDesktopLayer(TDesktopLayer* layer)
{
    installed = layer;
}

void TQtFlagsDesktopLayer::Place(QWidget* window, TDesktopPlace place)
{
    const bool shown = window->isVisible();
    if (toolsOnDesktop_) {
        const Qt::WindowType type = place == TDesktopPlace::Desktop ? Qt::Tool : Qt::Window;
        // Only the window type is swapped, between Tool and Window; every other flag is kept.
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | type);
    }
    // Each place sets one hint and clears the other, so none lingers from the previous place.
    window->setWindowFlag(Qt::WindowStaysOnBottomHint, place == TDesktopPlace::Desktop);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, place == TDesktopPlace::OnTop);
    // Changing a window's flags hides it.
    if (shown)
        window->show();
}

void TQtFlagsDesktopLayer::Raise(QWidget* window)
{
    window->raise();
}
