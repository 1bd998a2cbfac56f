#pragma once
// Keeps the registered shortcuts instead of grabbing keys, refuses the combinations a test marks as taken by
// another program, and presses a shortcut on request; installed for as long as it lives.

#include "system/GlobalShortcutsU.h"

#include <QHash>
#include <QList>

class TRecordingGlobalShortcuts final : public TGlobalShortcuts
{
public:
    TRecordingGlobalShortcuts() { SetGlobalShortcuts(this); }
    ~TRecordingGlobalShortcuts() override { SetGlobalShortcuts(nullptr); }

    bool Register(int id, const QKeySequence& keys) override
    {
        registered.remove(id);
        if (keys.isEmpty())
            return true;
        if (taken.contains(keys))
            return false;
        registered.insert(id, keys);
        return true;
    }

    // Presses the combination, as the user would in any program; false when no id has it.
    bool Press(const QKeySequence& keys)
    {
        const int id = registered.key(keys, -1);
        if (id < 0)
            return false;
        emit Activated(id);
        return true;
    }

    QHash<int, QKeySequence> registered;
    QList<QKeySequence> taken;
};
