/*
 * Hands out the installed shortcut service, or a static fallback that registers nothing.
 */
#include "system/GlobalShortcutsU.h"

namespace {
class TNoGlobalShortcuts final : public TGlobalShortcuts
{
public:
    // Freeing with an empty combination succeeds; any real combination fails.
    bool Register(int, const QKeySequence& keys) override { return keys.isEmpty(); }
    bool Available() const override { return false; }
};

TGlobalShortcuts* installed = nullptr;
}

TGlobalShortcuts& GlobalShortcuts()
{
    static TNoGlobalShortcuts none;
    return installed ? *installed : none;
}

void SetGlobalShortcuts(TGlobalShortcuts* shortcuts)
{
    installed = shortcuts;
}
