/*
 * Gives the program's addresses and its version text. Each address comes from its environment
 * variable when that is set and non-empty, and otherwise from the default compiled in through
 * config-stickora.h.
 */
#include "app/SettingsU.h"

#include "config-stickora.h"

namespace {
QString Setting(const char* variable, const char* fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An empty variable counts as unset, so setting it to nothing cannot blank an address.
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
}

QString AuthorEmail()
{
    return Setting("STICKORA_AUTHOR_EMAIL", STICKORA_DEFAULT_AUTHOR_EMAIL);
}

QUrl AuthorMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + AuthorEmail());
}

QUrl HomePage()
{
    return QUrl(Setting("STICKORA_HOME_PAGE", STICKORA_DEFAULT_HOME_PAGE));
}

QUrl UpdateUrl()
{
    return QUrl(Setting("STICKORA_UPDATE_URL", STICKORA_DEFAULT_UPDATE_URL));
}

QUrl DownloadUrl()
{
    return QUrl(Setting("STICKORA_DOWNLOAD_URL", STICKORA_DEFAULT_DOWNLOAD_URL));
}

QString VersionText()
{
    return QStringLiteral(STICKORA_VERSION_TEXT);
}
