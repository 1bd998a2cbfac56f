#include "app/CalendarTransferU.h"

#include "system/MessagesU.h"

// libical is not built for this platform: the commands say so instead of writing or reading anything.
namespace {
void SayMissing()
{
    ShowMessage(QStringLiteral("Eksport i import kalendarza nie są dostępne w tej wersji programu."),
                QStringLiteral("Stickora"), TMsgIcon::Information);
}
}

void ExportToCalendar(QWidget*, const TTaskList&)
{
    SayMissing();
}

void ImportFromCalendar(QWidget*, TTaskList&)
{
    SayMissing();
}
