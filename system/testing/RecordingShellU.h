#pragma once
// Records what the program asked the desktop to open, and opens nothing.

#include "system/ShellU.h"

#include <QList>

class TRecordingShell final : public TShell
{
public:
    TRecordingShell() { SetShell(this); }
    ~TRecordingShell() override { SetShell(nullptr); }

    bool Open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};
