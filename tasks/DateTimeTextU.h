#pragma once
// The texts in which dates, times, numbers and Booleans are held and stored: "dd.mm.yyyy", "hh:mm",
// decimal integers, and "-1"/"0" for Booleans. Every reader is strict and throws EConvertError.

#include <QDate>
#include <QString>
#include <QTime>

QString DateToText(const QDate& date);
QDate TextToDate(const QString& text);

QString TimeToText(const QTime& time);
QTime TextToTime(const QString& text);

QString BoolToText(bool value);
// Any decimal integer (zero is false) or "True"/"False" in any letter case.
bool TextToBool(const QString& text);

// A decimal integer with an optional sign, as a 32-bit value.
int TextToInt(const QString& text);

// Whether the text has the pattern's form, in which 'd' stands for a decimal digit (0-9) and anything else
// for itself.
bool HasDigitForm(QStringView text, QStringView pattern);
