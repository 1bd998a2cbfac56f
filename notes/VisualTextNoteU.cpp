#include "notes/VisualTextNoteU.h"

#include "notes/NoteTextViewU.h"
#include "windowkit/AccessibleFactoryU.h"
#include "windowkit/TextSizeU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/TrackBarU.h"
#include "windowkit/WindowHelpersU.h"

#include <QWheelEvent>

#include <algorithm>

namespace {
const QSize designSize(186, 181);
constexpr int wheelNotch = 120;
constexpr int textPixels = 13;
}

TVisualTextNote::TVisualTextNote()
{
    setMinimumSize(100, 100);

    lblText = new TNoteTextView(this);
    lblText->setFont(ArialFont(TextPixels(textPixels), true));
    connect(lblText, &TNoteTextView::Grown, this, &TVisualTextNote::FitTextHeight);
    connect(&TextSizes(), &TTextSizes::Changed, this, [this] {
        lblText->setFont(ArialFont(TextPixels(textPixels), true));
        LayoutText();
    });
    QPalette palette = lblText->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    lblText->setPalette(palette);
    lblText->setGeometry(3, 27, 179, 150);
    AttachMoveGesture(lblText);

    resize(designSize);
}

TXiTrackBar& TVisualTextNote::TrackBar()
{
    if (!ScrollBar) {
        ScrollBar = new TXiTrackBar(this);
        ScrollBar->SetBackgroundColor(Color());
        ScrollBar->setAccessibleName(QStringLiteral("Przewijanie tekstu notatki"));
        ScrollBar->setGeometry(TrackBarRect());
        connect(ScrollBar, &TXiTrackBar::Changed, this, &TVisualTextNote::ScrollBarChange);
    }
    return *ScrollBar;
}

bool TVisualTextNote::TrackBarShown() const
{
    return ScrollBar && ScrollBar->isVisible();
}

void TVisualTextNote::ColorChanged()
{
    if (ScrollBar)
        ScrollBar->SetBackgroundColor(Color());
}

void TVisualTextNote::ShowNote(QPoint position, const QString& text, TNote* note, const QString& colorText)
{
    SetColorText(colorText);
    FullText = text;
    PlaceFromNote(position, note);
    // Laid out before the window shows: while a window is hidden, its labels post no layout requests, and
    // with many notes loading each further request was matched by Qt against every event still queued.
    FitParts();
    LayoutText();
    show();
    // Every note shows at the start; most are not looked at again until the mouse or a screen reader comes.
    DropIdleAccessibleObjects(this);
}

void TVisualTextNote::LayoutText()
{
    NameAfterText(KindName(), FullText);
    lblText->SetText(FullText);
    lblText->SetWrapWidth(lblText->width() - 2);
    LayOutVisiblePart();
    // The text is taller than the view as soon as the lines laid out so far are.
    const bool tooTall = lblText->TextHeight() > lblText->height();
    if (tooTall)
        TrackBar().show();
    else if (ScrollBar)
        ScrollBar->hide();
    // Laid out again only when the track bar takes its width.
    if (tooTall) {
        lblText->SetWrapWidth(lblText->width() - 24);
        LayOutVisiblePart();
    }
    FitTextHeight();
    // A hidden track bar leaves the text at its top, as a viewport without scrolling shows it.
    ScrollTo(tooTall ? ScrollBar->Position() : 0);
}

void TVisualTextNote::LayOutVisiblePart()
{
    // Past the scroll position as well, so that a note shows its text where its track bar stands.
    lblText->LayOut(lblText->height() + (TrackBarShown() ? ScrollBar->Position() : 0));
}

void TVisualTextNote::FitTextHeight()
{
    if (ScrollBar)
        ScrollBar->SetRange(0, std::max(1, lblText->TextHeight() - lblText->height()));
}

void TVisualTextNote::ScrollTo(int y)
{
    scroll_ = std::clamp(y, 0, std::max(0, lblText->TextHeight() - lblText->height()));
    lblText->ScrollTo(scroll_);
}

void TVisualTextNote::ScrollBarChange()
{
    ScrollTo(ScrollBar->Position());
}

void TVisualTextNote::wheelEvent(QWheelEvent* event)
{
    if (!TrackBarShown())
        return;
    // Touchpads send small turns; a step is taken for each full notch, as a wheel sends.
    wheelAngle_ += event->angleDelta().y();
    while (std::abs(wheelAngle_) >= wheelNotch) {
        const int direction = wheelAngle_ > 0 ? -1 : 1;
        wheelAngle_ += direction * wheelNotch;
        ScrollTo(scroll_ + direction * WheelStep);
        ScrollBar->SetPosition(scroll_);
    }
}

void TVisualTextNote::StripMouseUp(TResizeEdge edge)
{
    TVisualNote::StripMouseUp(edge);
    LayoutText();
}

void TVisualTextNote::resizeEvent(QResizeEvent* event)
{
    TVisualNote::resizeEvent(event);
    FitParts();
}

void TVisualTextNote::FitParts()
{
    // The text view follows all four edges, the track bar the right one; the text itself is wrapped anew only
    // when a resize ends.
    lblText->setGeometry(TextArea());
    if (ScrollBar)
        ScrollBar->setGeometry(TrackBarRect());
}

QRect TVisualTextNote::TrackBarRect() const
{
    // Over the text view's right edge, reaching two pixels past it.
    const QRect area = TextArea();
    return {area.x() + area.width() - 22, area.y(), 24, area.height()};
}
