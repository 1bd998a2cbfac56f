/*
 * Sends every message box, question and notice to one installed TMessages, or else to a fallback
 * that prints to standard error. current always points at a service, so the free functions need no
 * null check. The fallback keeps the base defaults: a question is printed and answered "Nie".
 */
#include "system/MessagesU.h"

#include <cstdio>

namespace {
// Used before the windows exist (and by tools that have none).
class TStderrMessages final : public TMessages
{
public:
    void Show(const QString& text, const QString& caption, TMsgIcon) override
    {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
    }
};

TStderrMessages fallback;
TMessages* current = &fallback;
}

void SetMessages(TMessages* messages)
{
    current = messages ? messages : &fallback;
}

void ShowMessage(const QString& text, const QString& caption, TMsgIcon icon)
{
    current->Show(text, caption, icon);
}

bool AskQuestion(const QString& text, const QString& caption)
{
    return current->Ask(text, caption);
}

void NotifyMessage(const QString& text, const QString& caption, TMsgIcon icon)
{
    current->Notify(text, caption, icon);
}
