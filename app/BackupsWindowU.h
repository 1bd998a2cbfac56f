#pragma once
// The window of the daily copies ("Kopie zapasowe"): each copy with its time and number of tasks, newest
// first, and "Przywróć", which puts a copy's tasks in place of the current ones after one question. The
// copies' rules are tasks/BackupsU; this window only shows them.

#include "tasks/BackupsU.h"
#include "windowkit/FramedWindowU.h"

class QLabel;
class QStandardItemModel;
class QTreeView;
class TImgButton;
class TTaskList;

class TfrmBackups final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmBackups)

public:
    enum Column { MadeColumn, TasksColumn, StateColumn, ColumnCount };

    // The copies of the given list's data folder; the list outlives the window.
    explicit TfrmBackups(TTaskList& tasks);

    // Reads the copies anew and shows the window in front.
    void ShowInFront();
    // Reads the copies anew; the selection is lost.
    void Refresh();

    QLabel* Background;
    QLabel* lblCaption;
    TImgButton* btnClose;
    QTreeView* lvBackups;
    TImgButton* btnRestore;

public slots:
    void btnCloseClick();
    // Restores the selected copy after one question; a damaged copy cannot be selected for it.
    void btnRestoreClick();

private:
    void SelectionChanged();
    const TBackupEntry* SelectedEntry() const;

    QStandardItemModel* model_;
    QList<TBackupEntry> entries_; // in the rows' order
    TTaskList& tasks_;
};

// The one window of the copies, created on first use for the program's one list.
TfrmBackups* BackupsWindow(TTaskList& tasks);
