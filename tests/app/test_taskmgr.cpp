/*
 * Tests the task manager window over a TTaskList. It covers the buttons that follow the selection,
 * deletion into the bin, editing and executing, the search and the sorting, the tab order, the
 * layout at many sizes, closing with or without a notification area, and program start-up. Most
 * tests build a TTaskMgrOverStore, whose store is open in a temporary data folder, and add
 * TTestTask rows. They then create the controls or show the window and act through QTest clicks
 * and keys. Results are read from the view's model, the list's tasks and the files of the data
 * folder, with messages and shell calls caught by recorders while they exist.
 */
#include "../core/StoreFixtureU.h"
#include "../core/TestKindU.h"
#include "app/BinWindowU.h"
#include "app/ProgramU.h"
#include "app/SettingsU.h"
#include "app/TaskMgrLayoutU.h"
#include "app/TaskMgrU.h"
#include "base/ErrorU.h"
#include "system/SingleInstanceU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingShellU.h"
#include "system/testing/TestClockU.h"
#include "tasks/BinU.h"
#include "tasks/TaskListU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/SearchFieldU.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
// Builds one selection of whole rows, from the first column to the last, and replaces the old
// selection with it. An empty list simply clears the selection.
void Select(TTaskMgr& mgr, const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(mgr.lvList->model()->index(row, 0),
                         mgr.lvList->model()->index(row, TTaskList::ColumnCount - 1));
    mgr.lvList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Clicks the centre of the row's column 1 in the viewport, so the click goes through the view's
// own mouse handling. Ctrl adds the row to the selection instead of replacing it. This needs a
// laid-out view, because visualRect is empty before the first show.
void ClickRow(TTaskMgr& mgr, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QRect place = mgr.lvList->visualRect(mgr.lvList->model()->index(row, 1));
    QTest::mouseClick(mgr.lvList->viewport(), Qt::LeftButton, modifiers, place.center());
}

// What list.dat names, as the texts of the tasks in those files.
QStringList StoredOrder()
{
    QStringList lines
        = QString::fromUtf8(TStoreFixture::Read(QStringLiteral("list.dat"))).split(QStringLiteral("\r\n"));
    QStringList texts;
    for (const QString& name : lines.mid(1, lines.value(0).toInt()))
        texts.append(QString::fromUtf8(TStoreFixture::Read(name)).split(QStringLiteral("\r\n")).value(3));
    return texts;
}

// The rows the window shows, by their "Informacje".
QStringList ShownInfos(const TTaskMgr& mgr)
{
    // Reads through the view's model, so only the rows the search lets through are listed, in the
    // order the view shows them.
    QStringList shown;
    for (int row = 0; row < mgr.lvList->model()->rowCount(); ++row)
        shown.append(mgr.lvList->model()->index(row, TTaskList::InfoColumn).data().toString());
    return shown;
}

// A kind whose description says less than its file holds, as a checklist's heading says nothing of its items.
class TTerseTask final : public TTask
{
public:
    TTerseTask(QString description, QString hidden)
        : TTask({}, {}, false), description_(std::move(description)), hidden_(std::move(hidden))
    {
    }
    QString GetDescription() const override { return description_; }
    // The hidden text is stored after the description, so a search can find "żółwia" in a row that
    // shows only "Przed wyjazdem".
    QString GetFileText() const override { return testTag + "\r\n\r\n\r\n" + description_ + "\r\n" + hidden_; }
    void Edit() override { }

private:
    QString description_;
    QString hidden_;
};

// Contrast of two colours as the accessibility guidelines count it: 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b)
{
    // Each channel is turned from its gamma-encoded 0–1 value into linear light before being
    // weighted into a luminance. The ratio then adds 0.05 to both luminances, so white on black
    // gives (1 + 0.05) / (0 + 0.05) = 21, and any colour on itself gives 1.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Notes whether the task manager stood visible behind each message.
class TMessagesOverWindow final : public TMessages
{
public:
    // Installs itself as the message sink on construction and removes itself on destruction.
    TMessagesOverWindow() { SetMessages(this); }
    ~TMessagesOverWindow() override { SetMessages(nullptr); }
    void Show(const QString& text, const QString& caption, TMsgIcon icon) override
    {
        shown.append({text, caption, icon});
        // TaskMgr is the program-wide window pointer; while it is null, false is recorded.
        windowVisible.append(TaskMgr && TaskMgr->isVisible());
    }
    QList<TShownMessage> shown;
    QList<bool> windowVisible;
};

// The list that the program hands to its task manager.
class TListOfTheWindow
{
public:
    TTestTask* Add(const QString& text, bool fired = false)
    {
        // Every task gets the same date and time, 20.12.2026 at 10:00; only the text and the fired
        // flag differ.
        auto task = std::make_unique<TTestTask>(QStringLiteral("20.12.2026"), QStringLiteral("10:00"), text, fired);
        TTestTask* added = task.get();
        // The list takes ownership. The returned pointer stays valid only while the task is in the
        // list, because deleting through the window destroys it.
        list.AddTask(testTag, std::move(task));
        return added;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (int row = 0; row < list.Count(); ++row)
            texts.append(static_cast<TTestTask*>(list.Task(row))->Text);
        return texts;
    }

    TTaskList list;
};

// A task manager over a list whose store is open in a temporary data folder, as most cases here need it.
struct TTaskMgrOverStore
{
    // Members are built in declaration order, so the data folder exists before the list, and the
    // manager is made last. The store opens in the constructor body, after the manager exists but
    // before any test adds a task.
    TTaskMgrOverStore() { owned.list.OpenStore(TestKinds()); }

    TStoreFixture data;
    TListOfTheWindow owned;
    // Declared after owned, so the manager is destroyed before the list it refers to.
    TTaskMgr mgr {owned.list};
};

// A data folder of the program's own choosing, as STICKORA_HOME names it.
class THome
{
public:
    THome()
    {
        // Both variables point at the temporary folders. The runtime folder also holds the link in
        // secondCopyEndsWithoutTouchingAnything.
        qputenv("STICKORA_HOME", home.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    ~THome()
    {
        qunsetenv("STICKORA_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // The folder that the first start must create under the chosen home.
    QString DataFolder() const { return home.path() + QStringLiteral("/Dane"); }

    QTemporaryDir home;
    QTemporaryDir runtime;
};
}

class TestTaskMgr : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowTheSelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("del");
        QTest::addColumn<bool>("execute");
        // Rows are 0 "a", 1 "b", 2 finished and 3 fired. Editing needs exactly one row that is not
        // finished, executing needs exactly one row that is neither finished nor fired, and delete
        // needs any selection.
        QTest::newRow("nothing") << QList<int> {} << false << false << false;
        QTest::newRow("one") << QList<int> {0} << true << true << true;
        QTest::newRow("two") << QList<int> {0, 1} << false << true << false;
        QTest::newRow("finished") << QList<int> {2} << false << true << true;
        QTest::newRow("fired") << QList<int> {3} << true << true << false;
    }
    void buttonsFollowTheSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, edit);
        QFETCH(bool, del);
        QFETCH(bool, execute);
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        owned.Add("b");
        owned.Add("finished")->Finished = true;
        owned.Add("fired", true);
        mgr.CreateControls();
        // A row is selected first, so each case is a change from an earlier selection; "nothing"
        // therefore tests clearing a selection, not never having one.
        Select(mgr, {1});
        Select(mgr, rows);
        QCOMPARE(mgr.btnEdit->isEnabled(), edit);
        QCOMPARE(mgr.btnDel->isEnabled(), del);
        QCOMPARE(mgr.btnExecute->isEnabled(), execute);
    }

    void windowMadeAtFirstShowListsTheTasksLoadedBefore()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        owned.Add("b");
        // The controls are made on the first show, not in the constructor.
        QVERIFY(!mgr.lvList);
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        QCOMPARE(mgr.lvList->model()->rowCount(), 2);
        // The second row is laid out, so tasks added before the show are really in the view.
        QVERIFY(mgr.lvList->visualRect(mgr.lvList->model()->index(1, 1)).isValid());
        QVERIFY(!mgr.btnEdit->isEnabled());
        ClickRow(mgr, 1);
        QVERIFY(mgr.btnEdit->isEnabled());
    }

    void deleteRemovesEverySelectedRowAndItsFile()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        for (const char* text : {"a", "b", "c", "d", "e"})
            owned.Add(text);
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        ClickRow(mgr, 1);
        // With Ctrl, row 3 joins row 1 and both are deleted together.
        ClickRow(mgr, 3, Qt::ControlModifier);
        QVERIFY(mgr.btnDel->isEnabled());
        QTest::mouseClick(mgr.btnDel, Qt::LeftButton);
        QCOMPARE(owned.Texts(), (QStringList {"a", "c", "e"}));
        QCOMPARE(StoredOrder(), (QStringList {"a", "c", "e"}));
        QCOMPARE(data.TaskFiles().size(), 3);
        // alive counts live TTestTask objects: five were made and two deleted, so the deleted ones
        // were destroyed.
        QCOMPARE(TTestTask::alive, 3);
        // After the delete nothing is selected, so the button turns off.
        QVERIFY(!mgr.btnDel->isEnabled());

        // The Delete key does what the button does, and nothing while the button is disabled.
        QTest::keyClick(mgr.lvList, Qt::Key_Delete);
        QCOMPARE(owned.Texts(), (QStringList {"a", "c", "e"}));
        ClickRow(mgr, 0);
        QTest::keyClick(mgr.lvList, Qt::Key_Delete);
        QCOMPARE(owned.Texts(), (QStringList {"c", "e"}));
        QCOMPARE(StoredOrder(), (QStringList {"c", "e"}));
        // Every deleted task waits in the bin, but one that was done already does not.
        QCOMPARE(QDir(BinDir()).entryList(QDir::Files).size(), 3);
        // Marked finished after the earlier deletions, so deleting it leaves the bin at three.
        owned.list.Task(0)->Finished = true;
        ClickRow(mgr, 0);
        QTest::mouseClick(mgr.btnDel, Qt::LeftButton);
        QCOMPARE(owned.Texts(), (QStringList {"e"}));
        QCOMPARE(QDir(BinDir()).entryList(QDir::Files).size(), 3);
    }

    // Deleting more tasks than the bin keeps asks first: "no" keeps them all, "yes" deletes them and the bin
    // keeps the newest it can. Up to the bin's size nothing is asked.
    void deletingMoreThanTheBinKeepsAsksFirst()
    {
        TRecordingMessages messages;
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        // Deleting two leaves MaxBinEntries + 1 rows. Selecting them all then exceeds what the bin
        // keeps by one, and the question must name that count.
        const int count = MaxBinEntries + 3;
        for (int n = 0; n < count; ++n)
            owned.Add(QString::number(n));
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));

        Select(mgr, {0, 1});
        QTest::keyClick(mgr.lvList, Qt::Key_Delete);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(owned.list.Count(), count - 2);

        mgr.lvList->selectAll();
        QTest::mouseClick(mgr.btnDel, Qt::LeftButton);
        // The recorder answers no until answer is set, so every row stays.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Question);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("(%1)").arg(MaxBinEntries + 1)));
        QCOMPARE(owned.list.Count(), MaxBinEntries + 1);

        // MaxBinEntries + 2 rows are now selected. After "yes" the message must name the 2
        // earliest deleted, every file goes, and the bin stays at exactly MaxBinEntries.
        owned.Add(QStringLiteral("ostatnie"));
        mgr.lvList->selectAll();
        messages.answer = true;
        QTest::mouseClick(mgr.btnDel, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(messages.shown[1].text.contains(QStringLiteral("Najwcześniej usuniętych 2 ")));
        QCOMPARE(owned.list.Count(), 0);
        QCOMPARE(data.TaskFiles().size(), 0);
        QCOMPARE(QDir(BinDir()).entryList(QDir::Files).size(), MaxBinEntries);
    }

    void binButtonOpensTheBin()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        mgr.ShowTaskManager();
        ClickRow(mgr, 0);
        QTest::mouseClick(mgr.btnDel, Qt::LeftButton);
        QTest::mouseClick(mgr.btnBin, Qt::LeftButton);
        // Returns the bin window that the button opened; the test owns it and deletes it.
        TfrmBin* bin = BinWindow(owned.list);
        QVERIFY(bin->isVisible());
        QCOMPARE(bin->lvBin->model()->rowCount(), 1);
        delete bin;
    }

    // "Kalendarz…" offers the export and the import; with neither a reminder nor a date note there is nothing
    // to export, and the user is told so before any file is asked for.
    void calendarButtonOffersExportAndImport()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        QTest::mouseClick(mgr.btnCalendar, Qt::LeftButton);
        // The menu pops up after the click has been handled, so its visibility is waited for.
        QTRY_VERIFY(mgr.calendarMenu->isVisible());
        const QList<QAction*> items = mgr.calendarMenu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QStringLiteral("Eksportuj do kalendarza…"));
        QCOMPARE(items[1]->text(), QStringLiteral("Importuj z kalendarza…"));
        mgr.calendarMenu->hide();
        // Made after the menu was handled, so it records only what the export says.
        TRecordingMessages messages;
        items[0]->trigger();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("Nie ma przypomnień ani notatek z terminem do wyeksportowania."));
    }

    void executeButtonRunsTheTaskOnceAndDisablesItself()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        TTestTask* first = owned.Add("a");
        owned.Add("b");
        mgr.CreateControls();
        Select(mgr, {0});
        QTest::mouseClick(mgr.btnExecute, Qt::LeftButton);
        QCOMPARE(first->executions, 1);
        // The same task's button stays off even after selecting another row and coming back, so
        // the state comes from the task, not from the click.
        QVERIFY(!mgr.btnExecute->isEnabled());
        QTest::mouseClick(mgr.btnExecute, Qt::LeftButton);
        QCOMPARE(first->executions, 1);

        Select(mgr, {1});
        QVERIFY(mgr.btnExecute->isEnabled());
        Select(mgr, {0});
        QVERIFY(!mgr.btnExecute->isEnabled());
    }

    void editUpdatesTheTaskButRefusesAFinishedOne()
    {
        TRecordingMessages messages;
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        TTestTask* task = owned.Add("stary");
        task->onEdit = [](TTestTask& edited) { edited.Text = QStringLiteral("nowy\r\nopis"); };
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));

        const QRect place = mgr.lvList->visualRect(mgr.lvList->model()->index(0, 1));
        QTest::mouseClick(mgr.lvList->viewport(), Qt::LeftButton, {}, place.center());
        // The single click selects the row first; the double-click then edits it exactly once.
        QTest::mouseDClick(mgr.lvList->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(task->edits, 1);
        // The row shows the text with its CRLF turned into a space ("nowy\r\nopis" becomes "nowy
        // opis"), while the file keeps the line break and ends with CRLF.
        QCOMPARE(owned.list.data(owned.list.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("nowy opis"));
        QVERIFY(data.Read(data.TaskFiles().first()).endsWith("nowy\r\nopis\r\n"));

        // Finished after its row was selected: the button is still enabled, the click is refused.
        task->Finished = true;
        QTest::mouseClick(mgr.btnEdit, Qt::LeftButton);
        QCOMPARE(task->edits, 1);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Zadanie oczekuje na usunięcie, ponieważ zostało wykonane."));
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Information);
    }

    void errorsOfATaskStayInsideTheHandlerThatRanIt_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::newRow("execute button") << "execute";
        QTest::newRow("edit button") << "edit";
        QTest::newRow("double-click on the row") << "double-click";
        QTest::newRow("watcher") << "watcher";
    }
    void errorsOfATaskStayInsideTheHandlerThatRanIt()
    {
        QFETCH(QString, handler);
        TRecordingMessages messages;
        // The clock stands 30 seconds past the task's 20.12.2026 10:00, so the task is due when
        // the watcher runs.
        TTestClock clock(QDateTime(QDate(2026, 12, 20), QTime(10, 0, 30)));
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        TTestTask* task = owned.Add("a");
        // The thrown text has no full stop; the message shown must end with one.
        auto fail = [](TTestTask&) { throw EError(QStringLiteral("Nie można uruchomić programu")); };
        task->onExecute = fail;
        task->onEdit = fail;
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        ClickRow(mgr, 0);

        // An exception that left a handler would pass through Qt's event dispatch into the test.
        if (handler == "execute") {
            QTest::mouseClick(mgr.btnExecute, Qt::LeftButton);
        } else if (handler == "edit") {
            QTest::mouseClick(mgr.btnEdit, Qt::LeftButton);
        } else if (handler == "double-click") {
            const QRect place = mgr.lvList->visualRect(mgr.lvList->model()->index(0, 1));
            QTest::mouseDClick(mgr.lvList->viewport(), Qt::LeftButton, {}, place.center());
        } else {
            // A zero interval makes the watcher fire on the next pass of the loop, and QTRY waits
            // for the execution.
            owned.list.tWatcher.start(0);
            QTRY_COMPARE(task->executions, 1);
        }
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Nie można uruchomić programu."));
        // Errors carry "Stickora 2.0" as their caption, unlike the plain "Stickora" of the
        // information message above.
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora 2.0"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Error);
        // The task is no longer busy and stays in the list after the failure.
        QVERIFY(!task->Busy);
        QCOMPARE(owned.list.Count(), 1);
    }

    void collectedRowLeavesTheButtonsInStep()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        TTestTask* closed = owned.Add("closed");
        mgr.CreateControls();
        Select(mgr, {1});
        QVERIFY(mgr.btnDel->isEnabled());
        closed->Finished = true;
        // The finished task is removed, possibly later; once the selected row has gone, every
        // button must be off.
        owned.list.CollectFinished();
        QTRY_COMPARE(owned.list.Count(), 1);
        QVERIFY(!mgr.btnEdit->isEnabled());
        QVERIFY(!mgr.btnDel->isEnabled());
        QVERIFY(!mgr.btnExecute->isEnabled());
    }

    void linksOpenTheAuthorsAddressAndTheHomePage()
    {
        // No store is opened: the links do not need one.
        TListOfTheWindow owned;
        TTaskMgr mgr(owned.list);
        mgr.CreateControls();
        TRecordingShell shell;
        QTest::mouseClick(mgr.autor, Qt::LeftButton);
        QTest::mouseClick(mgr.www, Qt::LeftButton);
        // Each click opens one address, the mail address first and the home page second.
        QCOMPARE(shell.opened, (QList<QUrl> {QUrl("mailto:" + AuthorEmail()), HomePage()}));
        QCOMPARE(mgr.autor->cursor().shape(), Qt::PointingHandCursor);

        // A desktop that cannot open them: each click says so and shows the address.
        TRecordingMessages messages;
        shell.fails = true;
        QTest::mouseClick(mgr.autor, Qt::LeftButton);
        QTest::mouseClick(mgr.www, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 2);
        // "\r" separates the message's lines, so the address must be the last line.
        QVERIFY2(messages.shown[0].text.endsWith("\r" + AuthorEmail()), qPrintable(messages.shown[0].text));
        QVERIFY2(messages.shown[1].text.endsWith("\r" + HomePage().toString()), qPrintable(messages.shown[1].text));
    }

    void closingKeepsAWayBack_data()
    {
        QTest::addColumn<bool>("notificationArea");
        QTest::addColumn<bool>("byButton");

        QTest::newRow("tray, close button") << true << true;
        QTest::newRow("tray, window system") << true << false;
        QTest::newRow("no tray, close button") << false << true;
        QTest::newRow("no tray, window system") << false << false;
    }

    void closingKeepsAWayBack()
    {
        QFETCH(bool, notificationArea);
        QFETCH(bool, byButton);
        TListOfTheWindow owned;
        TTaskMgr mgr(owned.list);
        // Whether a notification area exists is told before the first show.
        mgr.NotificationAreaChanged(notificationArea);
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));

        if (byButton)
            QTest::mouseClick(mgr.btnClose, Qt::LeftButton);
        else
            mgr.close();

        // Without a tray icon the window is the only way back, so it stays on the taskbar.
        QCOMPARE(mgr.isVisible(), !notificationArea);
        QCOMPARE(mgr.isMinimized(), !notificationArea);
        // The quit button appears only when there is no notification area.
        QCOMPARE(mgr.btnQuit->isVisibleTo(&mgr), !notificationArea);
        // The global pointer still names the window, so closing hides or minimises it but never
        // destroys it.
        QCOMPARE(TaskMgr, &mgr);

        mgr.ShowTaskManager();
        QVERIFY(mgr.isVisible() && !mgr.isMinimized());
    }

    void aNotificationAreaThatComesLaterTakesTheWindowBack()
    {
        TListOfTheWindow owned;
        TTaskMgr mgr(owned.list);
        mgr.NotificationAreaChanged(false);
        mgr.ShowTaskManager();
        QTest::mouseClick(mgr.btnClose, Qt::LeftButton);
        QVERIFY(mgr.isMinimized());

        // Once a notification area appears, the minimised window hides and the quit button goes.
        mgr.NotificationAreaChanged(true);
        QVERIFY(!mgr.isVisible());
        QVERIFY(!mgr.btnQuit->isVisibleTo(&mgr));
    }

    void tooltipShowsTheRowTextAsTyped()
    {
        TRecordingMessages messages;
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        // Markup, an image pointing at /dev/zero, an entity and curly quotes. Read as rich text,
        // these would show something other than what was typed.
        const QString text = QStringLiteral("<b>x</b> <img src=\"/dev/zero\"> &amp; \u201Ecytat\u201D");
        owned.Add(text);
        mgr.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        const QRect cell = mgr.lvList->visualRect(mgr.lvList->model()->index(0, TTaskList::InfoColumn));
        // A tooltip request is sent straight to the viewport at the cell's centre, with its global
        // position as well.
        QHelpEvent hover(QEvent::ToolTip, cell.center(), mgr.lvList->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(mgr.lvList->viewport(), &hover);
        QLabel* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
                tip = static_cast<QLabel*>(widget);
        }
        QVERIFY(tip);
        // What the tooltip shows, read the way the tooltip reads its text.
        QString shown = tip->text();
        // If the tooltip holds escaped HTML, turning it back into plain text must give the typed
        // text; plain text is compared as it is.
        if (Qt::mightBeRichText(shown)) {
            QTextDocument document;
            document.setHtml(shown);
            shown = document.toPlainText();
        }
        QCOMPARE(shown, text);
        QToolTip::hideText();
    }

    void theQuitButtonEndsTheProgram()
    {
        TListOfTheWindow owned;
        TTaskMgr mgr(owned.list);
        mgr.NotificationAreaChanged(false);
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        // The click is queued so that it runs inside exec. The failsafe ends the loop with 1 after
        // 5 s, so a quit that never happens fails instead of hanging, and the quit itself must
        // give 0.
        QTimer::singleShot(0, &mgr, [&] { QTest::mouseClick(mgr.btnQuit, Qt::LeftButton); });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(mgr.btnQuit->text(), QStringLiteral("Zamknij program"));
    }

    void aHeadingClickSortsTheRowsWithDatesAsDatesAndEnterEditsTheSelectedOne()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        QHash<QString, TTestTask*> tasks;
        // Two tasks share 20.12.2026 with different times, so the date sort needs a tie rule and
        // the time sort differs from it.
        for (const auto& [date, time, text] : {std::tuple {"05.01.2027", "08:00", "styczeń"},
                                               {"20.12.2026", "10:00", "grudzień"},
                                               {"03.02.2026", "23:30", "luty"},
                                               {"20.12.2026", "09:15", "grudzień rano"}}) {
            auto task = std::make_unique<TTestTask>(QString::fromUtf8(date), QString::fromUtf8(time),
                                                    QString::fromUtf8(text));
            tasks.insert(task->Text, task.get());
            owned.list.AddTask(testTag, std::move(task));
        }
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        const auto shown = [&] {
            QStringList texts;
            for (int row = 0; row < mgr.lvList->model()->rowCount(); ++row)
                texts.append(mgr.lvList->model()->index(row, TTaskList::InfoColumn).data().toString());
            return texts;
        };
        const QStringList stored {"styczeń", "grudzień", "luty", "grudzień rano"};
        QCOMPARE(shown(), stored);
        QHeaderView* header = mgr.lvList->header();
        const auto clickHeading = [&](int column) {
            const QPoint place(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                               header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, place);
        };

        // As text "20.12.2026" would come after "05.01.2027".
        clickHeading(TTaskList::DateColumn);
        // Ascending: 03.02.2026, then both 20.12.2026 tasks in their stored order, then
        // 05.01.2027. The second click is descending, with the tie still in stored order.
        QCOMPARE(shown(), QStringList({"luty", "grudzień", "grudzień rano", "styczeń"}));
        clickHeading(TTaskList::DateColumn);
        QCOMPARE(shown(), QStringList({"styczeń", "grudzień", "grudzień rano", "luty"}));
        clickHeading(TTaskList::TimeColumn);
        // Ascending by time: 08:00, 09:15, 10:00, 23:30.
        QCOMPARE(shown(), QStringList({"styczeń", "grudzień rano", "grudzień", "luty"}));
        // Only the view is sorted: the stored order stays.
        QCOMPARE(StoredOrder(), stored);

        // Enter edits the task of the selected row, wherever the sorting put it.
        ClickRow(mgr, 1);
        QTest::keyClick(mgr.lvList, Qt::Key_Return);
        QCOMPARE(tasks.value("grudzień rano")->edits, 1);
        QCOMPARE(tasks.value("grudzień")->edits + tasks.value("styczeń")->edits + tasks.value("luty")->edits, 0);
        // Delete removes the selected row's task as well, not the one stored there.
        QTest::keyClick(mgr.lvList, Qt::Key_Delete);
        QCOMPARE(StoredOrder(), QStringList({"styczeń", "grudzień", "luty"}));
    }

    void tabGoesFromTheListThroughTheButtonsAndShowsWhereItIs()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add("a");
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        QVERIFY(QTest::qWaitForWindowActive(&mgr));
        mgr.lvList->setFocus();
        QTRY_VERIFY(mgr.lvList->hasFocus());
        // The edit, delete and execute buttons are disabled without a selection and are passed over.
        QList<QWidget*> reached;
        // Eleven steps from the list, with the disabled edit, delete and execute buttons never
        // reached.
        for (int step = 0; step < 11; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        QCOMPARE(reached,
                 QList<QWidget*>({mgr.btnTxtNote, mgr.btnAlarmNote, mgr.btnCheckListNote, mgr.btnRemind, mgr.btnSysAct,
                                  mgr.btnBin, mgr.btnCalendar, mgr.btnBackups, mgr.autor, mgr.www, mgr.btnClose}));
        // From the last button on to the search field above the list, and into the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mgr.edtSearch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mgr.lvList);
        // A ring around the focused button that the picture alone does not have.
        const QImage unfocused = mgr.btnRemind->grab().toImage();
        mgr.btnRemind->setFocus(Qt::TabFocusReason);
        QVERIFY(mgr.btnRemind->hasFocus());
        QVERIFY(mgr.btnRemind->grab().toImage() != unfocused);
        // A click leaves the focus where it was.
        mgr.lvList->setFocus();
        QTest::mouseClick(mgr.btnBin, Qt::LeftButton);
        // The focus stays in the list, not on the clicked button.
        QVERIFY(!mgr.btnBin->hasFocus());
    }

    // The search shows the tasks that hold every typed word in their kind, description or stored text, without
    // regard to case and Polish letters; the buttons, Delete and a double-click act on what is shown.
    void theSearchShowsTheTasksWithEveryWordAndTheCommandsActOnThem()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        // Five tasks, with "żółwia" in the hidden text of the last one. "zolw" must match
        // "Żółwia", "ŻÓŁW" and that hidden text regardless of case and Polish letters.
        owned.Add(QStringLiteral("Kupić chleb"));
        TTestTask* turtle = owned.Add(QStringLiteral("Nakarmić Żółwia"));
        owned.Add(QStringLiteral("Zadzwonić do mamy"));
        TTestTask* second = owned.Add(QStringLiteral("ŻÓŁW i kot"));
        owned.list.AddTask(
            testTag,
            std::make_unique<TTerseTask>(QStringLiteral("Przed wyjazdem"), QStringLiteral("bilety dla żółwia")));
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowActive(&mgr));

        mgr.lvList->setFocus();
        QTest::keyClick(mgr.lvList, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(mgr.edtSearch->hasFocus());
        QCOMPARE(mgr.edtSearch->placeholderText(), QStringLiteral("Szukaj…"));
        QTest::keyClicks(mgr.edtSearch, QStringLiteral("zolw"));
        QCOMPARE(ShownInfos(mgr),
                 QStringList({QStringLiteral("Nakarmić Żółwia"), QStringLiteral("ŻÓŁW i kot"),
                              QStringLiteral("Przed wyjazdem")}));
        // Extra spaces do not count, and every word must match, so only the row holding both words
        // stays.
        QTest::keyClicks(mgr.edtSearch, QStringLiteral("  KOT"));
        QCOMPARE(ShownInfos(mgr), QStringList({QStringLiteral("ŻÓŁW i kot")}));
        // The row still shows although its text lacks these words, because it is also searched by
        // its kind.
        QTest::keyClicks(mgr.edtSearch, QStringLiteral(" zadanie testowe"));
        QCOMPARE(ShownInfos(mgr), QStringList({QStringLiteral("ŻÓŁW i kot")}));

        // The one shown row is the one the commands reach.
        ClickRow(mgr, 0);
        QVERIFY(mgr.btnEdit->isEnabled());
        // Row 0 of the view is "ŻÓŁW i kot", stored fourth, and the double-click edits that task,
        // not the first stored one.
        QTest::mouseDClick(mgr.lvList->viewport(), Qt::LeftButton, {},
                           mgr.lvList->visualRect(mgr.lvList->model()->index(0, 1)).center());
        QCOMPARE(second->edits, 1);
        QCOMPARE(turtle->edits, 0);

        // Escape empties the field and every task shows again; a selected row that the next search hides
        // takes the buttons with it.
        mgr.edtSearch->setFocus();
        // In the search field, Escape empties the field instead of closing the window.
        QTest::keyClick(mgr.edtSearch, Qt::Key_Escape);
        QCOMPARE(mgr.edtSearch->text(), QString());
        QCOMPARE(mgr.lvList->model()->rowCount(), 5);
        QVERIFY(mgr.isVisible());
        ClickRow(mgr, 0);
        QVERIFY(mgr.btnDel->isEnabled());
        // "wyjazd" hides "Kupić chleb", the selected row 0, and leaves only the TTerseTask, so
        // delete turns off.
        QTest::keyClicks(mgr.edtSearch, QStringLiteral("wyjazd"));
        QVERIFY(!mgr.btnDel->isEnabled());

        ClickRow(mgr, 0);
        // Row 0 is now the TTerseTask. With it deleted, only TTestTasks remain, so Texts can be
        // read again.
        QTest::keyClick(mgr.lvList, Qt::Key_Delete);
        QCOMPARE(owned.list.Count(), 4);
        QCOMPARE(ShownInfos(mgr), QStringList());
        QCOMPARE(owned.Texts(),
                 QStringList({QStringLiteral("Kupić chleb"), QStringLiteral("Nakarmić Żółwia"),
                              QStringLiteral("Zadzwonić do mamy"), QStringLiteral("ŻÓŁW i kot")}));
    }

    // A task that changes while a search is typed is shown or hidden by its new text.
    void aChangedTaskIsFoundByItsNewText()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        TTestTask* task = owned.Add(QStringLiteral("Kupić chleb"));
        owned.Add(QStringLiteral("Kupić mleko"));
        mgr.CreateControls();
        mgr.edtSearch->setText(QStringLiteral("chleb"));
        QCOMPARE(ShownInfos(mgr), QStringList({QStringLiteral("Kupić chleb")}));
        task->onEdit = [](TTestTask& edited) { edited.Text = QStringLiteral("Kupić masło"); };
        // This update runs the edit set above, so the text becomes "Kupić masło" and the search
        // hides the row at once.
        owned.list.UpdateTask(task, true);
        QCOMPARE(ShownInfos(mgr), QStringList());
        // "maslo" finds "masło", with "ł" matched by "l".
        mgr.edtSearch->setText(QStringLiteral("maslo"));
        QCOMPARE(ShownInfos(mgr), QStringList({QStringLiteral("Kupić masło")}));
    }

    void theListGrowsWithTheWindowAndTheTypesShowWhole()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        const QRect list = mgr.lvList->geometry();
        const QPoint button = mgr.btnRemind->pos();
        QVERIFY(mgr.findChild<QSizeGrip*>());
        // TaskMgrBaseClient is the client size at the first show.
        QCOMPARE(mgr.Client()->size(), TaskMgrBaseClient);

        mgr.resize(mgr.size() + QSize(200, 300));
        QCOMPARE(mgr.Client()->size(), TaskMgrBaseClient + QSize(200, 300));
        QCOMPARE(mgr.lvList->geometry(), list.adjusted(0, 0, 200, 300));
        // Buttons move by half the width gained and by the whole height gained: 200 and 300 give
        // (100, 300).
        QCOMPARE(mgr.btnRemind->pos(), button + QPoint(100, 300));
        QCOMPARE(mgr.btnClose->geometry().right(), mgr.Client()->width() - 4);
        // The background picture is made again at the client's new size.
        QCOMPARE(mgr.Background->pixmap().deviceIndependentSize().toSize(), mgr.Client()->size());
        // "Informacje" takes the width gained; the other columns keep theirs.
        QHeaderView* header = mgr.lvList->header();
        int columns = 0;
        for (int column = 0; column < TTaskList::ColumnCount; ++column)
            columns += header->sectionSize(column);
        // The columns must add up to more than 895, so nearly all of the 200 pixels gained went to
        // them.
        QVERIFY(columns > 715 + 200 - 20);

        for (const char* tag :
             {"Notatka tekstowa", "Notatka z terminem", "Notatka z listą zadań", "Przypomnienie", "Akcja systemowa"}) {
            // The type column must fit each kind's name with at least 8 pixels to spare.
            const int text = QFontMetrics(mgr.lvList->font()).horizontalAdvance(QString::fromUtf8(tag));
            QVERIFY2(header->sectionSize(TTaskList::TypeColumn) >= text + 8, tag);
        }
    }

    // At every size down to the smallest (a large scale on a small screen), every part below the list shows
    // whole, apart from the others, and the list keeps at least two rows.
    void everyPartShowsWholeAtEverySize_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("base") << TaskMgrBaseClient;
        QTest::newRow("grown") << TaskMgrBaseClient + QSize(200, 300);
        QTest::newRow("a screen of 1280 x 1024 at scale 2") << QSize(638, 510);
        QTest::newRow("smallest") << TaskMgrSmallestClient;
        QTest::newRow("narrow and tall") << QSize(600, 900);
    }
    void everyPartShowsWholeAtEverySize()
    {
        QFETCH(QSize, client);
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        owned.Add(QStringLiteral("a"));
        owned.Add(QStringLiteral("b"));
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        // The window is 2 pixels wider and taller than its client area, as the check below
        // requires.
        mgr.resize(client + QSize(2, 2));
        QCOMPARE(mgr.Client()->size(), client);

        const QRect area = mgr.Client()->rect();
        // Everything below the list: the three labels and every image button.
        QList<QWidget*> parts {mgr.Label1, mgr.Label2, mgr.Label3};
        for (TImgButton* button : mgr.Client()->findChildren<TImgButton*>())
            parts.append(button);
        for (QWidget* part : parts) {
            QVERIFY2(area.contains(part->geometry()), qPrintable(part->objectName()));
            for (QWidget* other : parts) {
                QVERIFY2(part == other || !part->geometry().intersects(other->geometry()),
                         qPrintable(part->objectName() + QStringLiteral(" over ") + other->objectName()));
            }
            QVERIFY2(!part->geometry().intersects(mgr.lvList->geometry()), qPrintable(part->objectName()));
        }
        QVERIFY(area.contains(mgr.lvList->geometry()));
        // The bottom of the second row lies inside the viewport, so at least two rows show.
        QVERIFY(mgr.lvList->visualRect(mgr.lvList->model()->index(1, 0)).bottom() < mgr.lvList->viewport()->height());
        QCOMPARE(mgr.Background->pixmap().deviceIndependentSize().toSize(), client);
    }

    void theScrollBarStandsOutFromTheList()
    {
        TTaskMgrOverStore fixture;
        auto& [data, owned, mgr] = fixture;
        // Sixty rows are more than the list shows at once, so the scroll bar appears.
        for (int i = 0; i < 60; ++i)
            owned.Add(QStringLiteral("zadanie %1").arg(i));
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        QScrollBar* bar = mgr.lvList->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);

        const QImage picture = bar->grab().toImage();
        // At value 0 the handle is at the top, so 3 pixels from the top is handle and 3 pixels
        // from the bottom is track. The list's grey is read near its top right.
        const QColor handle = picture.pixelColor(bar->width() / 2, 3);
        const QColor track = picture.pixelColor(bar->width() / 2, bar->height() - 3);
        const QImage list = mgr.lvList->viewport()->grab().toImage();
        const QColor grey = list.pixelColor(list.width() - 3, 3);
        QVERIFY2(Contrast(handle, grey) >= 3.0, qPrintable(handle.name() + QLatin1String(" on ") + grey.name()));
        QVERIFY2(Contrast(handle, track) >= 3.0, qPrintable(handle.name() + QLatin1String(" on ") + track.name()));
    }

    void firstRunCreatesTheDataFolderAndGreetsOverTheWindow()
    {
        THome home;
        TMessagesOverWindow messages;
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0, 45)));
        {
            TProgram program;
            QVERIFY(program.Start());
            TTaskMgr& mgr = program.TaskManager();
            // AppDir is the chosen home with a trailing slash.
            QCOMPARE(AppDir, home.home.path() + QLatin1Char('/'));
            QVERIFY(QFileInfo(home.DataFolder()).isDir());
            QVERIFY(mgr.isVisible());
            QCOMPARE(mgr.windowTitle(), QStringLiteral("Menedżer zadań"));
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].text,
                     QStringLiteral("Witam w programie Stickora!\r\rPrzy następnych uruchomieniach program będzie "
                                    "włączał się\rw zasobniku systemowym.\r\rMiłej zabawy z programem!"));
            QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora"));
            QCOMPARE(messages.shown[0].icon, TMsgIcon::Information);
            // One entry, true: the greeting came while the window was visible.
            QCOMPARE(messages.windowVisible, QList<bool> {true});
            QVERIFY(program.Tasks().tWatcher.isActive());
            // The watcher ticks every 15001 ms.
            QCOMPARE(program.Tasks().tWatcher.interval(), 15000 + 1);
        }
        {
            // A second start in the same home shows no window and no greeting, but still runs the
            // watcher.
            TProgram program;
            QVERIFY(program.Start());
            TTaskMgr& mgr = program.TaskManager();
            QVERIFY(!mgr.isVisible());
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(program.Tasks().tWatcher.isActive());
        }
    }

    void secondCopyEndsWithoutTouchingAnything()
    {
        THome home;
        TRecordingMessages messages;
        QVERIFY(QDir().mkpath(home.DataFolder()));
        const std::unique_ptr<TSingleInstance> running = CreateSingleInstance();
        // This claim is held for the rest of the test, so the program below finds the folder
        // taken.
        QVERIFY(running->Claim(home.DataFolder()));
        const QStringList before = QDir(home.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Set to a value that Start must leave as it is.
        AppDir = QStringLiteral("/elsewhere/");
        // The second copy reaches the same folder by another path.
        const QString link = home.runtime.filePath(QStringLiteral("link"));
        // The link is a different path to the same home, so the second copy must recognise the
        // folder, not its name.
        QVERIFY(QFile::link(home.home.path(), link));
        qputenv("STICKORA_HOME", link.toUtf8());

        TProgram program;
        // Start fails and touches nothing: no files, no window, no message, no AppDir and no
        // watcher.
        QVERIFY(!program.Start());
        TTaskMgr& mgr = program.TaskManager();
        QCOMPARE(QDir(home.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QVERIFY(!mgr.isVisible());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(AppDir, QStringLiteral("/elsewhere/"));
        QVERIFY(!program.Tasks().tWatcher.isActive());
    }

    void closeProgramEndsEveryEventLoop()
    {
        TListOfTheWindow owned;
        TTaskMgr mgr(owned.list);
        bool modalEnded = false;
        // A nested loop inside the main one stands for a modal editor. CloseProgram, queued from
        // inside it, must end both loops: the nested one so modalEnded is set, and the main one
        // with 0 before the failsafe.
        QTimer::singleShot(0, &mgr, [&] {
            // As if a modal editor were open when the program is asked to end.
            QEventLoop modal;
            QTimer::singleShot(0, &mgr, &TTaskMgr::CloseProgram);
            modal.exec();
            modalEnded = true;
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(modalEnded);
    }
};

QTEST_MAIN(TestTaskMgr)
#include "test_taskmgr.moc"
