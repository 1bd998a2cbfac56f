#include "base/SystemReasonU.h"

#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
QString Sentence(TSystemReason reason)
{
    switch (reason) {
    case TSystemReason::NoSpace:
        return QStringLiteral("Na dysku zabrakło miejsca. Zwolnij trochę miejsca i spróbuj ponownie.");
    case TSystemReason::ReadOnly:
        return QStringLiteral("Dysk lub folder jest tylko do odczytu, więc nie można w nim niczego zmienić.");
    case TSystemReason::NoPermission:
        return QStringLiteral("Brak uprawnień do tego pliku lub folderu. Sprawdź, kto jest jego właścicielem i "
                              "kto może go zmieniać.");
    case TSystemReason::NoMemory:
        return QStringLiteral("Zabrakło pamięci. Zamknij inne programy i spróbuj ponownie.");
    case TSystemReason::NoConnection:
        return QStringLiteral("Nie udało się połączyć z serwerem. Sprawdź połączenie z internetem i spróbuj "
                              "ponownie później.");
    case TSystemReason::UntrustedCertificate:
        return QStringLiteral("Certyfikat serwera nie jest zaufany, więc połączenie zostało przerwane. Sprawdź "
                              "datę i godzinę komputera oraz sieć, z której korzystasz.");
    }
    return {};
}

// The error numbers whose text names a common cause, with that cause.
const QList<std::pair<int, TSystemReason>>& KnownErrors()
{
    static const QList<std::pair<int, TSystemReason>> known = {
        {ENOSPC, TSystemReason::NoSpace},
#ifdef EDQUOT // not on Windows
        {EDQUOT, TSystemReason::NoSpace},
#endif
        {EROFS, TSystemReason::ReadOnly},
        {EACCES, TSystemReason::NoPermission},
        {EPERM, TSystemReason::NoPermission},
        {ENOMEM, TSystemReason::NoMemory},
        {ECONNREFUSED, TSystemReason::NoConnection},
        {ENETUNREACH, TSystemReason::NoConnection},
        {EHOSTUNREACH, TSystemReason::NoConnection},
    };
    return known;
}
}

QString ReasonText(TSystemReason reason, const QString& systemText)
{
    const QString detail = systemText.trimmed();
    return detail.isEmpty() ? Sentence(reason) : Sentence(reason) + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString SystemReasonText(const QString& systemText)
{
    // Qt words these errors with the C library's own text for the number, and adds words of its own around
    // it ("Cannot open destination file: …"), so the text is looked for inside.
    for (const auto& [number, reason] : KnownErrors()) {
        if (systemText.contains(qt_error_string(number), Qt::CaseInsensitive))
            return ReasonText(reason, systemText);
    }
    return systemText;
}

QString SystemReasonText(int errorNumber)
{
    // The C library's own text: Qt's reads most numbers as the platform's error codes, which on Windows are
    // other errors than the C library's.
    QString systemText = QString::fromLocal8Bit(std::strerror(errorNumber));
    for (const auto& [number, reason] : KnownErrors()) {
        if (number == errorNumber)
            return ReasonText(reason, systemText);
    }
    return systemText;
}
