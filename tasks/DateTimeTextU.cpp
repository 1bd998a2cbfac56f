#include "tasks/DateTimeTextU.h"

#include "base/ErrorU.h"

#include <algorithm>

namespace {
[[noreturn]] void Refuse(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest %2").arg(text, QString::fromUtf8(what)));
}

// Checked by hand rather than by a regular expression: every note's numbers are read at start, and the
// first expression compiled loads and runs the expression engine's compiler before the notes are up.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool AllDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// An integer of 1 to maxDigits decimal digits with an optional sign.
bool IsInteger(QStringView text, qsizetype maxDigits)
{
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.mid(1);
    return text.size() <= maxDigits && AllDigits(text);
}
}

bool HasDigitForm(QStringView text, QStringView pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pattern[i] == u'd' ? !IsDigit(text[i]) : text[i] != pattern[i])
            return false;
    }
    return true;
}

QString DateToText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate TextToDate(const QString& text)
{
    if (!HasDigitForm(text, u"dd.dd.dddd"))
        Refuse(text, "prawidłową datą");
    const QStringView view(text);
    const QDate date(view.mid(6, 4).toInt(), view.mid(3, 2).toInt(), view.mid(0, 2).toInt());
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
    if (!HasDigitForm(text, u"dd:dd"))
        Refuse(text, "prawidłową godziną");
    const QStringView view(text);
    const QTime time(view.mid(0, 2).toInt(), view.mid(3, 2).toInt());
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
    if (!IsInteger(text, text.size()))
        Refuse(text, "wartością logiczną");
    // Any digit other than zero makes the value non-zero, however long the number.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return IsDigit(c) && c != u'0'; });
}

int TextToInt(const QString& text)
{
    bool ok = IsInteger(text, 10);
    const qlonglong value = ok ? text.toLongLong(&ok) : 0;
    if (!ok || value < INT_MIN || value > INT_MAX)
        Refuse(text, "liczbą całkowitą");
    return int(value);
}
