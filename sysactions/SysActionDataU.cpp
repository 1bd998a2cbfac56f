#include "sysactions/SysActionDataU.h"

#include "base/ErrorU.h"
#include "system/ClockU.h"
#include "tasks/DateTimeTextU.h"

namespace {
constexpr qint64 lateAfterMinutes = 5;
}

TSysActionData::TSysActionData(const QString& dateText, const QString& timeText, int kind, const QString& path)
    : TTask(dateText, timeText, false), Kind(kind), Path(path)
{
}

void TSysActionData::ReadStoredText(const QString& text)
{
    QString rest = text, tag, kindText;
    TakeLine(rest, tag);
    TakeLine(rest, DateText);
    TakeLine(rest, TimeText);
    TakeLine(rest, kindText);
    const int kind = TextToInt(kindText);
    // An unknown kind would do nothing and vanish; the file is kept for the user to see instead.
    if (!IsSysActionKind(kind))
        throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest rodzajem akcji systemowej").arg(kindText));
    Kind = kind;
    // A file edited by hand may end in blank lines; they are no part of a path.
    while (rest.endsWith(QLatin1Char('\n')) || rest.endsWith(QLatin1Char('\r')))
        rest.chop(1);
    Path = rest;
}

QString TSysActionData::DescribeStoredText(const QString& text)
{
    struct TStored final : TSysActionData
    {
        TStored() : TSysActionData(QString(), QString(), skShutdown, QString()) { }
        void Edit() override { }
    } action;
    action.ReadStoredText(text);
    return action.GetDescription();
}

QString TSysActionData::GetDescription() const
{
    const QString caption = SysActionCaptions().value(Kind);
    return UsesPath(Kind) ? caption + QStringLiteral(": ") + PathFileName(Path) : caption;
}

QString TSysActionData::GetFileText() const
{
    const QString crlf = QStringLiteral("\r\n");
    return TypeTag + crlf + DateText + crlf + TimeText + crlf + QString::number(Kind) + crlf + Path;
}

bool TSysActionData::IsLate() const
{
    const QDateTime due(TextToDate(DateText), TextToTime(TimeText));
    return due.secsTo(Clock().Now()) / 60 > lateAfterMinutes;
}
