#include "tasks/DateTimeTextU.h"

#include "base/ErrorU.h"

#include <QRegularExpression>

namespace {
[[noreturn]] void Refuse(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest %2").arg(text, QString::fromUtf8(what)));
}
}

QString DateToText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate TextToDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        Refuse(text, "prawidłową datą");
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        Refuse(text, "prawidłową datą");
    return date;
}

QString TimeToText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QTime TextToTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2}):(\\d{2})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        Refuse(text, "prawidłową godziną");
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    if (!time.isValid())
        Refuse(text, "prawidłową godziną");
    return time;
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TextToBool(const QString& text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    if (!integer.match(text).hasMatch())
        Refuse(text, "wartością logiczną");
    // Any digit other than zero makes the value non-zero, however long the number.
    return text.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

int TextToInt(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,10}$"));
    bool ok = integer.match(text).hasMatch();
    const qlonglong value = ok ? text.toLongLong(&ok) : 0;
    if (!ok || value < INT_MIN || value > INT_MAX)
        Refuse(text, "liczbą całkowitą");
    return int(value);
}
