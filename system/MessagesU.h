#pragma once
// Every message box of the program goes through this one service, so tests can see what the user would see.

#include <QString>

enum class TMsgIcon { Information, Warning, Error, Question };

class TMessages
{
public:
    virtual ~TMessages() = default;
    // Shows a modal message box with an OK button and returns when the user has closed it.
    virtual void Show(const QString& text, const QString& caption, TMsgIcon icon) = 0;
    // Asks a question with "Tak" and "Nie" (the default) and returns whether the user answered "Tak". A
    // service that cannot ask shows the question and answers "Nie", so nothing is done unasked.
    virtual bool Ask(const QString& text, const QString& caption)
    {
        Show(text, caption, TMsgIcon::Question);
        return false;
    }
    // Shows a message box and returns at once: the other windows stay usable while it is up, and it does not
    // take the keyboard from the window that has it. A service that cannot do so shows it as Show does.
    virtual void Notify(const QString& text, const QString& caption, TMsgIcon icon) { Show(text, caption, icon); }
};

// Installs the service (not owned); nullptr restores the fallback, which writes to standard error.
void SetMessages(TMessages* messages);
void ShowMessage(const QString& text, const QString& caption, TMsgIcon icon);
bool AskQuestion(const QString& text, const QString& caption);
void NotifyMessage(const QString& text, const QString& caption, TMsgIcon icon);
