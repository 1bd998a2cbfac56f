#include "notes/NoteU.h"

#include "tasks/DateTimeTextU.h"
#include "tasks/TaskListU.h"

void TNote::SetPosition(QPoint p)
{
    Left = p.x();
    Top = p.y();
    TaskList->SaveTask(this);
}

void TNote::SetSize(QPoint p)
{
    Width = p.x();
    Height = p.y();
    TaskList->SaveTask(this);
}

void TNote::CreateCentered(const QString& text, const QString& colorText, int width, int height, const QRect& screen)
{
    Text = text;
    ColorText = colorText;
    // The screen's own origin counts: a primary monitor need not start at 0,0.
    Left = screen.left() + screen.width() / 2 - width / 2;
    Top = screen.top() + screen.height() / 2 - height / 2;
    Width = width;
    Height = height;
}

void TNote::ReadHeader(QString& payload)
{
    QString line;
    TakeLine(payload, line);
    int* const numbers[] = {&Left, &Top, &Width, &Height};
    for (int* number : numbers) {
        TakeLine(payload, line);
        *number = TextToInt(line);
    }
    TakeLine(payload, ColorText);
}

QString TNote::HeaderText(const QString& tag) const
{
    return QStringList {
        tag, QString::number(Left), QString::number(Top), QString::number(Width), QString::number(Height), ColorText}
        .join(QLatin1String("\r\n"));
}

QString TextFragment(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    const qsizetype cut = text[length - 1].isHighSurrogate() ? length - 1 : length;
    return text.left(cut) + QStringLiteral("...");
}
