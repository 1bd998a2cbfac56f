#pragma once
// The desktop layer of the window system the program runs on; each platform's file defines it.

#include "system/DesktopLayerU.h"

#include <memory>

std::unique_ptr<TDesktopLayer> CreatePlatformDesktopLayer();
