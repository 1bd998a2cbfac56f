/*
 * Builds the shared pieces of the program's frameless windows: labels, picture buttons, framed
 * backgrounds, style sheets for lists and scroll bars, and word wrapping for labels. Two event
 * filters add behaviour to plain labels. One moves the top-level window while the mouse drags its
 * background, keeping the last cursor point in the shared DragPoint. The other loads a label's
 * picture on its first show, then removes and deletes itself. Pictures are scaled or stretched in
 * device pixels so they stay sharp at any screen scale. WrapText places breaks by measuring each
 * line piecewise, and WrapLabelText feeds it the label's font metrics.
 */
#include "windowkit/WindowHelpersU.h"

#include "windowkit/CursorU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/TextSizeU.h"
#include "windowkit/ThemeU.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeView>

#include <cmath>

// The arrow buttons get zero size, so the handle travels the whole groove, and the pages are
// transparent over the panel colour.
QString ScrollBarStyle()
{
    // clang-format off
    return QStringLiteral(
        "QScrollBar:vertical { background: %1; width: 12px; margin: 0; }"
        "QScrollBar::handle:vertical { background: %2; min-height: 20px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(Theme::Panel.name(), Theme::ScrollHandle.name());
    // clang-format on
}

namespace {
// The right and bottom borders of every item and header section in %1 draw the grid. The shared
// scroll bar style is appended as %5, so list scroll bars match the others.
QString ListStyle()
{
    // clang-format off
    return QStringLiteral(
        "QTreeView { background: #555555; color: white; border: none; outline: 0; }"
        "QTreeView::item { border-right: 1px solid %1; border-bottom: 1px solid %1; padding: 1px 2px; }"
        "QTreeView::item:selected { background: %2; color: %3; }"
        "QHeaderView { background: %4; border: none; }"
        "QHeaderView::section { background: %4; color: white; border: none; border-right: 1px solid %1;"
        " border-bottom: 1px solid %1; padding: 2px 4px; }"
        "%5")
        .arg(Theme::ListGrid.name(), Theme::Selection.name(), Theme::SelectionText.name(), Theme::Panel.name(),
             ScrollBarStyle());
    // clang-format on
}

// The cursor position at the previous step of a drag. One for all windows: only one drag runs at a time.
QPoint DragPoint;

// Parented to the background, so it is destroyed together with it.
class TBackgroundDrag final : public QObject
{
public:
    explicit TBackgroundDrag(QWidget* background) : QObject(background) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        // A press of any button records the cursor and starts the drag. The press is consumed, so
        // the background itself never sees it.
        case QEvent::MouseButtonPress:
            DragPoint = Cursor().Pos();
            dragging_ = true;
            return true;
        case QEvent::MouseMove:
            if (dragging_)
                MoveWindow(static_cast<QWidget*>(watched)->window());
            // Moves are consumed only while a drag runs; otherwise they pass on.
            return dragging_;
        case QEvent::MouseButtonRelease:
            // A release of any button ends the drag and is consumed.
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
        // The window moves by the cursor's travel since the previous step. For example, DragPoint
        // (100, 100) and cursor (105, 98) move it by (5, -2). DragPoint then advances, so each
        // step adds only its own travel.
        window->move(window->pos() + (cursor - DragPoint));
        window->show();
        window->raise();
        DragPoint = cursor;
    }

    bool dragging_ = false;
};

class TPictureWhenShown final : public QObject
{
public:
    TPictureWhenShown(QLabel* label, QString picture) : QObject(label), picture_(std::move(picture)) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The picture is loaded once. The filter then detaches and deletes itself later, not while
        // it is still inside its own call.
        if (event->type() == QEvent::Show) {
            static_cast<QLabel*>(watched)->setPixmap(LoadPicture(picture_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        // Always false, so the label still handles every event itself, Show included.
        return false;
    }

private:
    QString picture_;
};
}

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    // Every character up to U+0020 counts as blank: spaces, tabs, CR, LF and the other C0
    // controls. A wholly blank text gives an empty string.
    while (end > 0 && text[end - 1].unicode() <= ' ')
        --end;
    return text.left(end);
}

QLabel* NewLabel(QWidget* parent, QPoint place, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    // Text from outside is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(place);
    // Sized only after text and font are set, so the size fits what is drawn.
    label->adjustSize();
    return label;
}

void SetPictureWhenShown(QLabel* label, const QString& picture)
{
    // The filter is owned by the label and removes itself after the first show.
    label->installEventFilter(new TPictureWhenShown(label, picture));
}

void AttachBackgroundDrag(QWidget* background)
{
    background->installEventFilter(new TBackgroundDrag(background));
}

QLabel* NewPanelBackground(QWidget* client)
{
    auto* background = new QLabel(client);
    SetPictureWhenShown(background, QStringLiteral("panel_background"));
    background->setGeometry(0, 0, 369, 181);
    AttachBackgroundDrag(background);
    return background;
}

QPixmap StretchedPicture(const QString& picture, int height)
{
    QPixmap painted = LoadPicture(picture);
    const QSizeF size = painted.deviceIndependentSize();
    // A picture already tall enough is returned unchanged; it is never shrunk.
    if (height <= size.height())
        return painted;
    const qreal ratio = painted.devicePixelRatio();
    // Allocated in device pixels with the source's ratio, so the painter below works in
    // device-independent units.
    QPixmap tall((QSizeF(size.width(), height) * ratio).toSize());
    tall.setDevicePixelRatio(ratio);
    // Filled with transparency so the picture's own transparent parts stay so.
    tall.fill(Qt::transparent);
    QPainter painter(&tall);
    // Source rectangles are in device pixels, hence the multiplication by ratio. For example, a
    // picture 30 high stretched to 50: edge 10, rows 0–10 stay at 0–10, rows 10–20 stretch over
    // 10–40, and rows 20–30 move to 40–50.
    const qreal edge = std::floor(size.height() / 3), width = size.width();
    const auto source = [&](qreal top, qreal rows) { return QRectF(0, top * ratio, width * ratio, rows * ratio); };
    painter.drawPixmap(QRectF(0, 0, width, edge), painted, source(0, edge));
    painter.drawPixmap(QRectF(0, edge, width, height - 2 * edge), painted, source(edge, size.height() - 2 * edge));
    painter.drawPixmap(QRectF(0, height - edge, width, edge), painted, source(size.height() - edge, edge));
    return tall;
}

QLabel* NewPictureLabel(QWidget* parent, const QRect& area, const QString& picture)
{
    auto* label = new QLabel(parent);
    label->setGeometry(area);
    label->setAlignment(Qt::AlignCenter);
    ShowFittedPicture(label, picture);
    return label;
}

void ShowFittedPicture(QLabel* label, const QString& picture)
{
    const QPixmap original = LoadPicture(picture);
    const qreal ratio = original.devicePixelRatio();
    // Scaled in device pixels, keeping the aspect ratio; the restored ratio makes the label show
    // it at logical size.
    QPixmap fitted = original.scaled(label->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    label->setPixmap(fitted);
}

TWrappedText WrapText(const QString& text, int width, const std::function<qreal(const QString&)>& measure,
                      int widestChar)
{
    // Characters before a new piece that are measured with it: enough for kerning and for the marks and
    // joiners of one letter.
    constexpr qsizetype seam = 8;
    // Trailing blanks are dropped first, so they never add lines or get measured.
    const QString source = WithoutTrailingBlanks(text);
    const QChar cr = QLatin1Char('\r'), lf = QLatin1Char('\n'), space = QLatin1Char(' ');
    TWrappedText wrapped;
    // The current line is always source[lineStart, i]: a break starts the next line at the character that
    // is walked next.
    qsizetype lineStart = 0;
    // -1 means no space on the current line yet.
    qsizetype rememberedSpace = -1;
    qsizetype resultAtSpace = 0; // length of the result up to and with the remembered space
    // The width of source[lineStart, knownEnd), from the measurements so far.
    qreal knownWidth = 0;
    qsizetype knownEnd = 0;
    // Resetting knownEnd to the start means nothing of the new line is measured yet.
    auto startLine = [&](qsizetype start) {
        lineStart = knownEnd = start;
        knownWidth = 0;
        rememberedSpace = -1;
    };
    auto overflows = [&](qsizetype end) {
        // Shortcut with no measuring: even if every unmeasured character were as wide as
        // widestChar, the line would still fit. For example, knownWidth 40, three unmeasured
        // characters, widestChar 10 and width 80 give 70 ≤ 80.
        if (widestChar > 0 && knownWidth + qreal(end - knownEnd) * widestChar <= width)
            return false;
        // The seam never reaches back before the line's start. Measuring the seam plus the new
        // piece, less the seam alone, adds the piece with its kerning at the join.
        const qsizetype from = std::max(lineStart, knownEnd - seam);
        const qreal before = from < knownEnd ? measure(source.mid(from, knownEnd - from)) : 0;
        knownWidth += measure(source.mid(from, end - from)) - before;
        knownEnd = end;
        // The line's width is rounded only for this comparison; knownWidth keeps the fractions.
        return qRound(knownWidth) > width;
    };
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar ch = source[i];
        wrapped.text.append(ch);
        // Each CR comes out as CR LF and starts a new line.
        if (ch == cr) {
            wrapped.text.append(lf);
            ++wrapped.lines;
            // Only an LF is taken as the second half of the pair; a lone CR keeps the character after it.
            i += (i + 1 < source.size() && source[i + 1] == lf) ? 2 : 1;
            startLine(i);
            continue;
        }
        // A space is appended but not measured until the next character's check, which measures up
        // to and including that character.
        if (ch == space) {
            rememberedSpace = i;
            resultAtSpace = wrapped.text.size();
            ++i;
            continue;
        }
        // A pair of surrogates is one character, never split by a break.
        const bool secondOfPair = ch.isLowSurrogate() && i > lineStart && source[i - 1].isHighSurrogate();
        const bool firstOfPair = ch.isHighSurrogate() && i + 1 < source.size() && source[i + 1].isLowSurrogate();
        // A single character wider than the label stays on its line: splitting it off again would never end.
        if (i > lineStart && !secondOfPair && overflows(firstOfPair ? i + 2 : i + 1)) {
            ++wrapped.lines;
            // The result is cut back to just after the space, and the walk resumes after it, so
            // the word is walked again on the new line. No LF is inserted.
            if (rememberedSpace >= 0) {
                // The label breaks at that space by itself.
                wrapped.text.truncate(resultAtSpace);
                startLine(rememberedSpace + 1);
                i = lineStart;
            } else {
                // Without a space, the character just appended is replaced by a space, splitting
                // the word before it. i is unchanged, so that character starts the new line.
                wrapped.text.chop(1);
                wrapped.text.append(space);
                startLine(i);
            }
            continue;
        }
        // After a high surrogate, the low one is walked next as its pair's second half and is
        // never checked for a break.
        ++i;
    }
    return wrapped;
}

int WrapLabelText(QLabel* label, const QString& text)
{
    // The inserted spaces only help a label that wraps at words, and outside text is never markup.
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Floating-point metrics keep the unrounded widths that WrapText adds up.
    const QFontMetricsF metrics(label->font());
    // One pixel more than the widest glyph covers rounding and kerning between neighbours.
    const TWrappedText wrapped = WrapText(
        text, label->contentsRect().width(), [&](const QString& piece) { return metrics.horizontalAdvance(piece); },
        int(std::ceil(metrics.maxWidth())) + 1);
    label->setText(wrapped.text);
    return wrapped.lines;
}

TImgButton* PictureButton(const QString& picture, QWidget* parent, const QRect& place)
{
    auto* button = new TImgButton(picture, parent);
    // Lets the button be found by its picture's name.
    button->setObjectName(picture);
    button->setGeometry(place);
    return button;
}

TWindowFrameParts NewFrameParts(QWidget* client, const QString& picture, const QString& title)
{
    auto* background = new QLabel(client);
    const QPixmap painted = LoadPicture(picture);
    // The background takes the picture's logical size, and the close button is placed from that
    // width, so it stays at the picture's right edge.
    const QSize size = painted.deviceIndependentSize().toSize();
    background->setGeometry(QRect(QPoint(), size));
    background->setPixmap(painted);
    AttachBackgroundDrag(background);
    return {background, NewLabel(client, {5, 2}, title, ArialFont(11)),
            PictureButton(QStringLiteral("btnClose"), client, {size.width() - 16, 1, 13, 15})};
}

void StyleTaskList(QTreeView* list, const QList<int>& columnWidths)
{
    list->setFont(ArialFont(TextPixels(ListTextPixels)));
    // The list is the connection's context, so the connection ends with the list; each text size
    // change re-applies the font.
    QObject::connect(&TextSizes(), &TTextSizes::Changed, list,
                     [list] { list->setFont(ArialFont(TextPixels(ListTextPixels))); });
    list->setStyleSheet(ListStyle());
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = list->header();
    // The last column does not stretch, so the columns keep the widths given below.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    // Widths apply to the header's sections by position, from the first.
    for (int column = 0; column < columnWidths.size(); ++column)
        header->resizeSection(column, columnWidths[column]);
}
