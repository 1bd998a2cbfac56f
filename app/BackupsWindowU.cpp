/*
 * Lists the backup copies and restores one of them. Each Refresh reads Backups() anew and rebuilds
 * the model's rows. It keeps entries_ in the same order as the rows, so a selected row number
 * indexes straight into it. "Przywróć" is enabled only while exactly one undamaged copy is
 * selected. Restoring asks one question, restores, reads the copies again and reports which copy
 * now holds the tasks from before. Button handlers run through RunHandler, and BackupsWindow keeps
 * a single instance through a QPointer.
 */
#include "app/BackupsWindowU.h"

#include "base/ErrorU.h"
#include "config-stickora.h"
#include "system/MessagesU.h"
#include "tasks/TaskListU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {
const QString caption = QStringLiteral("Stickora");

QPointer<TfrmBackups> instance;

// Day.month.year and 24-hour hour:minute, the same form in the list and in both messages.
QString MadeText(const TBackupEntry& entry)
{
    return entry.Made.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}
}

TfrmBackups::TfrmBackups(TTaskList& tasks) : TFramedWindow(QSize(560, 300), 1), tasks_(tasks)
{
    setWindowTitle(QStringLiteral("Kopie zapasowe"));
    QWidget* client = Client();

    const TWindowFrameParts frame = NewFrameParts(client, QStringLiteral("backups_background"),
                                                  QStringLiteral(STICKORA_TITLE " - Kopie zapasowe"));
    Background = frame.background;
    lblCaption = frame.caption;
    btnClose = frame.close;

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Kopia z dnia"), QStringLiteral("Zadania"), QStringLiteral("Stan")});
    model_->horizontalHeaderItem(TasksColumn)->setTextAlignment(Qt::AlignCenter);
    lvBackups = new QTreeView(client);
    lvBackups->setGeometry(0, 18, 560, 236);
    lvBackups->setModel(model_);
    // Column widths 130 + 70 + 358 come to 558 of the view's 560 pixels.
    StyleTaskList(lvBackups, {130, 70, 358});
    lvBackups->setSelectionMode(QAbstractItemView::SingleSelection);

    btnRestore = PictureButton(QStringLiteral("btnRestore"), client, {10, 262, 110, 29});

    // RunHandler wraps each click so that an error raised inside a handler is shown by the program
    // and does not leave through Qt's event dispatch.
    connect(btnClose, &TImgButton::clicked, this, [this] { RunHandler([this] { btnCloseClick(); }); });
    connect(btnRestore, &TImgButton::clicked, this, [this] { RunHandler([this] { btnRestoreClick(); }); });
    connect(lvBackups->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmBackups::SelectionChanged);
    Refresh();
}

void TfrmBackups::ShowInFront()
{
    Refresh();
    show();
    raise();
    activateWindow();
}

void TfrmBackups::Refresh()
{
    // entries_ is replaced before the rows are rebuilt from it, and both keep the same order;
    // SelectedEntry depends on row n being entries_[n].
    entries_ = Backups();
    model_->removeRows(0, model_->rowCount());
    for (const TBackupEntry& entry : std::as_const(entries_)) {
        QList<QStandardItem*> row {new QStandardItem(MadeText(entry)),
                                   new QStandardItem(entry.Damaged ? QString() : QString::number(entry.TaskCount)),
                                   new QStandardItem(entry.Damaged ? QStringLiteral("uszkodzona: ") + entry.Problem
                                                                   : QStringLiteral("w porządku"))};
        row[TasksColumn]->setTextAlignment(Qt::AlignCenter);
        if (entry.Damaged)
            row[StateColumn]->setForeground(Theme::Danger.lighter(140));
        model_->appendRow(row);
    }
    // Rebuilding the rows drops the selection, so the restore button is re-evaluated here instead
    // of waiting for a selection signal.
    SelectionChanged();
}

const TBackupEntry* TfrmBackups::SelectedEntry() const
{
    const QModelIndexList rows = lvBackups->selectionModel()->selectedRows();
    // Returns null unless exactly one row is selected. The bound check keeps a row number beyond
    // entries_ from indexing past its end.
    if (rows.size() != 1 || rows[0].row() >= entries_.size())
        return nullptr;
    // The pointer aims into entries_ and holds only until the next Refresh replaces that list.
    return &entries_[rows[0].row()];
}

void TfrmBackups::SelectionChanged()
{
    const TBackupEntry* selected = SelectedEntry();
    btnRestore->setEnabled(selected && !selected->Damaged);
}

void TfrmBackups::btnCloseClick()
{
    hide();
}

void TfrmBackups::btnRestoreClick()
{
    const TBackupEntry* selected = SelectedEntry();
    if (!selected || selected->Damaged)
        return;
    // A copy is taken because the Refresh below replaces entries_ and would leave selected
    // dangling, while entry is still needed for the final message.
    const TBackupEntry entry = *selected;
    if (!AskQuestion(QStringLiteral("Zastąpić obecne zadania zadaniami z kopii z %1 (zadań: %2)? Obecne zadania "
                                    "zostaną najpierw zapisane jako jeszcze jedna kopia, więc będzie można do nich "
                                    "wrócić.")
                         .arg(MadeText(entry))
                         .arg(entry.TaskCount),
                     caption))
        return;
    QString before;
    try {
        // RestoreBackup returns the name of the copy that keeps the tasks from before the restore.
        before = RestoreBackup(tasks_, entry.Name);
    } catch (const std::exception& error) {
        // The copies are read again even on failure, so the list shows what the folder holds now.
        Refresh();
        ShowMessage(QStringLiteral("Błąd podczas przywracania kopii zapasowej: ") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Warning);
        return;
    }
    Refresh();
    // The returned name is looked up in the refreshed list to show that copy's time; if it is not
    // found, the message shows the bare name.
    const auto kept = std::find_if(entries_.cbegin(), entries_.cend(),
                                   [&](const TBackupEntry& copy) { return copy.Name == before; });
    ShowMessage(QStringLiteral("Przywrócono zadania z kopii z %1. Zadania sprzed przywrócenia są w kopii z %2.")
                    .arg(MadeText(entry), kept != entries_.cend() ? MadeText(*kept) : before),
                caption, TMsgIcon::Information);
}

TfrmBackups* BackupsWindow(TTaskList& tasks)
{
    if (!instance)
        instance = new TfrmBackups(tasks);
    return instance;
}
