#pragma once
// Every message box of the program goes through this one service, so tests can see what the user would see.

#include <QString>

enum class TMsgIcon { Information, Warning, Error };

class TMessages
{
public:
    virtual ~TMessages() = default;
    // Shows a modal message box with an OK button and returns when the user has closed it.
    virtual void Show(const QString& text, const QString& caption, TMsgIcon icon) = 0;
};

// Installs the service (not owned); nullptr restores the fallback, which writes to standard error.
void SetMessages(TMessages* messages);
void ShowMessage(const QString& text, const QString& caption, TMsgIcon icon);
