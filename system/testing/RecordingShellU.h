#pragma once
// Records what the program asked the desktop to open, and opens nothing; with fails set, answers every
// request as a desktop without a program for it would.

#include "system/ShellU.h"

#include <QList>

class TRecordingShell final : public TShell
{
public:
    TRecordingShell() { SetShell(this); }
    ~TRecordingShell() override { SetShell(nullptr); }

    void Open(const QUrl& url, std::function<void()> couldNotOpen) override
    {
        opened.append(url);
        if (fails)
            couldNotOpen();
    }

    QList<QUrl> opened;
    bool fails = false;
};
