/*
 * Reads, writes and removes the program's value under the Run key in HKEY_CURRENT_USER, and
 * consults the StartupApproved mark to judge whether the entry counts as on. Write and delete
 * failures throw EError with the system's error text; a value that cannot be read counts as
 * absent.
 */
#include "system/WindowsAutostartU.h"

#include "base/ErrorU.h"
#include "base/WindowsErrorU.h"

#include <QDir>

#include <windows.h>

namespace {
const wchar_t valueName[] = L"Stickora";

[[noreturn]] void ThrowRegistryError(LSTATUS status)
{
    throw EError(QStringLiteral("nie można zmienić rejestru systemu (%1)").arg(WindowsErrorText(DWORD(status))));
}

// The value's bytes, empty when it is not there.
QByteArray ReadValue(const QString& key, DWORD types)
{
    const std::wstring path = key.toStdWString();
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), valueName, types, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), valueName, types, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    // The second call may report fewer bytes than the first, so the array is cut to what was
    // really written.
    bytes.truncate(qsizetype(size));
    return bytes;
}

void RemoveValue(const QString& key)
{
    // A value or key already missing counts as removed, so Disable succeeds when nothing is there.
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key.toStdWString().c_str(), valueName);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        ThrowRegistryError(status);
}
}

TWindowsAutostart::TWindowsAutostart(const QString& runKey, const QString& approvedKey)
    : runKey_(runKey), approvedKey_(approvedKey)
{
}

bool TWindowsAutostart::IsEnabled()
{
    const QByteArray command = ReadValue(runKey_, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND);
    // The size is in bytes of wide characters: an empty string is 2 bytes.
    if (command.size() <= 2) // nothing but the closing zero
        return false;
    // The first byte of the mark is odd when the user switched the entry off.
    const QByteArray approval = ReadValue(approvedKey_, RRF_RT_REG_BINARY);
    // No mark at all counts as on; with a mark, a first byte of 3 means off and 2 means on.
    return approval.isEmpty() || (approval[0] & 1) == 0;
}

void TWindowsAutostart::Enable(const QString& programPath)
{
    // The size passed is in bytes and includes the terminating zero: a 20-character command gives
    // 42.
    const std::wstring command = QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(programPath)).toStdWString();
    const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, runKey_.toStdWString().c_str(), valueName, REG_SZ,
                                           command.c_str(), DWORD((command.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS)
        ThrowRegistryError(status);
    // The mark is removed only after the Run value was written; if writing fails, the mark stays
    // as it was.
    RemoveValue(approvedKey_);
}

void TWindowsAutostart::Disable()
{
    RemoveValue(runKey_);
}

std::unique_ptr<TAutostart> CreatePlatformAutostart()
{
    return std::make_unique<TWindowsAutostart>();
}
