/*
 * The main window's behaviour. MakeParts builds every widget at its base-size place, records where
 * the parts below the list stand, and gives the list a search-and-sort proxy over the task list.
 * Each resize calls LayOutParts, which gets the current rectangles and group shifts from
 * TaskMgrLayout and moves each recorded part by its group's shift. Rows selected in the view are
 * mapped back through the proxy to tasks. lvListSelectItem re-enables the edit, delete and execute
 * buttons whenever the selection, the proxy or the tasks change. Handlers connected through
 * Guarded run inside RunHandler.
 */
#include "app/TaskMgrU.h"

#include "app/BackupsWindowU.h"
#include "app/BinWindowU.h"
#include "app/CalendarTransferU.h"
#include "app/OpenLinkU.h"
#include "app/SettingsU.h"
#include "app/TaskKindsU.h"
#include "config-stickora.h"
#include "notes/AddCheckNoteU.h"
#include "notes/AddDateNoteU.h"
#include "notes/AddTextNoteU.h"
#include "notes/CheckNoteU.h"
#include "notes/DateNoteU.h"
#include "notes/TextNoteU.h"
#include "reminders/AddRemindU.h"
#include "reminders/RemindDlgU.h"
#include "sysactions/AddSysActionU.h"
#include "sysactions/SysActionU.h"
#include "system/MessagesU.h"
#include "tasks/TaskListU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/SearchFieldU.h"
#include "windowkit/TextSizeU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeView>

#include <algorithm>

// The constructor sets this and the destructor resets it to null, whatever it then points at.
TTaskMgr* TaskMgr = nullptr;

namespace {
// Side of the square size grip that LayOutParts keeps in the client's bottom-right corner.
constexpr int gripSize = 14;
// A cell's padding and grid line left and right of its text.
constexpr int cellPadding = 12;

}

// Captures this and the member pointer by value, so the lambda can be connected to any signal
// whose arguments it ignores. Each emission runs the method inside RunHandler.
template<class Method> auto TTaskMgr::Guarded(Method method)
{
    return [this, method] { RunHandler([this, method] { (this->*method)(); }); };
}

// The window starts at the base client size. No part is made here, and tasks_ only holds a
// reference to the list.
TTaskMgr::TTaskMgr(TTaskList& tasks) : TFramedWindow(TaskMgrBaseClient, 1), tasks_(tasks)
{
    TaskMgr = this;
    setWindowTitle(QStringLiteral("Menedżer zadań"));
}

TTaskMgr::~TTaskMgr()
{
    TaskMgr = nullptr;
}

void TTaskMgr::MakeParts()
{
    QWidget* client = Client();

    Background = new QLabel(client);
    // Sized for the base client here; LayOutParts gives it the real size and its picture.
    Background->setGeometry(QRect(QPoint(), TaskMgrBaseClient));
    AttachBackgroundDrag(Background);

    lblCaption = NewLabel(client, {5, 2}, QStringLiteral(STICKORA_TITLE " - Menedżer zadań"), ArialFont(11));
    btnClose = PictureButton(QStringLiteral("btnClose"), client, {699, 1, 13, 15});
    sortedList_ = new TSearchFilter(this);
    // The search row's three parts start at their base-size places. LayOutParts moves them once
    // the real size is known.
    const TTaskMgrLayout base = TaskMgrLayout(TaskMgrBaseClient);
    edtSearch = new TSearchField(client, base.search, sortedList_);
    btnBackups = PictureButton(QStringLiteral("btnBackups"), client, base.backups);
    btnCalendar = PictureButton(QStringLiteral("btnCalendar"), client, base.calendar);
    calendarMenu = new QMenu(this);
    calendarMenu->setObjectName(QStringLiteral("calendarMenu"));
    connect(calendarMenu->addAction(QStringLiteral("Eksportuj do kalendarza\u2026")), &QAction::triggered, this,
            Guarded(&TTaskMgr::ExportToCalendarClick));
    connect(calendarMenu->addAction(QStringLiteral("Importuj z kalendarza\u2026")), &QAction::triggered, this,
            Guarded(&TTaskMgr::ImportFromCalendarClick));
    lvList = new QTreeView(client);
    Label1 = NewLabel(client, {23, 263}, QStringLiteral("Notatki:"), ArialFont(11));
    Label2 = NewLabel(client, {256, 262}, QStringLiteral("Inne zadania:"), ArialFont(11));
    Label3 = NewLabel(client, {488, 262}, QStringLiteral("Zarządzanie zadaniami:"), ArialFont(11));
    btnTxtNote = PictureButton(QStringLiteral("btnTxtNote"), client, {29, 297, 198, 38});
    btnAlarmNote = PictureButton(QStringLiteral("btnAlarmNote"), client, {29, 339, 198, 38});
    btnCheckListNote = PictureButton(QStringLiteral("btnCheckListNote"), client, {29, 381, 198, 38});
    btnRemind = PictureButton(QStringLiteral("btnRemind"), client, {261, 314, 198, 38});
    btnSysAct = PictureButton(QStringLiteral("btnSysAct"), client, {261, 356, 198, 38});
    btnEdit = PictureButton(QStringLiteral("btnEdit"), client, {494, 297, 198, 38});
    btnDel = PictureButton(QStringLiteral("btnDel"), client, {494, 339, 198, 38});
    btnExecute = PictureButton(QStringLiteral("btnExecute"), client, {494, 381, 198, 38});
    btnBin = PictureButton(QStringLiteral("btnBin"), client, {627, 261, 66, 20});
    autor = PictureButton(QStringLiteral("autor"), client, {18, 442, 217, 23});
    www = PictureButton(QStringLiteral("www"), client, {402, 442, 301, 21});
    autor->setCursor(Qt::PointingHandCursor);
    www->setCursor(Qt::PointingHandCursor);
    // These act on a selection, so they start off. The lvListSelectItem call at the end of this
    // method sets them from the list's state.
    for (QWidget* button : {btnEdit, btnDel, btnExecute})
        button->setEnabled(false);
    btnQuit = new QPushButton(QStringLiteral("Zamknij program"), client);
    btnQuit->setObjectName(QStringLiteral("btnQuit"));
    btnQuit->setGeometry(585, 1, 108, 16);
    btnQuit->setFont(ArialFont(11));
    btnQuit->setFlat(true);
    btnQuit->setCursor(Qt::PointingHandCursor);
    btnQuit->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; text-decoration: underline; }"
                                          "QPushButton:hover { color: %1; }")
                               .arg(Theme::AccentLight.name()));
    // notificationArea_ may already have been changed by NotificationAreaChanged before the parts
    // existed, because that slot skips btnQuit while it is null. The setting is applied here
    // instead.
    btnQuit->setVisible(!notificationArea_);
    grip_ = new QSizeGrip(client);
    grip_->setFixedSize(gripSize, gripSize);
    grip_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Tab goes from the list through the buttons in the order they are read, and a button shows when it has
    // the focus; a click leaves the focus where it was.
    setTabOrder(edtSearch, lvList);
    QWidget* previous = lvList;
    for (TImgButton* button : {btnTxtNote, btnAlarmNote, btnCheckListNote, btnRemind, btnSysAct, btnEdit, btnDel,
                               btnExecute, btnBin, btnCalendar, btnBackups, autor, www, btnClose}) {
        setTabOrder(previous, button);
        previous = button;
    }
    // Each part's current position is recorded as its place in the painted picture. This must come
    // after all the group parts are positioned and before the first LayOutParts, or a shift would
    // be added to an already shifted place.
    const std::pair<TPanelGroup, QList<QWidget*>> groups[]
        = {{TPanelGroup::Notes, {Label1, btnTxtNote, btnAlarmNote, btnCheckListNote}},
           {TPanelGroup::OtherTasks, {Label2, btnRemind, btnSysAct}},
           {TPanelGroup::Managing, {Label3, btnEdit, btnDel, btnExecute, btnBin}},
           {TPanelGroup::AuthorLink, {autor}},
           {TPanelGroup::HomePageLink, {www}}};
    for (const auto& [group, parts] : groups) {
        for (QWidget* part : parts)
            bottomPlaces_.insert(part, {part->pos(), group});
    }
    // The smallest size is set before the first layout, so LayOutParts never lays out a client
    // below TaskMgrSmallestClient.
    MakeResizable(TaskMgrSmallestClient);
    LayOutParts();

    connect(btnClose, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnCloseClick));
    connect(btnTxtNote, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnTxtNoteClick));
    connect(btnAlarmNote, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnAlarmNoteClick));
    connect(btnCheckListNote, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnCheckListNoteClick));
    connect(btnRemind, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnRemindClick));
    connect(btnSysAct, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnSysActClick));
    connect(btnEdit, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnEditClick));
    connect(btnDel, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnDelClick));
    connect(btnExecute, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnExecuteClick));
    connect(btnBin, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnBinClick));
    connect(btnBackups, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnBackupsClick));
    connect(btnCalendar, &TImgButton::clicked, this, Guarded(&TTaskMgr::btnCalendarClick));
    connect(autor, &TImgButton::clicked, this, Guarded(&TTaskMgr::autorClick));
    connect(www, &TImgButton::clicked, this, Guarded(&TTaskMgr::pbURLClick));
    connect(btnQuit, &QPushButton::clicked, this, Guarded(&TTaskMgr::CloseProgram));
    SetUpList();
    // The list is made with its rows already there: laid out now, not after the window's first paint.
    lvList->doItemsLayout();
    // Sets the three selection buttons now, since no selection signal has fired yet.
    lvListSelectItem();
}

void TTaskMgr::resizeEvent(QResizeEvent* event)
{
    TFramedWindow::resizeEvent(event);
    // A resize can arrive before MakeParts; a null lvList means the parts are not made yet.
    if (lvList)
        LayOutParts();
}

void TTaskMgr::LayOutParts()
{
    // The list takes the height the window has beyond the groups of buttons, which keep their size.
    const QSize client = Client()->size();
    const TTaskMgrLayout layout = TaskMgrLayout(client);
    // Each part moves from its recorded place by its group's shift. At the base client of 715 by
    // 491, every group is shifted by (0, 26), the search row, so btnTxtNote recorded at (29, 297)
    // lands at (29, 323).
    for (auto place = bottomPlaces_.cbegin(); place != bottomPlaces_.cend(); ++place)
        place.key()->move(place.value().place + layout.Shift(place.value().group));
    edtSearch->setGeometry(layout.search);
    btnBackups->setGeometry(layout.backups);
    btnCalendar->setGeometry(layout.calendar);
    lvList->setGeometry(0, layout.listTop, client.width(), layout.listBottom - layout.listTop);
    // The close and quit buttons keep their distance from the right edge. In a client 100 pixels
    // wider than the base, the close button moves from x 699 to 799.
    const int grownWidth = client.width() - TaskMgrBaseClient.width();
    btnClose->move(699 + grownWidth, 1);
    btnQuit->move(585 + grownWidth, 1);
    grip_->move(client.width() - gripSize, client.height() - gripSize);
    // Raised so that no sibling covers the grip in its corner.
    grip_->raise();
    Background->setGeometry(Client()->rect());
    // The picture is rebuilt from the painted one at every layout, so it always matches the
    // shifted cards.
    Background->setPixmap(TaskMgrBackground(client, layout));
}

int TTaskMgr::TypeColumnWidth() const
{
    // As wide as the longest type tag; "Informacje" takes the width the window gains.
    int width = 0;
    // Each tag's pixel width in the list's current font plus cellPadding; the widest one wins. A
    // 60-pixel tag gives 72.
    for (const QString& tag : TaskKinds().keys())
        width = std::max(width, QFontMetrics(lvList->font()).horizontalAdvance(tag) + cellPadding);
    return width;
}

void TTaskMgr::SetUpList()
{
    sortedList_->setSourceModel(&tasks_);
    sortedList_->setSortRole(TTaskList::SortRole);
    lvList->setModel(sortedList_);
    const int typeWidth = TypeColumnWidth();
    // The type column and the information column start with 480 pixels between them.
    StyleTaskList(lvList, {typeWidth, 480 - typeWidth, 100, 110});
    connect(&TextSizes(), &TTextSizes::Changed, this,
            [this] { lvList->header()->resizeSection(TTaskList::TypeColumn, TypeColumnWidth()); });
    QHeaderView* header = lvList->header();
    header->setSectionResizeMode(TTaskList::InfoColumn, QHeaderView::Stretch);
    // Rows stay in stored order until a heading is clicked; a second click turns the order round.
    header->setSectionsClickable(true);
    // Section -1 means no column is sorted. Since this comes before setSortingEnabled, enabling
    // sorting leaves the proxy in the source model's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    lvList->setSortingEnabled(true);
    // Lets eventFilter turn Delete and Enter on the list into the delete and edit actions.
    lvList->installEventFilter(this);

    connect(lvList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTaskMgr::lvListSelectItem);
    // Rows that a search hides, and the rows of tasks loaded anew from a restored copy, leave the selection
    // without a word of the selection model.
    connect(sortedList_, &QAbstractItemModel::layoutChanged, this, &TTaskMgr::lvListSelectItem);
    connect(sortedList_, &QAbstractItemModel::modelReset, this, &TTaskMgr::lvListSelectItem);
    // A task's Finished or Fired flag can change while the selection stays the same, so the
    // buttons are re-evaluated on every change to the tasks.
    connect(&tasks_, &TTaskList::TasksChanged, this, &TTaskMgr::lvListSelectItem);
    connect(lvList, &QTreeView::doubleClicked, this, Guarded(&TTaskMgr::lvListDblClick));
}

void TTaskMgr::TrayShowTaskManager()
{
    // True only when this call brings a hidden window up; if it was already visible, a later
    // TrayClickWithdrawn leaves it shown.
    shownByTray_ = !isVisible();
    ShowTaskManager();
}

void TTaskMgr::TrayClickWithdrawn()
{
    // Hides only what the first click showed, and clears the flag so that a further withdrawal
    // does nothing.
    if (shownByTray_)
        hide();
    shownByTray_ = false;
}

void TTaskMgr::ShowTaskManager()
{
    // Clearing the minimised bit restores a minimised window before show. raise and activateWindow
    // then bring it to the front.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TTaskMgr::CloseProgram()
{
    // Not quit(): that would close every window first, and a note window that is closed counts as a note
    // the user has thrown away. The windows go with their tasks when the program is destroyed.
    QCoreApplication::exit(0);
}

void TTaskMgr::NotificationAreaChanged(bool present)
{
    // Stored even before the parts exist; MakeParts reads it when it creates btnQuit.
    notificationArea_ = present;
    if (btnQuit)
        btnQuit->setVisible(!present);
    // Back in the notification area, a minimised window goes where the tray icon finds it.
    if (present && isMinimized())
        hide();
}

void TTaskMgr::btnCloseClick()
{
    close();
}

// With a notification area the close is accepted and the window goes away, to be brought back by
// the tray. Without one, the close is refused and the window is minimised so that its taskbar
// entry stays.
void TTaskMgr::closeEvent(QCloseEvent* event)
{
    if (notificationArea_) {
        event->accept();
        return;
    }
    event->ignore();
    showMinimized();
}

void TTaskMgr::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu opens at the focused part, as a context menu does.
    QWidget* focused = focusWidget() ? focusWidget() : this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : focused->mapToGlobal(focused->rect().center());
    // The tray owns the menu; this window only reports where it should open.
    emit MenuRequested(at);
}

void TTaskMgr::keyPressEvent(QKeyEvent* event)
{
    // Only Shift+F10 with no other modifier counts. The event is made with the Keyboard reason, so
    // contextMenuEvent opens the menu at the focused part, not at the cursor position passed in.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menu);
        return;
    }
    TFramedWindow::keyPressEvent(event);
}

void TTaskMgr::btnTxtNoteClick()
{
    TAddTextNote editor;
    // Whatever AddNew returns is stored under the text note's type tag; the two note buttons below
    // follow the same pattern with their own editors and tags.
    tasks_.AddTask(TTextNote::TypeTag, editor.AddNew(NotePlaces(tasks_)));
}

void TTaskMgr::btnAlarmNoteClick()
{
    TAddDateNote editor;
    tasks_.AddTask(TDateNote::TypeTag, editor.AddNew(NotePlaces(tasks_)));
}

void TTaskMgr::btnCheckListNoteClick()
{
    TAddCheckNote editor;
    tasks_.AddTask(TCheckNote::TypeTag, editor.AddNew(NotePlaces(tasks_)));
}

void TTaskMgr::btnRemindClick()
{
    TAddRemind editor;
    // Reminders and system actions are made by their own editors, with no note places passed in.
    tasks_.AddTask(TRemindDlg::TypeTag, editor.NewReminder());
}

void TTaskMgr::btnSysActClick()
{
    TAddSysAction editor;
    tasks_.AddTask(TSysAction::TypeTag, editor.NewAction());
}

QList<TTask*> TTaskMgr::SelectedTasks() const
{
    // View rows are mapped through the proxy to source rows and then sorted, so tasks come back in
    // stored order whatever the filter or sort shows. Selected view rows mapping to source rows 5
    // and 2 give task 2, then task 5.
    QList<int> rows;
    for (const QModelIndex& row : lvList->selectionModel()->selectedRows())
        rows.append(sortedList_->mapToSource(row).row());
    std::sort(rows.begin(), rows.end());
    QList<TTask*> tasks;
    for (int row : std::as_const(rows))
        tasks.append(tasks_.Task(row));
    return tasks;
}

void TTaskMgr::lvListSelectItem()
{
    const QList<TTask*> selected = SelectedTasks();
    // Edit needs exactly one task that is not Finished, execute exactly one that is not Fired, and
    // delete any selection at all.
    const bool one = selected.size() == 1;
    btnEdit->setEnabled(one && !selected.first()->Finished);
    btnDel->setEnabled(!selected.isEmpty());
    btnExecute->setEnabled(one && !selected.first()->Fired);
}

void TTaskMgr::btnEditClick()
{
    const QList<TTask*> selected = SelectedTasks();
    // Does nothing unless exactly one row is selected.
    if (selected.size() != 1)
        return;
    if (selected.first()->Finished) {
        ShowMessage(QStringLiteral("Zadanie oczekuje na usunięcie, ponieważ zostało wykonane."),
                    QStringLiteral("Stickora"), TMsgIcon::Information);
        return;
    }
    tasks_.UpdateTask(selected.first(), true);
}

void TTaskMgr::btnDelClick()
{
    const QList<TTask*> selected = SelectedTasks();
    // Only unfinished tasks count, since those go to the bin. With N of them and N above
    // MaxBinEntries, the user is asked first, and the earliest N minus MaxBinEntries cannot be
    // restored.
    const auto thrownAway
        = std::count_if(selected.cbegin(), selected.cend(), [](const TTask* task) { return !task->Finished; });
    if (thrownAway > MaxBinEntries
        && !AskQuestion(QStringLiteral("Kosz przechowuje najwyżej %1 ostatnio usuniętych zadań. Usunąć zaznaczone "
                                       "zadania (%2)? Najwcześniej usuniętych %3 z nich nie będzie można przywrócić.")
                            .arg(MaxBinEntries)
                            .arg(thrownAway)
                            .arg(thrownAway - MaxBinEntries),
                        QStringLiteral("Stickora")))
        return;
    // Turns repaints back on however the loop ends, including when RemoveTask throws into
    // RunHandler; otherwise the list would stay frozen.
    struct TRepaintGuard
    {
        QWidget* list;
        ~TRepaintGuard() { list->setUpdatesEnabled(true); }
    } guard {lvList};
    lvList->setUpdatesEnabled(false);
    for (TTask* task : selected) {
        // Looked up by pointer each time, because every removal shifts the indexes of the tasks
        // after it. A task no longer in the list is skipped.
        const int index = tasks_.IndexOfTask(task);
        if (index < 0)
            continue;
        // A task that is done and waits for the collector is no task the user throws away.
        if (!task->Finished)
            task->Discarded = true;
        tasks_.RemoveTask(index);
    }
}

void TTaskMgr::btnExecuteClick()
{
    // Turned off at once. It comes back only when lvListSelectItem next runs and finds the task's
    // Fired flag still clear.
    btnExecute->setEnabled(false);
    const QList<TTask*> selected = SelectedTasks();
    if (selected.size() == 1)
        selected.first()->ExecuteNow();
}

void TTaskMgr::btnBinClick()
{
    BinWindow(tasks_)->ShowInFront();
}

void TTaskMgr::btnBackupsClick()
{
    BackupsWindow(tasks_)->ShowInFront();
}

void TTaskMgr::btnCalendarClick()
{
    // The menu opens at the button's bottom-left corner.
    calendarMenu->popup(btnCalendar->mapToGlobal(QPoint(0, btnCalendar->height())));
}

void TTaskMgr::ExportToCalendarClick()
{
    ExportToCalendar(this, tasks_);
}

void TTaskMgr::ImportFromCalendarClick()
{
    ImportFromCalendar(this, tasks_);
}

void TTaskMgr::lvListDblClick()
{
    // A double-click edits under the same rule as the edit button.
    if (btnEdit->isEnabled())
        btnEditClick();
}

bool TTaskMgr::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the list are handled here; everything else goes to the base class.
    if (watched != lvList || event->type() != QEvent::KeyPress)
        return TFramedWindow::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Delete:
        if (btnDel->isEnabled())
            RunHandler([this] { btnDelClick(); });
        // Delete and Enter are consumed even while their button is off, so the view never handles
        // these keys itself.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (btnEdit->isEnabled())
            RunHandler([this] { btnEditClick(); });
        return true;
    default:
        return TFramedWindow::eventFilter(watched, event);
    }
}

void TTaskMgr::autorClick()
{
    OpenLink(AuthorMailUrl());
}

void TTaskMgr::pbURLClick()
{
    OpenLink(HomePage());
}
