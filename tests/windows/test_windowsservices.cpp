// The Windows services: autostart in the registry (under keys of the test's own), the knock on the running
// copy over its pipe, the time changes that Windows sends to top-level windows, the desktop layer's window
// kinds, and starting a program that is not there.

#include "system/DesktopLayerU.h"
#include "system/PlatformDesktopLayerU.h"
#include "system/RunningCopyU.h"
#include "system/WindowsAutostartU.h"
#include "system/WindowsProgramsU.h"
#include "system/WindowsTimeChangesU.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <future>

#include <windows.h>

namespace {
const QString testRoot = QStringLiteral("Software\\StickoraTest");
const QString runKey = testRoot + QStringLiteral("\\Run");
const QString approvedKey = testRoot + QStringLiteral("\\StartupApproved");

QString RegistryText(const QString& key)
{
    wchar_t value[512] {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key.toStdWString().c_str(), L"Stickora", RRF_RT_REG_SZ, nullptr, value, &size)
        != ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(value);
}

void SetApproval(unsigned char first)
{
    const unsigned char mark[12] = {first};
    RegSetKeyValueW(HKEY_CURRENT_USER, approvedKey.toStdWString().c_str(), L"Stickora", REG_BINARY, mark, sizeof mark);
}
}

class TestWindowsServices : public QObject
{
    Q_OBJECT

private slots:
    void init() { RegDeleteTreeW(HKEY_CURRENT_USER, testRoot.toStdWString().c_str()); }
    void cleanupTestCase() { init(); }

    void autostartLivesInTheRunKey();
    void aSecondStartKnocksOnThePipe();
    void clockChangesAreHeard();
    void desktopWindowsAreToolsBeneathTheOthers();
    void aMissingProgramIsSaidSo();
};

void TestWindowsServices::autostartLivesInTheRunKey()
{
    TWindowsAutostart autostart(runKey, approvedKey);
    QVERIFY(!autostart.IsEnabled());
    autostart.Disable(); // nothing to remove is no error
    autostart.Enable(QStringLiteral("C:/Program Files/Stickora/stickora.exe"));
    QCOMPARE(RegistryText(runKey), QStringLiteral("\"C:\\Program Files\\Stickora\\stickora.exe\""));
    QVERIFY(autostart.IsEnabled());
    // Switched off in the Task Manager: the entry stays but does not count; switching on clears the mark.
    SetApproval(0x03);
    QVERIFY(!autostart.IsEnabled());
    SetApproval(0x02);
    QVERIFY(autostart.IsEnabled());
    SetApproval(0x03);
    autostart.Enable(QStringLiteral("C:/stickora.exe"));
    QVERIFY(autostart.IsEnabled());
    autostart.Disable();
    QVERIFY(!autostart.IsEnabled());
    QCOMPARE(RegistryText(runKey), QString());
}

void TestWindowsServices::aSecondStartKnocksOnThePipe()
{
    QTemporaryDir folder;
    TRunningCopy running;
    QSignalSpy shown(&running, &TRunningCopy::ShowRequested);
    QVERIFY(running.Listen(folder.path()));
    // The second start blocks while it knocks, as a second copy of the program would.
    auto knocked = std::async(std::launch::async, [&folder] { return TRunningCopy::Knock(folder.path()); });
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(knocked.get());
    QTemporaryDir other;
    QVERIFY(!TRunningCopy::Knock(other.path(), 300));
}

void TestWindowsServices::clockChangesAreHeard()
{
    TWindowsTimeChanges changes;
    QVERIFY(changes.Listens());
    QSignalSpy clock(&changes, &TTimeChanges::ClockChanged);
    QSignalSpy resumed(&changes, &TTimeChanges::Resumed);
    // As the system sends it to every top-level window when the clock is set.
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_TIMECHANGE, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
    QTRY_COMPARE(clock.count(), 1);
    changes.Hear(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
    changes.Hear(WM_POWERBROADCAST, PBT_APMSUSPEND);
    QCOMPARE(resumed.count(), 1);
}

void TestWindowsServices::desktopWindowsAreToolsBeneathTheOthers()
{
    const auto layer = CreatePlatformDesktopLayer();
    QWidget note;
    layer->Place(&note, TDesktopPlace::Desktop);
    QCOMPARE(note.windowType(), Qt::Tool);
    QVERIFY(note.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    note.show();
    layer->Place(&note, TDesktopPlace::OnTop);
    QCOMPARE(note.windowType(), Qt::Window);
    QVERIFY(note.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!note.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    QVERIFY(note.isVisible());
}

void TestWindowsServices::aMissingProgramIsSaidSo()
{
    TWindowsPrograms programs(100);
    QCOMPARE(programs.Start(QStringLiteral("C:/nie/ma/takiego.exe")), QStringLiteral("plik nie istnieje"));
    bool done = false;
    programs.Close(QStringLiteral("C:/nie/ma/takiego.exe"), [&done](const TCloseOutcome& outcome) {
        QCOMPARE(outcome.Found, 0);
        done = true;
    });
    QTRY_VERIFY(done);
}

QTEST_MAIN(TestWindowsServices)
#include "test_windowsservices.moc"
