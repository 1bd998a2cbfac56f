#pragma once
// The program's way in while its windows are hidden: the icon in the notification area with its menu. A click
// shows the task manager, a double-click (within the desktop's double-click interval) starts a new text note,
// and the menu holds every add command,
// the autostart switch, the text size of the notes, the author and home-page links, the update check and the end of the
// program. What belongs to the task manager is asked of it through the signals.

#include "windowkit/TextSizeU.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

class QWidgetAction;

class TTray final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTray)

public:
    explicit TTray(QObject* parent = nullptr);

    // Shows the icon once the desktop has a notification area (NotificationArea), now or whenever one
    // appears. Where there is still none after graceMs, says so without waiting for an answer and asks for
    // the task manager, which would otherwise be out of reach. The wait matters at log-in, when the panel
    // may start after the program. From then on each coming and going of the area is told by
    // NotificationAreaChanged.
    void ShowIcon(int graceMs = 5000);

    // Autostart in the creation step. On the first run the entry is written with the default mark (on); on
    // later runs the mark follows the entry, and an entry that is there is rewritten with the current
    // program path, so a moved program keeps starting.
    void SyncAutostartAtStart(bool firstRun);
    // The mark of pbAutostart follows whether the entry is there; on an error the mark stays.
    void CheckAutostart();
    // Writes the entry with the current program path when pbAutostart is checked, removes it otherwise.
    void WriteAutostart();

    QMenu TrayPopup;
    // Made only when a notification area is there: Qt chooses the kind of icon once, when the first is made.
    QSystemTrayIcon* Tray = nullptr;
    // Tells a click from a double-click: the click acts when no double-click came within 100 ms, or within
    // the desktop's double-click interval when that is shorter. A double-click that comes later, still
    // within the desktop's interval, takes back what the click asked for (ClickWithdrawn) and starts the note.
    QTimer tDblClick;
    bool TrayDoubleClicked = false;

    QWidgetAction* TBXLabelItem1;
    QAction* pbTaskMgr;
    QAction* pbBackups;
    QAction* pbExportCalendar;
    QAction* pbImportCalendar;
    QAction* pbAddTxtNote;
    QAction* pbAddDateNote;
    QAction* pbAddCheckListNote;
    QAction* pbAddRemind;
    QAction* pbAddSysAction;
    QAction* pbAutostart;
    // "Rozmiar tekstu": one check item per size, the chosen one checked.
    QMenu* pbTextSize;
    QAction* pbShortcuts;
    QAction* pbAutor;
    QAction* pbURL;
    QAction* pbUpdate;
    QAction* pbClose;

public slots:
    void TrayClick();
    void TrayDblClick();
    void tDblClickTimer();
    void pbAutostartClick();
    void pbAutorClick();
    void pbURLClick();
    void pbUpdateClick();

signals:
    void ShowTaskManagerRequested();
    void BackupsRequested();
    void ExportToCalendarRequested();
    void ImportFromCalendarRequested();
    void NewTextNoteRequested();
    // The click just told by ShowTaskManagerRequested was the first half of a double-click.
    void ClickWithdrawn();
    void NewDateNoteRequested();
    void NewCheckListNoteRequested();
    void NewReminderRequested();
    void NewSysActionRequested();
    void CloseRequested();
    void ShortcutsRequested();
    // The user picked a text size in the menu.
    void TextSizeChosen(TTextSize size);
    // The icon can (present) or cannot be reached in a notification area.
    void NotificationAreaChanged(bool present);

private:
    void CreateMenu();
    void CreateTextSizeMenu();
    QAction* AddItem(const char* name, const QString& caption, int icon);
    void Activated(QSystemTrayIcon::ActivationReason reason);
    void MakeIcon();
    void AreaChanged(bool present);

    QElapsedTimer sinceClick_; // since the press of the click that may be the first half of a double-click
    bool watching_ = false; // the grace after the start is over
    bool areaPresent_ = true; // as last told by NotificationAreaChanged
};
