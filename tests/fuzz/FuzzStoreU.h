#pragma once
// What the fuzz targets share: one data folder for the whole run, emptied before each input, with messages
// recorded rather than shown, and the check that ends the run when a round trip changes a stored text.

#include "../core/StoreFixtureU.h"
#include "system/testing/RecordingMessagesU.h"

#include <QDir>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

// The data folder, emptied: the fixture is made on first use and lives for the whole run.
inline void EmptyDataFolder()
{
    static const TStoreFixture store = [] {
        // Qt's own warnings say nothing a fuzz run needs and would bury its report.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
        return TStoreFixture();
    }();
    QDir(DataDir()).removeRecursively();
    QDir().mkpath(DataDir());
}

inline QByteArray FuzzInput(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Ends the run (so the fuzzer keeps the input) when the second round trip did not give the first one's text.
inline void RequireSame(const char* what, const QByteArray& first, const QByteArray& second)
{
    if (first == second)
        return;
    std::fprintf(stderr, "%s changed on the second round trip:\n--- first\n%s\n--- second\n%s\n", what,
                 first.toPercentEncoding(" \r\n").constData(), second.toPercentEncoding(" \r\n").constData());
    std::abort();
}

// Ends the run when a load or save that should have gone through showed a message.
inline void RequireNoMessage(const char* when, const TRecordingMessages& messages)
{
    if (messages.shown.isEmpty())
        return;
    std::fprintf(stderr, "unexpected message %s: %s\n", when, qPrintable(messages.shown.first().text));
    std::abort();
}
