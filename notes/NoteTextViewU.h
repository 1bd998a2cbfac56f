#pragma once
// A note's text, drawn as plain text wrapped at words (a word wider than the wrap width is split where it no
// longer fits), with the line pitch a painter's word-wrapped text has, and scrolled within the view: the view
// is its own viewport, as a note pays for every widget it holds. Only the lines in the area to paint are drawn, and a
// long text is laid out in slices: as much as a caller needs at once, the rest from the event loop a few milliseconds
// at a time, so that notes of a megabyte show at once and the program goes on answering while they are laid out.

#include <QBasicTimer>
#include <QList>
#include <QWidget>

class TNoteTextView final : public QWidget
{
    Q_OBJECT

public:
    explicit TNoteTextView(QWidget* parent);

    // The text to show, laid out by LayOut; trailing blanks are left out. Lines break at CR, LF and CR LF.
    void SetText(const QString& text);
    // The width the lines are wrapped at by the next LayOut.
    void SetWrapWidth(int width) { wrapWidth_ = width; }
    int WrapWidth() const { return wrapWidth_; }
    // The line of the text at the view's top, in pixels from the text's top.
    void ScrollTo(int y);
    int Scroll() const { return scroll_; }
    // Lays out anew at the wrap width: at once until the lines laid out are taller than minHeight and a
    // few milliseconds more, the rest later (Grown tells of each slice).
    void LayOut(int minHeight);
    // Lays out whatever is left, now.
    void Finish();
    bool IsComplete() const { return next_ < 0; }
    // The height of the lines laid out so far.
    int TextHeight() const { return textHeight_; }
    // The lines laid out so far, joined by line feeds: the text as it is drawn.
    QString text() const;

signals:
    // More lines were laid out from the event loop, or all of them anew after a change of font.
    void Grown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct TLine
    {
        qsizetype start;
        int length;
        int top;
    };

    // Lays out one paragraph, or a piece of a long one, from next_.
    void LayOutStep();
    // Lays out for a few milliseconds, and leaves the rest to the event loop.
    void LayOutSlice();
    void AppendLine(qsizetype start, int length, qreal height);

    QString text_;
    QList<TLine> lines_;
    int textHeight_ = 0;
    int wrapWidth_ = 0;
    int scroll_ = 0;
    // Where the next line starts in text_, or -1 when the text is laid out.
    qsizetype next_ = -1;
    // A bare timer, not a QTimer object with its connection: every note has one.
    QBasicTimer slices_;
};
