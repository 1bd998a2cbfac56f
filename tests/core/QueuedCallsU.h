#pragma once
// For checks that something did not happen after a step whose effects come through queued calls (a message a
// field says a moment after the key, an answer that comes after its action is gone): a call queued now runs
// after every call queued before it, so once it has run, what has not come will not come.

#include <QTest>
#include <QTimer>

inline bool RunQueuedCalls()
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, 5000);
}
