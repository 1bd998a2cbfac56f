#pragma once
// The program's two global shortcuts, which work whichever program has the keyboard: a new text note and the
// task manager. They are kept in the program's settings ("SkrotNowaNotatka", "SkrotMenedzer", as key texts
// such as "Ctrl+Alt+N"); Ctrl+Alt+N and Ctrl+Alt+M until the user chooses others; an empty text switches a
// shortcut off. A combination that another program holds is said once, and the other shortcut works on.

#include <QKeySequence>
#include <QObject>

struct TShortcutKeys
{
    QKeySequence NewTextNote;
    QKeySequence TaskManager;
    bool operator==(const TShortcutKeys&) const = default;
};

class TProgramShortcuts final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TProgramShortcuts)

public:
    explicit TProgramShortcuts(QObject* parent = nullptr);

    static TShortcutKeys Defaults();
    // The stored combinations; the defaults where none is stored or a stored text does not read.
    static TShortcutKeys Stored();

    // Registers the stored combinations with the system.
    void Start();
    // Registers the combinations and stores them. Throws EError when they cannot be stored (they are in use
    // all the same).
    void Change(const TShortcutKeys& keys);
    TShortcutKeys Keys() const { return keys_; }

signals:
    void NewTextNoteRequested();
    void TaskManagerRequested();

private:
    // Registers each combination; those the system refuses are told in one message.
    void Apply(const TShortcutKeys& keys);

    TShortcutKeys keys_;
};
