#pragma once
// The modal editor of a system action: its kind, for starting and closing a program the program's file, and
// the date and time. It makes new actions (NewAction) and edits existing ones (EditAction).

#include "windowkit/TaskEditorU.h"

#include <memory>

class QComboBox;
class QFileDialog;
class TDateField;
class TSysAction;
class TTimeField;

class TAddSysAction final : public TTaskEditor
{
    Q_OBJECT

public:
    explicit TAddSysAction(QWidget* parent = nullptr);

    // Proposes the first kind at now + 1 hour (the next day when that passes midnight); on save makes the
    // action for the caller to list. Nothing when the editor was closed.
    std::unique_ptr<TSysAction> NewAction();
    // Shows the values and writes them back only when the user saved.
    void EditAction(QString& dateText, QString& timeText, int& kind, QString& path);

    QLabel* Label4;
    QComboBox* cbSysAction;
    QLabel* lblPath;
    QLineEdit* edtPath;
    TImgButton* btnBrowse;
    QLabel* Label6;
    TDateField* edtTermin;
    QLabel* Label5;
    TTimeField* edtTerminGodz;
    QFileDialog* od1;

    // The user picked a kind: the path field and "WYBIERZ" serve only starting and closing a program. The
    // path stays in the field either way.
    void cbSysActionChange();
    // Lets the user choose the file; cancelling leaves the path as it was.
    void btnBrowseClick();

protected:
    void btnSaveClick() override;

private:
    void ShowKind(int kind);
    // Says what is wrong with the values and returns false, or returns true.
    bool CheckValues();
};
