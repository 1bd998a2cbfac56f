#include "app/WindowHelpersU.h"

#include "system/CursorU.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {
// The cursor position at the previous step of a drag. One for all windows: only one drag runs at a time.
QPoint DragPoint;

class TBackgroundDrag final : public QObject
{
public:
    explicit TBackgroundDrag(QWidget* background) : QObject(background) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            DragPoint = Cursor().Pos();
            dragging_ = true;
            return true;
        case QEvent::MouseMove:
            if (dragging_)
                MoveWindow(static_cast<QWidget*>(watched)->window());
            return dragging_;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        default:
            return false;
        }
    }

private:
    // The cursor itself is read rather than the event's position, which moves along with the window.
    static void MoveWindow(QWidget* window)
    {
        const QPoint cursor = Cursor().Pos();
        window->move(window->pos() + (cursor - DragPoint));
        window->show();
        window->raise();
        DragPoint = cursor;
    }

    bool dragging_ = false;
};

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= ' ')
        --end;
    return text.left(end);
}
}

QLabel* NewLabel(QWidget* parent, QPoint place, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(place);
    label->adjustSize();
    return label;
}

void AttachBackgroundDrag(QWidget* background)
{
    background->installEventFilter(new TBackgroundDrag(background));
}

TWrappedText WrapText(const QString& text, int width, const std::function<int(const QString&)>& measure, int widestChar)
{
    const QString source = WithoutTrailingBlanks(text);
    const QChar cr = QLatin1Char('\r'), lf = QLatin1Char('\n'), space = QLatin1Char(' ');
    QString line;
    TWrappedText wrapped;
    qsizetype rememberedSpace = -1;
    qsizetype resultAtSpace = 0; // length of the result up to and with the remembered space
    // The width of the line's first knownLength characters, from the last measurement.
    int knownWidth = 0;
    qsizetype knownLength = 0;
    auto overflows = [&] {
        if (widestChar > 0 && knownWidth + (line.size() - knownLength) * widestChar <= width)
            return false;
        knownWidth = measure(line);
        knownLength = line.size();
        return knownWidth > width;
    };
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar ch = source[i];
        line.append(ch);
        wrapped.text.append(ch);
        if (ch == cr) {
            line.clear();
            knownWidth = knownLength = 0;
            rememberedSpace = -1;
            wrapped.text.append(lf);
            ++wrapped.lines;
            // Only an LF is taken as the second half of the pair; a lone CR keeps the character after it.
            i += (i + 1 < source.size() && source[i + 1] == lf) ? 2 : 1;
            continue;
        }
        if (ch == space) {
            rememberedSpace = i;
            resultAtSpace = wrapped.text.size();
            ++i;
            continue;
        }
        // A single character wider than the label stays on its line: splitting it off again would never end.
        if (line.size() > 1 && overflows()) {
            line.clear();
            knownWidth = knownLength = 0;
            ++wrapped.lines;
            if (rememberedSpace >= 0) {
                // The label breaks at that space by itself.
                wrapped.text.truncate(resultAtSpace);
                i = rememberedSpace + 1;
                rememberedSpace = -1;
            } else {
                wrapped.text.chop(1);
                wrapped.text.append(space);
            }
            continue;
        }
        ++i;
    }
    return wrapped;
}

int WrapLabelText(QLabel* label, const QString& text)
{
    // The inserted spaces only help a label that wraps at words, and outside text is never markup.
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(label->font());
    // One pixel more than the widest glyph covers rounding and kerning between neighbours.
    const TWrappedText wrapped = WrapText(
        text, label->contentsRect().width(), [&](const QString& line) { return metrics.horizontalAdvance(line); },
        metrics.maxWidth() + 1);
    label->setText(wrapped.text);
    return wrapped.lines;
}
