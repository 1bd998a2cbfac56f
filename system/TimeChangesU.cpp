/*
 * Hands out the installed service, or a local one that never emits while none is installed.
 */
#include "system/TimeChangesU.h"

namespace {
TTimeChanges* installed = nullptr;
}

TTimeChanges& TimeChanges()
{
    static TTimeChanges silent;
    return installed ? *installed : silent;
}

void SetTimeChanges(TTimeChanges* changes)
{
    installed = changes;
}
