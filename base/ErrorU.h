#pragma once
// Errors are exceptions carrying a user-readable description; whoever catches one shows it after its own prefix.

#include "base/SystemReasonU.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <new>

class EError : public std::exception
{
public:
    explicit EError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) { }
    QString Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that should hold a number, date, time, colour or Boolean does not.
class EConvertError : public EError
{
public:
    using EError::EError;
};

// The description of any caught exception, as the message boxes show it.
inline QString ErrorText(const std::exception& error)
{
    if (auto* own = dynamic_cast<const EError*>(&error))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return ReasonText(TSystemReason::NoMemory, QString::fromLocal8Bit(error.what()));
    return QString::fromLocal8Bit(error.what());
}
