/*
 * Shows the bin's entries and restores or deletes them. The rows pass through a TSearchFilter
 * proxy, so the view and its selection speak in filter indexes, which SelectedEntries maps back to
 * source rows before indexing entries_. entries_ is kept in the same order as the model's rows.
 * Each Refresh reads BinEntries anew and rebuilds the rows. The window also refreshes on the
 * list's TasksChanged signal while it is visible. Files that could not be deleted are named in one
 * warning by ReportLeft. Button handlers run through RunHandler, and BinWindow keeps a single
 * instance through a QPointer.
 */
#include "app/BinWindowU.h"

#include "app/TaskKindsU.h"
#include "config-stickora.h"
#include "system/MessagesU.h"
#include "tasks/TaskListU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/SearchFieldU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {
const QString damagedType = QStringLiteral("Uszkodzony plik");
const QString caption = QStringLiteral("Stickora");

QPointer<TfrmBin> instance;

// Names the files that could not be deleted, if any.
void ReportLeft(const QStringList& names)
{
    if (names.isEmpty())
        return;
    // At most five names are listed; with 8 failures the text is the first five names followed by
    // " i 3 innych".
    constexpr int named = 5;
    QString list = names.mid(0, named).join(QStringLiteral(", "));
    if (names.size() > named)
        list += QStringLiteral(" i %1 innych").arg(names.size() - named);
    ShowMessage(QStringLiteral("Nie udało się usunąć z kosza: %1. Pliki zostały w folderze %2; sprawdź, czy masz "
                               "prawo je zmieniać, i spróbuj ponownie.")
                    .arg(list, QDir::toNativeSeparators(BinDir())),
                caption, TMsgIcon::Warning);
}
}

TfrmBin::TfrmBin(TTaskList& tasks) : TFramedWindow(QSize(560, 300), 1), tasks_(tasks)
{
    setWindowTitle(QStringLiteral("Kosz"));
    QWidget* client = Client();

    const TWindowFrameParts frame
        = NewFrameParts(client, QStringLiteral("bin_background"), QStringLiteral(STICKORA_TITLE " - Kosz"));
    Background = frame.background;
    lblCaption = frame.caption;
    btnClose = frame.close;

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Typ zadania"), QStringLiteral("Informacje"), QStringLiteral("Usunięto")});
    model_->horizontalHeaderItem(DeletedColumn)->setTextAlignment(Qt::AlignCenter);
    lvBin = new QTreeView(client);
    lvBin->setGeometry(0, 18, 560, 236);
    // The filter sits between the model and the view, so every index taken from the view must go
    // through mapToSource before it means a row of entries_.
    filter_ = new TSearchFilter(this);
    filter_->setSourceModel(model_);
    lvBin->setModel(filter_);
    // Column widths 140 + 290 + 118 come to 548 of the view's 560 pixels.
    StyleTaskList(lvBin, {140, 290, 118});

    btnRestore = PictureButton(QStringLiteral("btnRestore"), client, {10, 262, 110, 29});
    btnRemove = PictureButton(QStringLiteral("btnRemoveForGood"), client, {128, 262, 90, 29});
    btnEmpty = PictureButton(QStringLiteral("btnEmptyBin"), client, {430, 262, 120, 29});
    edtSearch = new TSearchField(client, {226, 266, 196, 21}, filter_);

    connect(btnClose, &TImgButton::clicked, this, [this] { RunHandler([this] { btnCloseClick(); }); });
    connect(btnRestore, &TImgButton::clicked, this, [this] { RunHandler([this] { btnRestoreClick(); }); });
    connect(btnRemove, &TImgButton::clicked, this, [this] { RunHandler([this] { btnRemoveClick(); }); });
    connect(btnEmpty, &TImgButton::clicked, this, [this] { RunHandler([this] { btnEmptyClick(); }); });
    connect(lvBin->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmBin::SelectionChanged);
    // Rows that a search hides leave the selection without a word of the selection model.
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &TfrmBin::SelectionChanged);
    // A task deleted while the window is open shows up at once.
    connect(&tasks_, &TTaskList::TasksChanged, this, [this] {
        // A hidden window is not rebuilt here; ShowInFront refreshes it when it is next shown.
        if (isVisible())
            Refresh();
    });
    Refresh();
}

void TfrmBin::ShowInFront()
{
    Refresh();
    show();
    raise();
    activateWindow();
}

void TfrmBin::Refresh()
{
    entries_ = BinEntries(TaskDescribers());
    model_->removeRows(0, model_->rowCount());
    for (const TBinEntry& entry : std::as_const(entries_)) {
        QList<QStandardItem*> row {new QStandardItem(entry.Damaged ? damagedType : entry.Tag),
                                   new QStandardItem(entry.Description),
                                   new QStandardItem(entry.Deleted.toString(QStringLiteral("dd.MM.yyyy hh:mm")))};
        row[DeletedColumn]->setTextAlignment(Qt::AlignCenter);
        // The search text is stored under SearchTextRole on the type column. It is built from the
        // shown type, the description and the entry's full text, so a search also matches text
        // that no column shows.
        row[TypeColumn]->setData(SearchableText(row[TypeColumn]->text(), entry.Description, entry.Text),
                                 SearchTextRole);
        if (entry.Damaged)
            row[TypeColumn]->setForeground(Theme::Danger.lighter(140));
        model_->appendRow(row);
    }
    // "Opróżnij" is disabled when the bin holds no entries.
    btnEmpty->setEnabled(!entries_.isEmpty());
    SelectionChanged();
}

QList<TBinEntry> TfrmBin::SelectedEntries() const
{
    QList<int> rows;
    // The view's selected rows are in filter indexes and are turned into source rows here.
    for (const QModelIndex& row : lvBin->selectionModel()->selectedRows())
        rows.append(filter_->mapToSource(row).row());
    // Sorting makes the result follow entries_ order, whatever order the rows were clicked in.
    // btnRestoreClick relies on that order when it walks the list backwards.
    std::sort(rows.begin(), rows.end());
    QList<TBinEntry> selected;
    for (const int row : std::as_const(rows))
        selected.append(entries_.value(row));
    return selected;
}

void TfrmBin::SelectionChanged()
{
    const QList<TBinEntry> selected = SelectedEntries();
    const bool anyDamaged
        = std::any_of(selected.cbegin(), selected.cend(), [](const TBinEntry& entry) { return entry.Damaged; });
    // Restore needs at least one selected entry and none damaged, while deleting for good also
    // accepts damaged files.
    btnRestore->setEnabled(!selected.isEmpty() && !anyDamaged);
    btnRemove->setEnabled(!selected.isEmpty());
}

void TfrmBin::btnCloseClick()
{
    hide();
}

void TfrmBin::btnRestoreClick()
{
    const QList<TBinEntry> selected = SelectedEntries();
    // The oldest first, so that restored tasks keep the order in which they were deleted.
    for (auto entry = selected.crbegin(); entry != selected.crend(); ++entry) {
        // Checked again because the selection can change after the button was enabled.
        if (!entry->Damaged)
            tasks_.RestoreTask(*entry);
    }
    Refresh();
}

void TfrmBin::btnRemoveClick()
{
    const QList<TBinEntry> selected = SelectedEntries();
    if (selected.isEmpty()
        || !AskQuestion(QStringLiteral("Usunąć zaznaczone zadania z kosza? Nie będzie można ich przywrócić."), caption))
        return;
    QStringList left;
    for (const TBinEntry& entry : selected) {
        // Every selected file is tried. Those that fail are collected by their decoded file name
        // instead of stopping the loop.
        if (!RemoveFromBin(entry))
            left.append(QFile::decodeName(entry.FileName));
    }
    Refresh();
    // The warning comes after Refresh, so the list already shows the files that stayed.
    ReportLeft(left);
}

void TfrmBin::btnEmptyClick()
{
    if (!AskQuestion(QStringLiteral("Opróżnić kosz? Zadań z kosza nie będzie można przywrócić."), caption))
        return;
    // EmptyBin returns the names of the files it could not delete.
    const QStringList left = EmptyBin();
    Refresh();
    ReportLeft(left);
}

TfrmBin* BinWindow(TTaskList& tasks)
{
    if (!instance)
        instance = new TfrmBin(tasks);
    return instance;
}
