#pragma once
// The bin's window: the tasks the user deleted, newest first, with the commands that bring them back or
// delete them for good. The bin's rules are tasks/BinU; this window only shows them.

#include "tasks/BinU.h"
#include "windowkit/FramedWindowU.h"

class QLabel;
class QStandardItemModel;
class QTreeView;
class TImgButton;
class TSearchField;
class TSearchFilter;
class TTaskList;

class TfrmBin final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmBin)

public:
    enum Column { TypeColumn, InfoColumn, DeletedColumn, ColumnCount };

    // The bin of the given list's store; the list outlives the window.
    explicit TfrmBin(TTaskList& tasks);

    // Reads the bin anew and shows the window in front.
    void ShowInFront();
    // Reads the bin anew; the selection is lost.
    void Refresh();

    QLabel* Background;
    QLabel* lblCaption;
    TImgButton* btnClose;
    QTreeView* lvBin;
    // Shows only the files that hold every word typed into it.
    TSearchField* edtSearch;
    TImgButton* btnRestore;
    TImgButton* btnRemove;
    TImgButton* btnEmpty;

public slots:
    void btnCloseClick();
    // Brings every selected task back to the task list; damaged files cannot be selected for it.
    void btnRestoreClick();
    // Deletes the selected files for good, after one question.
    void btnRemoveClick();
    // Deletes every file of the bin for good, after one question.
    void btnEmptyClick();

private:
    QList<TBinEntry> SelectedEntries() const;
    void SelectionChanged();

    QStandardItemModel* model_;
    TSearchFilter* filter_;
    QList<TBinEntry> entries_; // in the rows' order
    TTaskList& tasks_;
};

// The one bin window, created on first use for the program's one list.
TfrmBin* BinWindow(TTaskList& tasks);
