#include "system/ProgramsU.h"

#include <QTimer>

namespace {
// In use until the program installs the system's own; tools and tests that install nothing touch nothing.
class TNoPrograms final : public TPrograms
{
public:
    QString Start(const QString&) override { return QStringLiteral("uruchamianie programów jest niedostępne"); }
    void Close(const QString&, std::function<void(const TCloseOutcome&)> done) override
    {
        QTimer::singleShot(0, [done = std::move(done)] { done({}); });
    }
};

TNoPrograms fallback;
TPrograms* current = &fallback;
}

void SetPrograms(TPrograms* programs)
{
    current = programs ? programs : &fallback;
}

TPrograms& Programs()
{
    return *current;
}
