#pragma once
// Key combinations that reach the program whichever program has the keyboard. On X11 the program grabs them
// on the root window; another program that holds a combination already keeps it.

#include <QKeySequence>
#include <QObject>

#include <memory>

class TGlobalShortcuts : public QObject
{
    Q_OBJECT

public:
    // The combination under id replaces what id had. False when the system cannot give it (another program
    // holds it, or it is not one key with modifiers); id then has none. An empty combination only frees id.
    virtual bool Register(int id, const QKeySequence& keys) = 0;
    // False where the window system offers no such keys at all (a Wayland session without X11): there is
    // nothing to register and nothing to tell.
    virtual bool Available() const { return true; }

signals:
    // The combination of id was pressed.
    void Activated(int id);
};

// The shortcuts in use; one that registers nothing until the program or a test installs another.
TGlobalShortcuts& GlobalShortcuts();
// Installs shortcuts (not owned); nullptr restores the one that registers nothing.
void SetGlobalShortcuts(TGlobalShortcuts* shortcuts);

// The window system's: on X11 by key grabs, elsewhere none (nullptr).
std::unique_ptr<TGlobalShortcuts> CreatePlatformGlobalShortcuts();
