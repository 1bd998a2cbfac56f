/*
 * Builds the date note's window on top of the text note's: two centred labels for the deadline and
 * the alarm at the bottom, a rule above them, and a text area shortened by the band they take.
 * Ring hands the window to the on-top helper. EndRing stops that helper and puts the window back
 * where the stick button says. Ringing reads the helper's guard timer.
 */
#include "notes/VisualDateNoteU.h"

#include "notes/DateNoteBaseU.h"
#include "windowkit/OnTopU.h"
#include "windowkit/ThemeU.h"

#include <QLabel>
#include <QPainter>

namespace {
const QSize designSize(205, 219);

// Plain text format, so a caption is never read as markup.
QLabel* NoteLine(QWidget* window, const QColor& colour)
{
    auto* label = new QLabel(window);
    label->setFont(ArialFont(13, true));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
}

TVisualDateNote::TVisualDateNote()
{
    // Wide enough for both lines at every size.
    setMinimumSize(designSize.width(), 100);
    lblTermin = NoteLine(this, QColor(0x000080));
    lblAlarm = NoteLine(this, Qt::black);
    // A press on either line starts a move of the note.
    for (QLabel* label : {lblTermin, lblAlarm})
        AttachMoveGesture(label);
    onTop_ = new TOnTop(this);
    resize(designSize);
}

void TVisualDateNote::ShowNote(QPoint position, const QString& text, TDateNoteBase* note, const QString& colorText)
{
    SetColorText(colorText);
    UpdateLabels(*note);
    FullText = text;
    PlaceFromNote(position, note);
    show();
    LayoutText();
}

void TVisualDateNote::UpdateLabels(const TDateNoteBase& note)
{
    lblTermin->setText(note.DeadlineCaption());
    lblAlarm->setText(note.AlarmCaption());
}

void TVisualDateNote::Ring()
{
    onTop_->ShowInPlace();
}

void TVisualDateNote::EndRing()
{
    onTop_->Stop();
    PlaceByStick();
}

bool TVisualDateNote::Ringing() const
{
    return onTop_->tGuard.isActive();
}

QRect TVisualDateNote::TextArea() const
{
    // For a height of 219 the text now ends on row 178, above the rule at 180.
    return TVisualTextNote::TextArea().adjusted(0, 0, 0, -LabelBand);
}

void TVisualDateNote::resizeEvent(QResizeEvent* event)
{
    TVisualTextNote::resizeEvent(event);
    const int w = width(), h = height();
    // For a height of 219 the deadline takes rows 182 to 197 and the alarm rows 200 to 215.
    lblTermin->setGeometry(0, h - 37, w, 16);
    lblAlarm->setGeometry(0, h - 19, w, 16);
}

void TVisualDateNote::paintEvent(QPaintEvent* event)
{
    TVisualTextNote::paintEvent(event);
    // A one-pixel rule between the text and the two lines.
    QPainter painter(this);
    // One pixel in from each side, so the frame painted by the base stays whole.
    painter.fillRect(1, height() - 39, width() - 2, 1, Qt::black);
}
