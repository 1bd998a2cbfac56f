#pragma once
// Records every message box instead of showing it; installed for as long as it lives.

#include "system/MessagesU.h"

#include <QList>

struct TShownMessage
{
    QString text;
    QString caption;
    TMsgIcon icon;
    bool waited = true; // false for a message that left the program going on at once (Notify)
};

class TRecordingMessages final : public TMessages
{
public:
    TRecordingMessages() { SetMessages(this); }
    ~TRecordingMessages() override { SetMessages(nullptr); }

    void Show(const QString& text, const QString& caption, TMsgIcon icon) override
    {
        shown.append({text, caption, icon});
    }

    // A question is recorded as a message with the question icon and answered with `answer`.
    bool Ask(const QString& text, const QString& caption) override
    {
        shown.append({text, caption, TMsgIcon::Question});
        return answer;
    }

    void Notify(const QString& text, const QString& caption, TMsgIcon icon) override
    {
        shown.append({text, caption, icon, false});
    }

    QList<TShownMessage> shown;
    bool answer = false;
};
