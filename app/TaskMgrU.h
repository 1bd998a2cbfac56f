#pragma once
// The task manager: the program's main window. It lists every task of the task list and offers the buttons
// that add each kind of task and edit, delete or carry out the selected ones. The window's parts are made when
// it is first shown: most starts never open it, and the notes come up sooner without them.

#include "app/TaskMgrLayoutU.h"
#include "windowkit/FramedWindowU.h"

#include <QHash>
#include <QPoint>

class QLabel;
class QMenu;
class QPushButton;
class QSizeGrip;
class QTreeView;
class TImgButton;
class TSearchField;
class TSearchFilter;
class TTask;
class TTaskList;

class TTaskMgr final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTaskMgr)

public:
    // Makes the hidden window, without its parts, for the given list, which outlives it.
    explicit TTaskMgr(TTaskList& tasks);
    ~TTaskMgr() override;

    // The window's parts are null until CreateControls() or the first show.
    QLabel* Background = nullptr;
    QLabel* lblCaption = nullptr;
    TImgButton* btnClose = nullptr;
    // Shows only the tasks that hold every word typed into it.
    TSearchField* edtSearch = nullptr;
    QTreeView* lvList = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TImgButton* btnTxtNote = nullptr;
    TImgButton* btnAlarmNote = nullptr;
    TImgButton* btnCheckListNote = nullptr;
    TImgButton* btnRemind = nullptr;
    TImgButton* btnSysAct = nullptr;
    TImgButton* btnEdit = nullptr;
    TImgButton* btnDel = nullptr;
    TImgButton* btnExecute = nullptr;
    // Opens the bin's window, where deleted tasks wait to be brought back.
    TImgButton* btnBin = nullptr;
    // Opens the window of the daily copies of the data.
    TImgButton* btnBackups = nullptr;
    // Opens a menu with the calendar's export and import.
    TImgButton* btnCalendar = nullptr;
    QMenu* calendarMenu = nullptr;
    TImgButton* autor = nullptr;
    TImgButton* www = nullptr;
    // Shown only while there is no notification area: the tray's "Zamknij" is out of reach then.
    QPushButton* btnQuit = nullptr;

public slots:
    // Shows the window in front of the others.
    void ShowTaskManager();
    // Ends the program (the tray's "Zamknij"): every event loop ends and the tasks are destroyed.
    void CloseProgram();
    // With a notification area the window hides when closed and the tray brings it back; without one it
    // keeps a taskbar entry (closing minimises it) and offers the end of the program itself.
    void NotificationAreaChanged(bool present);
    // A click on the tray icon shows the window, beneath an open editor or message box; the second half of a
    // double-click hides it again if the click had shown it.
    void TrayShowTaskManager();
    void TrayClickWithdrawn();

    void btnCloseClick();
    void btnTxtNoteClick();
    void btnAlarmNoteClick();
    void btnCheckListNoteClick();
    void btnRemindClick();
    void btnSysActClick();
    void btnEditClick();
    void btnDelClick();
    void btnExecuteClick();
    void btnBinClick();
    void btnBackupsClick();
    void btnCalendarClick();
    void ExportToCalendarClick();
    void ImportFromCalendarClick();
    void autorClick();
    void pbURLClick();

signals:
    // The menu key, Shift+F10 or a right click asks for the tray menu at this global place: the way to its
    // commands by keyboard.
    void MenuRequested(QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void MakeParts() override;

private:
    // A handler for a signal: the method, with the errors it throws shown and kept inside it.
    template<class Method> auto Guarded(Method method);
    void SetUpList();
    int TypeColumnWidth() const;
    // Fits the parts to the window's size: the list grows with it, the groups of buttons keep their size.
    void LayOutParts();
    // Sets the edit, delete and execute buttons by the selection and the selected tasks' flags.
    void lvListSelectItem();
    void lvListDblClick();
    QList<TTask*> SelectedTasks() const;

    TTaskList& tasks_;
    bool notificationArea_ = true;
    bool shownByTray_ = false; // the last request of the tray showed the hidden window
    // The list as shown: the tasks the search finds, sorted by the column whose heading was clicked, else in
    // stored order.
    TSearchFilter* sortedList_ = nullptr;
    QSizeGrip* grip_ = nullptr;
    // Where the parts below the list stand in a window of the base size, and the group each moves with.
    struct TPlacedPart
    {
        QPoint place;
        TPanelGroup group;
    };
    QHash<QWidget*, TPlacedPart> bottomPlaces_;
};

extern TTaskMgr* TaskMgr;
