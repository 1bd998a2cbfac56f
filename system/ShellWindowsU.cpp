#include "system/ShellU.h"

#include <QTimer>

// windows.h first: the other system headers build on it.
#include <windows.h>

#include <shellapi.h>

namespace {
// The shell opens the address with the program the user chose for it; it answers at once whether one took it.
class TWindowsShell final : public TShell
{
public:
    void Open(const QUrl& url, std::function<void()> couldNotOpen) override
    {
        const std::wstring address = QString::fromLatin1(url.toEncoded()).toStdWString();
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        // A result of 32 or less is an error.
        if (result <= 32)
            QTimer::singleShot(0, std::move(couldNotOpen));
    }
};
}

std::unique_ptr<TShell> CreatePlatformShell()
{
    return std::make_unique<TWindowsShell>();
}
