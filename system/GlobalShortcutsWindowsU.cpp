#include "system/GlobalShortcutsU.h"

// Not yet on Windows (the system's hot keys would serve): the shortcuts' window says that none are available.
std::unique_ptr<TGlobalShortcuts> CreatePlatformGlobalShortcuts()
{
    return nullptr;
}
