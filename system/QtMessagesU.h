#pragma once
// The message boxes the user sees: modal, with the caption, the icon and an OK button.

#include "system/MessagesU.h"

class TQtMessages final : public TMessages
{
public:
    // The text is shown as plain text; each "\r" or "\r\n" in it is a line break.
    void Show(const QString& text, const QString& caption, TMsgIcon icon) override;
};
