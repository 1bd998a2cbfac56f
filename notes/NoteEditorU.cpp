/*
 * Adds colour handling to the task editor: a colour field, a button that opens Qt's colour dialog,
 * and the custom colours kept in TCustomColors. Qt holds the dialog's custom slots as a
 * process-wide setting. So btnColorClick reloads the file and copies its slots into the dialog,
 * then copies the dialog's slots back out before saving. A key filter on the field lets only
 * hexadecimal digits be typed, and CheckColor checks whatever the field holds.
 */
#include "notes/NoteEditorU.h"

#include "base/ErrorU.h"
#include "notes/NoteQColorU.h"
#include "system/MessagesU.h"
#include "tasks/TaskListU.h"
#include "windowkit/ImgButtonU.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>

TNoteEditor::TNoteEditor(QSize clientSize, const QString& backgroundPicture, const QString& title, int closeLeft,
                         QWidget* parent)
    : TTaskEditor(clientSize, backgroundPicture, title, closeLeft, parent), dialogColor_(0xFFFF82)
{
    try {
        CustomColors.LoadIfPresent();
    } catch (const std::exception& error) {
        // A failed load is reported, and the editor still opens with the custom colours it was
        // constructed with.
        ShowUncaughtError(ErrorText(error));
    }
}

QLineEdit* TNoteEditor::AddColorField(const QRect& place)
{
    edtKolor = new QLineEdit(QStringLiteral("ffff82"), Client());
    edtKolor->setGeometry(place);
    edtKolor->setFrame(false);
    edtKolor->setMaxLength(6);
    edtKolor->setAccessibleName(QStringLiteral("Kolor notatki"));
    edtKolor->setAccessibleDescription(QStringLiteral("Sześć cyfr szesnastkowych: czerwony, zielony, niebieski"));
    edtKolor->installEventFilter(this);
    return edtKolor;
}

TImgButton* TNoteEditor::AddColorButton(QPoint place, const QString& picture)
{
    auto* button = new TImgButton(picture, Client());
    button->move(place);
    connect(button, &QAbstractButton::clicked, this, &TNoteEditor::btnColorClick);
    return button;
}

void TNoteEditor::TakeFirstCustomColor()
{
    // A first line that names no colour leaves the field as it is.
    if (const auto first = CustomColors.FirstColor())
        edtKolor->setText(ColorToText(*first));
}

bool TNoteEditor::CheckColor()
{
    try {
        // The converted value is discarded; only whether it throws matters.
        TextToColor(edtKolor->text());
        return true;
    } catch (const EConvertError&) {
        ShowMessage(QStringLiteral("Nieprawidłowy kolor."), QStringLiteral("Błąd"), TMsgIcon::Information);
        return false;
    }
}

void TNoteEditor::btnColorClick()
{
    try {
        // Only a full six-digit text moves the dialog's starting colour; a shorter text leaves the
        // last colour chosen.
        if (edtKolor->text().size() == 6)
            dialogColor_ = ToQColor(TextToColor(edtKolor->text()));
        // Another editor may have changed the custom colours meanwhile.
        CustomColors.LoadIfPresent();
        const TCustomColors::TSlots before = CustomColors.Slots();
        for (int slot = 0; slot < TCustomColors::SlotCount; ++slot) {
            const TColorValue value = before[size_t(slot)];
            // The dialog has no empty state, so empty slots show as white.
            QColorDialog::setCustomColor(slot, value == TCustomColors::EmptySlot ? QColor(Qt::white) : ToQColor(value));
        }
        QColorDialog dialog(dialogColor_, this);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        // The platform's own dialog may not show the custom colours.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted) {
            dialogColor_ = dialog.selectedColor();
            // FromQColor puts red back in the low byte, so the field gets the dialog's colour as
            // RRGGBB.
            edtKolor->setText(ColorToText(FromQColor(dialogColor_)));
            TCustomColors::TSlots after;
            for (int slot = 0; slot < TCustomColors::SlotCount; ++slot) {
                const QColor color = QColorDialog::customColor(slot);
                // An empty slot shows white; left white, it stays empty.
                const bool stillEmpty = before[size_t(slot)] == TCustomColors::EmptySlot && color == Qt::white;
                after[size_t(slot)] = stillEmpty ? TCustomColors::EmptySlot : FromQColor(color);
            }
            CustomColors.SetSlots(after);
        }
        CustomColors.Save();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    }
}

bool TNoteEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtKolor && colorKeyFilter_ && event->type() == QEvent::KeyPress) {
        // Only typed characters are filtered: editing keys and shortcuts (paste included) pass.
        const QString text = static_cast<const QKeyEvent*>(event)->text();
        // Keys with no text, or with a control character or DEL as their text, are editing input
        // and reach the field unfiltered.
        if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
            return false;
        // Returning true swallows the key, so only a hexadecimal digit reaches the field.
        return HexDigitValue(text[0]) < 0;
    }
    return TTaskEditor::eventFilter(watched, event);
}
