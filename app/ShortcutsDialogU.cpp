/*
 * Lays out two key-sequence fields inside TTaskEditor's frame, fills them from the keys passed to
 * Edit, and runs the window modally. The save button checks both fields first. Only when they pass
 * does Accept make Run return true, and Edit then hands back the first combination of each field.
 */
#include "app/ShortcutsDialogU.h"

#include "system/MessagesU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QKeySequenceEdit>
#include <QLabel>

namespace {
const QString title = QStringLiteral("Skróty klawiszowe");

QKeySequenceEdit* NewKeysField(QWidget* parent, const QRect& place, const QString& name)
{
    // The clear button is how a shortcut is switched off: it leaves an empty sequence.
    auto* field = new QKeySequenceEdit(parent);
    field->setGeometry(place);
    field->setFont(ArialFont(11));
    field->setClearButtonEnabled(true);
    field->setAccessibleName(name);
    return field;
}

// The first combination only: a shortcut is one press.
QKeySequence FirstCombination(const QKeySequenceEdit* field)
{
    const QKeySequence keys = field->keySequence();
    // A QKeySequenceEdit can record several presses, such as Ctrl+K followed by Ctrl+C; only
    // Ctrl+K is kept.
    return keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]);
}

bool HasModifier(const QKeySequence& keys)
{
    // An empty sequence passes because it switches the shortcut off. Shift does not count as a
    // modifier here, so Shift+A is refused.
    return keys.isEmpty()
        || (keys[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}
}

TShortcutsDialog::TShortcutsDialog(QWidget* parent)
    : TTaskEditor(QSize(300, 120), QStringLiteral("panel_background"), title, 284, parent)
{
    QWidget* client = Client();
    lblNewTextNote = NewLabel(client, {6, 30}, QStringLiteral("Nowa notatka tekstowa:"), ArialFont(11));
    edtNewTextNote = NewKeysField(client, {150, 26, 142, 22}, QStringLiteral("Skrót nowej notatki tekstowej"));
    lblTaskManager = NewLabel(client, {6, 58}, QStringLiteral("Menedżer zadań:"), ArialFont(11));
    edtTaskManager = NewKeysField(client, {150, 54, 142, 22}, QStringLiteral("Skrót menedżera zadań"));
    AddSaveButton({192, 86});
    SetTabOrder({edtNewTextNote, edtTaskManager});
}

bool TShortcutsDialog::Edit(TShortcutKeys& keys)
{
    edtNewTextNote->setKeySequence(keys.NewTextNote);
    edtTaskManager->setKeySequence(keys.TaskManager);
    if (!Run())
        return false;
    // Read from the fields again, in the same way btnSaveClick checked them before accepting.
    keys = {FirstCombination(edtNewTextNote), FirstCombination(edtTaskManager)};
    return true;
}

void TShortcutsDialog::btnSaveClick()
{
    const QKeySequence newTextNote = FirstCombination(edtNewTextNote);
    const QKeySequence taskManager = FirstCombination(edtTaskManager);
    if (!HasModifier(newTextNote) || !HasModifier(taskManager)) {
        ShowMessage(QStringLiteral("Skrót musi zawierać Ctrl, Alt albo klawisz Windows, aby nie zabierał klawisza "
                                   "innym programom."),
                    title, TMsgIcon::Information);
        return;
    }
    // Two empty fields are equal but still allowed, and both shortcuts are then off.
    if (!newTextNote.isEmpty() && newTextNote == taskManager) {
        ShowMessage(QStringLiteral("Oba skróty są takie same."), title, TMsgIcon::Information);
        return;
    }
    Accept();
}
