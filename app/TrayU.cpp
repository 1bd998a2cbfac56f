/*
 * Builds the whole tray menu in the constructor and turns each command into a signal; the tray
 * itself acts only for the autostart switch, the author window, the home page and the update
 * check. ShowIcon subscribes to the notification area and makes the QSystemTrayIcon through
 * MakeIcon only once an area exists. After the grace period, AreaChanged reports only real
 * changes, measured against areaPresent_. Clicks go through Activated into TrayClick and
 * TrayDblClick, which share sinceClick_, TrayDoubleClicked and the single-shot tDblClick, so each
 * gesture ends in one request. The pbAutostart mark is the state that CheckAutostart reads into
 * and WriteAutostart writes from.
 */
#include "app/TrayU.h"

#include "app/AboutU.h"
#include "app/OpenLinkU.h"
#include "app/SettingsU.h"
#include "app/UpdateU.h"
#include "base/ErrorU.h"
#include "config-stickora.h"
#include "system/AutostartU.h"
#include "system/MessagesU.h"
#include "system/NotificationAreaU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>
#include <QWidgetAction>

#include <algorithm>

namespace {
// Only an upper bound on the wait. TrayClick takes the smaller of this and the desktop interval:
// with a 400 ms interval the click waits 100 ms, with an 80 ms interval it waits 80 ms.
constexpr int dblClickMs = 100;

// Brushed light aluminium, unlike the program's dark windows: the menu opens over any desktop.
const QString menuStyle = QStringLiteral(R"(
QMenu {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #e9ebee, stop:0.5 #f6f7f8, stop:1 #dfe2e6);
    border: 1px solid #8c939d;
    padding: 2px;
}
QMenu::item {
    color: #1d1f23;
    padding: 4px 18px 4px 8px;
    border: 1px solid transparent;
    border-radius: 2px;
}
QMenu::item:selected {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.45 #dde2e8, stop:1 #c3cad3);
    border: 1px solid #8c939d;
}
QMenu::item:disabled { color: #8c939d; }
QMenu::icon { padding-left: 6px; }
QMenu::separator {
    height: 1px;
    background: #b4bac2;
    margin: 3px 4px 3px 30px;
}
QMenu QLabel {
    color: #4a525e;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d5d9df, stop:1 #bfc5cd);
    border-bottom: 1px solid #a3aab4;
}
)");

// Every menu font is the size-12 font ArialFont gives, with bold passed through; italic is the
// only thing added here.
QFont ItemFont(bool bold, bool italic)
{
    QFont font = ArialFont(12, bold);
    font.setItalic(italic);
    return font;
}
}

// The menu is complete before any icon exists, because MakeIcon hands TrayPopup to the icon as its
// context menu.
TTray::TTray(QObject* parent) : QObject(parent)
{
    CreateMenu();

    tDblClick.setSingleShot(true);
    connect(&tDblClick, &QTimer::timeout, this, &TTray::tDblClickTimer);
}

void TTray::CreateMenu()
{
    TrayPopup.setObjectName(QStringLiteral("TrayPopup"));
    // The look is given when the menu first opens: a style sheet set on a widget brings Qt's style-sheet
    // machinery into play at once, and most starts never open the menu.
    connect(&TrayPopup, &QMenu::aboutToShow, this, [this] {
        // The check makes the sheet be set only once, on the first opening, and not again each
        // time the menu shows.
        if (TrayPopup.styleSheet().isEmpty())
            TrayPopup.setStyleSheet(menuStyle);
    });
    // Items without a font of their own use this one; the bold items override it.
    TrayPopup.setFont(ItemFont(false, false));

    // Plain text, so the title is shown as written and never read as rich text.
    auto* title = new QLabel(QStringLiteral(STICKORA_TITLE));
    title->setTextFormat(Qt::PlainText);
    title->setFont(ItemFont(true, false));
    title->setMargin(2);
    title->setIndent(6);
    // A QMenu shows a widget only through an action; the action is a child of TrayPopup and takes
    // the label as its default widget.
    TBXLabelItem1 = new QWidgetAction(&TrayPopup);
    TBXLabelItem1->setObjectName(QStringLiteral("TBXLabelItem1"));
    TBXLabelItem1->setDefaultWidget(title);
    // A caption, not a command: the keyboard and the mouse pass over it.
    TBXLabelItem1->setEnabled(false);
    TrayPopup.addAction(TBXLabelItem1);
    TrayPopup.addSeparator();

    // A non-negative number is passed to MenuIcon as it stands, and -1 gives an item with an empty
    // icon (see AddItem).
    pbTaskMgr = AddItem("pbTaskMgr", QStringLiteral("Otwórz menedżer zadań"), 10);
    // Bold marks the item that a single click on the icon also triggers; the text-note item below,
    // bold and italic, is what a double-click triggers.
    pbTaskMgr->setFont(ItemFont(true, false));
    connect(pbTaskMgr, &QAction::triggered, this, &TTray::ShowTaskManagerRequested);
    pbBackups = AddItem("pbBackups", QStringLiteral("Kopie zapasowe\u2026"), 12);
    connect(pbBackups, &QAction::triggered, this, &TTray::BackupsRequested);
    pbExportCalendar = AddItem("pbExportCalendar", QStringLiteral("Eksportuj do kalendarza\u2026"), -1);
    connect(pbExportCalendar, &QAction::triggered, this, &TTray::ExportToCalendarRequested);
    pbImportCalendar = AddItem("pbImportCalendar", QStringLiteral("Importuj z kalendarza\u2026"), -1);
    connect(pbImportCalendar, &QAction::triggered, this, &TTray::ImportFromCalendarRequested);
    TrayPopup.addSeparator();

    pbAddTxtNote = AddItem("pbAddTxtNote", QStringLiteral("Dodaj notatkę tekstową"), 6);
    pbAddTxtNote->setFont(ItemFont(true, true));
    connect(pbAddTxtNote, &QAction::triggered, this, &TTray::NewTextNoteRequested);
    pbAddDateNote = AddItem("pbAddDateNote", QStringLiteral("Dodaj notatkę z terminem"), 8);
    connect(pbAddDateNote, &QAction::triggered, this, &TTray::NewDateNoteRequested);
    pbAddCheckListNote = AddItem("pbAddCheckListNote", QStringLiteral("Dodaj notatkę z listą zadań"), 1);
    connect(pbAddCheckListNote, &QAction::triggered, this, &TTray::NewCheckListNoteRequested);
    TrayPopup.addSeparator();

    pbAddRemind = AddItem("pbAddRemind", QStringLiteral("Dodaj przypomnienie"), 0);
    connect(pbAddRemind, &QAction::triggered, this, &TTray::NewReminderRequested);
    pbAddSysAction = AddItem("pbAddSysAction", QStringLiteral("Dodaj akcję systemową"), 9);
    connect(pbAddSysAction, &QAction::triggered, this, &TTray::NewSysActionRequested);
    TrayPopup.addSeparator();

    // Checked by default. On a first run SyncAutostartAtStart writes the entry without reading it,
    // so this mark decides that the entry is written.
    pbAutostart = AddItem("pbAutostart", QStringLiteral("Uruchamiaj przy starcie systemu"), -1);
    pbAutostart->setCheckable(true);
    pbAutostart->setChecked(true);
    connect(pbAutostart, &QAction::triggered, this, &TTray::pbAutostartClick);
    // addMenu appends, so the submenu lands between the autostart switch and the shortcuts item.
    CreateTextSizeMenu();
    pbShortcuts = AddItem("pbShortcuts", QStringLiteral("Skróty klawiszowe..."), -1);
    connect(pbShortcuts, &QAction::triggered, this, &TTray::ShortcutsRequested);
    TrayPopup.addSeparator();

    pbAutor = AddItem("pbAutor", QStringLiteral("Autor"), 4);
    connect(pbAutor, &QAction::triggered, this, &TTray::pbAutorClick);
    pbURL = AddItem("pbURL", QStringLiteral("Strona domowa projektu"), 3);
    connect(pbURL, &QAction::triggered, this, &TTray::pbURLClick);
    pbUpdate = AddItem("pbUpdate", QStringLiteral("Sprawdź aktualizację"), 11);
    connect(pbUpdate, &QAction::triggered, this, &TTray::pbUpdateClick);
    TrayPopup.addSeparator();

    pbClose = AddItem("pbClose", QStringLiteral("Zamknij"), 2);
    connect(pbClose, &QAction::triggered, this, &TTray::CloseRequested);
}

void TTray::CreateTextSizeMenu()
{
    pbTextSize = TrayPopup.addMenu(QStringLiteral("Rozmiar tekstu"));
    pbTextSize->menuAction()->setObjectName(QStringLiteral("pbTextSize"));
    pbTextSize->setFont(ItemFont(false, false));
    // A QActionGroup is exclusive by default, so checking one size unchecks the one checked
    // before.
    auto* group = new QActionGroup(pbTextSize);
    // markChosen finds an item by int(Current()). This works only while AllTextSizes lists the
    // sizes in the order of their values, starting at zero.
    for (TTextSize size : AllTextSizes) {
        QAction* item = pbTextSize->addAction(TextSizeCaption(size));
        item->setCheckable(true);
        item->setActionGroup(group);
        // The item only asks for the size; the size is captured by value, and storing it is left
        // to the receiver of TextSizeChosen.
        connect(item, &QAction::triggered, this, [this, size] { emit TextSizeChosen(size); });
    }
    // The mark follows TextSizes itself, so a size set by LoadTextSize or by any other path is
    // checked here too.
    const auto markChosen = [this] { pbTextSize->actions().at(int(TextSizes().Current()))->setChecked(true); };
    markChosen();
    connect(&TextSizes(), &TTextSizes::Changed, this, markChosen);
}

// The item is appended at the current end of TrayPopup, so the order of the calls in CreateMenu is
// the order of the menu.
QAction* TTray::AddItem(const char* name, const QString& caption, int icon)
{
    QAction* item = TrayPopup.addAction(caption);
    item->setObjectName(QLatin1String(name));
    // Every item keeps the icon column, so the captions line up.
    item->setIcon(icon >= 0 ? MenuIcon(icon) : QIcon());
    return item;
}

// The connection comes first, so an area that appears at any later time makes the icon through
// AreaChanged. The icon is made now only if an area exists already.
void TTray::ShowIcon(int graceMs)
{
    connect(&NotificationArea(), &TNotificationArea::PresentChanged, this, &TTray::AreaChanged);
    if (NotificationArea().Present())
        MakeIcon();
    // this is the context, so the check is dropped if the tray is destroyed during the grace
    // period. If the area is present when the period ends, nothing is emitted, because
    // areaPresent_ starts true.
    QTimer::singleShot(graceMs, this, [this] {
        watching_ = true;
        if (NotificationArea().Present())
            return;
        // Set before the emits, so a later AreaChanged(true) counts as a change and is reported.
        areaPresent_ = false;
        emit NotificationAreaChanged(false);
        // With no icon, nothing else reaches the program, so the task manager is asked for.
        emit ShowTaskManagerRequested();
        NotifyMessage(QStringLiteral("Nie znaleziono obszaru powiadomień, więc ikona programu nie jest widoczna.\r"
                                     "Program działa dalej w oknie menedżera zadań."),
                      QStringLiteral("Stickora"), TMsgIcon::Information);
    });
}

// The icon is a child of this. AreaChanged calls MakeIcon only while Tray is null.
void TTray::MakeIcon()
{
    Tray = new QSystemTrayIcon(this);
    Tray->setIcon(ProgramIcon());
    Tray->setToolTip(QStringLiteral(STICKORA_TITLE));
    Tray->setContextMenu(&TrayPopup);
    connect(Tray, &QSystemTrayIcon::activated, this, &TTray::Activated);
    Tray->show();
}

// During the grace period (watching_ false), the icon is still made but nothing is reported.
// Example: the area vanishes and returns within the period, so no signal is sent. An icon that
// exists is kept when the area goes.
void TTray::AreaChanged(bool present)
{
    if (present && !Tray)
        MakeIcon();
    if (!watching_ || present == areaPresent_)
        return;
    areaPresent_ = present;
    emit NotificationAreaChanged(present);
}

// Other reasons are ignored; the context menu is shown by QSystemTrayIcon itself.
void TTray::Activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        TrayClick();
    else if (reason == QSystemTrayIcon::DoubleClick)
        TrayDblClick();
}

// Trace with a 400 ms interval. The first click at 0 ms arms the timer for 100 ms. If the
// double-click comes at 80 ms, the timer sees TrayDoubleClicked and asks for the note. If it comes
// at 250 ms, its click is dropped here, and TrayDblClick withdraws the task manager and asks for
// the note.
void TTray::TrayClick()
{
    const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // The press of a double-click's second click reports a click as well as the double-click.
    if (sinceClick_.isValid() && sinceClick_.elapsed() < doubleClickMs)
        return;
    sinceClick_.start();
    // Reset, so a double-click from an earlier gesture does not decide this one.
    TrayDoubleClicked = false;
    tDblClick.start(std::min(dblClickMs, doubleClickMs));
}

void TTray::TrayDblClick()
{
    TrayDoubleClicked = true;
    // Invalidated, so the next click starts a new gesture instead of being dropped as the second
    // half of this one.
    sinceClick_.invalidate();
    // The timer is still running, so tDblClickTimer will see TrayDoubleClicked and emit the note
    // request itself.
    if (tDblClick.isActive())
        return;
    // The click acted already: the user's double-click was slower than the click's wait.
    emit ClickWithdrawn();
    emit NewTextNoteRequested();
}

// Reached only by the timeout, so each armed wait emits exactly one of the two requests.
void TTray::tDblClickTimer()
{
    tDblClick.stop();
    if (TrayDoubleClicked)
        emit NewTextNoteRequested();
    else
        emit ShowTaskManagerRequested();
}

void TTray::SyncAutostartAtStart(bool firstRun)
{
    // The mark is read from the system before the write, so an entry that exists is rewritten and
    // an entry that is missing stays removed.
    if (!firstRun)
        CheckAutostart();
    WriteAutostart();
}

void TTray::CheckAutostart()
{
    try {
        pbAutostart->setChecked(Autostart().IsEnabled());
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Błąd podczas sprawdzania autostartu. Komunikat błędu: \r") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Error);
    }
}

// On a failure the mark keeps what the user chose; the next WriteAutostart that succeeds writes
// that.
void TTray::WriteAutostart()
{
    try {
        if (pbAutostart->isChecked())
            Autostart().Enable(QCoreApplication::applicationFilePath());
        else
            Autostart().Disable();
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Błąd podczas dodawania programu do autostartu. Komunikat błędu: \r")
                        + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Error);
    }
}

// triggered comes after a checkable action has toggled its mark, so WriteAutostart sees the new
// state.
void TTray::pbAutostartClick()
{
    WriteAutostart();
}

void TTray::pbAutorClick()
{
    AboutWindow()->ShowInFront();
}

void TTray::pbURLClick()
{
    OpenLink(HomePage());
}

void TTray::pbUpdateClick()
{
    CheckForUpdateNow(pbUpdate);
}
