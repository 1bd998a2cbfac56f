/*
 * Serves the installed clock, or the one static system clock when none is set.
 */
#include "system/ClockU.h"

namespace {
TSystemClock systemClock;
TClock* current = &systemClock;
}

TClock& Clock()
{
    return *current;
}

void SetClock(TClock* clock)
{
    current = clock ? clock : &systemClock;
}
