#include "notes/NoteTextViewU.h"

#include "windowkit/WindowHelpersU.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {
// Characters of one paragraph laid out in one go: a paragraph longer than this is laid out piece by piece,
// each piece's last line (perhaps cut short by the piece's end) laid out again with the next piece.
constexpr qsizetype pieceLength = 2000;
// How long one slice of the layout may keep the event loop from everything else.
constexpr int sliceMs = 8;

bool IsBreak(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

QTextOption WrapOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
}

TNoteTextView::TNoteTextView(QWidget* parent) : QWidget(parent) { }

void TNoteTextView::SetText(const QString& text)
{
    text_ = WithoutTrailingBlanks(text);
    lines_.clear();
    textHeight_ = 0;
    next_ = -1;
    slices_.stop();
}

void TNoteTextView::LayOut(int minHeight)
{
    lines_.clear();
    textHeight_ = 0;
    next_ = 0;
    while (!IsComplete() && textHeight_ <= minHeight)
        LayOutStep();
    // One slice more at once: a text of ordinary length is then laid out whole before it first shows.
    LayOutSlice();
    update();
}

void TNoteTextView::Finish()
{
    while (!IsComplete())
        LayOutStep();
    slices_.stop();
    update();
}

void TNoteTextView::ScrollTo(int y)
{
    if (y == scroll_)
        return;
    scroll_ = y;
    update();
}

QString TNoteTextView::text() const
{
    QStringList lines;
    lines.reserve(lines_.size());
    for (const TLine& line : lines_)
        lines.append(text_.mid(line.start, line.length));
    return lines.join(QLatin1Char('\n'));
}

void TNoteTextView::LayOutSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (!IsComplete() && clock.elapsed() < sliceMs)
        LayOutStep();
    if (IsComplete())
        slices_.stop();
    else if (!slices_.isActive())
        slices_.start(0, this);
}

void TNoteTextView::AppendLine(qsizetype start, int length, qreal height)
{
    lines_.append({start, length, textHeight_});
    // A painter's word-wrapped text starts each line on the first whole pixel below the one before it.
    textHeight_ += int(std::ceil(height));
}

void TNoteTextView::LayOutStep()
{
    qsizetype end = next_;
    while (end < text_.size() && !IsBreak(text_[end]))
        ++end;
    const bool cut = end - next_ > pieceLength;
    qsizetype pieceEnd = cut ? next_ + pieceLength : end;
    // A pair of surrogates stays whole.
    if (cut && text_[pieceEnd - 1].isHighSurrogate())
        --pieceEnd;

    QTextLayout layout(text_.mid(next_, pieceEnd - next_), font());
    layout.setTextOption(WrapOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(wrapWidth_);
    layout.endLayout();
    // The last line of a piece that was cut may end only because the piece does: it starts the next piece.
    const int kept = cut && layout.lineCount() > 1 ? layout.lineCount() - 1 : layout.lineCount();
    for (int i = 0; i < kept; ++i) {
        const QTextLine line = layout.lineAt(i);
        AppendLine(next_ + line.textStart(), line.textLength(), line.ascent() + line.descent() + line.leading());
    }
    if (kept == 0) {
        const QFontMetricsF metrics(font());
        AppendLine(next_, 0, metrics.ascent() + metrics.descent() + metrics.leading());
    }

    if (cut) {
        next_ = kept < layout.lineCount() ? next_ + layout.lineAt(kept).textStart() : pieceEnd;
        return;
    }
    if (end >= text_.size()) {
        next_ = -1;
        return;
    }
    // CR LF is one break; a lone CR or LF is one as well.
    next_ = end
        + (text_[end] == QLatin1Char('\r') && end + 1 < text_.size() && text_[end + 1] == QLatin1Char('\n') ? 2 : 1);
}

void TNoteTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.translate(0, -scroll_);
    const QRect area = event->rect().translated(0, scroll_);
    // The first line that reaches into the area: the one before the first that starts below its top.
    auto line = std::upper_bound(lines_.cbegin(), lines_.cend(), area.top(),
                                 [](int y, const TLine& candidate) { return y < candidate.top; });
    if (line != lines_.cbegin())
        --line;
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    for (; line != lines_.cend() && line->top <= area.bottom(); ++line) {
        // Each line drawn as it was laid out: from its own start, so tabs and shaping are the same.
        QTextLayout layout(text_.mid(line->start, line->length), font());
        layout.setTextOption(oneLine);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        layout.draw(&painter, QPointF(0, line->top));
    }
}

void TNoteTextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != slices_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    LayOutSlice();
    emit Grown();
}

void TNoteTextView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Lines laid out with another font would be drawn over each other or apart.
    if (event->type() == QEvent::FontChange && !lines_.isEmpty()) {
        LayOut(0);
        emit Grown();
    }
}
