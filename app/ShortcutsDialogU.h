#pragma once
// The small settings window of the global shortcuts, from the tray menu: a field for each, in which the
// combination is pressed, and "Zapisz".

#include "app/ProgramShortcutsU.h"
#include "windowkit/TaskEditorU.h"

class QKeySequenceEdit;

class TShortcutsDialog final : public TTaskEditor
{
    Q_OBJECT

public:
    explicit TShortcutsDialog(QWidget* parent = nullptr);

    // Shows keys and, when saved, gives back what was chosen; false when the window was closed.
    bool Edit(TShortcutKeys& keys);

    QLabel* lblNewTextNote;
    QKeySequenceEdit* edtNewTextNote;
    QLabel* lblTaskManager;
    QKeySequenceEdit* edtTaskManager;

protected:
    // A shortcut is one key with Ctrl, Alt or the Windows key, and the two differ.
    void btnSaveClick() override;
};
