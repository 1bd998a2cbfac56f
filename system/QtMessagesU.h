#pragma once
// The message boxes the user sees, with the caption, the icon and an OK button: modal, or standing on their
// own while the program goes on (Notify). A box that comes while none of the program's windows is active
// shows without taking the keyboard.

#include "system/MessagesU.h"

#include <QPoint>
#include <QSize>

class QWidget;

// Where a message box of the given size goes: centred over its owner's window, or over the primary screen
// when it has none (or the owner is hidden).
QPoint MessageBoxPlace(const QSize& box, const QWidget* owner);

class TQtMessages final : public TMessages
{
public:
    // The text is shown as plain text; each "\r" or "\r\n" in it is a line break. The box is centred over
    // the window it belongs to.
    void Show(const QString& text, const QString& caption, TMsgIcon icon) override;
    bool Ask(const QString& text, const QString& caption) override;
    // The box deletes itself when closed.
    void Notify(const QString& text, const QString& caption, TMsgIcon icon) override;
};
