// Which window system the program asks Qt for, for every kind of session it may start in.

#include "system/WindowSystemChoiceU.h"

#include <QHash>
#include <QTest>

// Each row gives the four variables a session may have and the value expected for QT_QPA_PLATFORM;
// an empty "chosen" means the program leaves Qt's own choice alone.
class TestWindowSystemChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("chosen");

        // When a Wayland session also has an X display, X11 is asked for first and Wayland stays
        // in the list behind it.
        const QByteArray x11First = "xcb;wayland";
        QTest::newRow("Wayland session with Xwayland")
            << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland") << x11First;
        // Wayland is recognised from the socket name alone or from the session type alone, as long
        // as DISPLAY is set too.
        QTest::newRow("Wayland socket, session type unknown")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-1") << QByteArray() << x11First;
        QTest::newRow("session type wayland, no socket named")
            << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("wayland") << x11First;
        // With no DISPLAY there is no X server to prefer, so nothing is chosen even in a Wayland
        // session.
        QTest::newRow("Wayland without Xwayland stays native")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray();
        QTest::newRow("X11 session is left to Qt")
            << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("x11") << QByteArray();
        QTest::newRow("tty session type with a display")
            << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray("tty") << QByteArray();
        // A non-empty QT_QPA_PLATFORM wins over every other variable, whatever it names.
        QTest::newRow("the user's choice stands on Wayland")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray();
        QTest::newRow("the user's offscreen stands")
            << QByteArray("offscreen") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("nothing at all") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
    }

    void choice()
    {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, chosen);
        const QHash<QByteArray, QByteArray> environment {{"QT_QPA_PLATFORM", qpaPlatform},
                                                         {"DISPLAY", display},
                                                         {"WAYLAND_DISPLAY", waylandDisplay},
                                                         {"XDG_SESSION_TYPE", sessionType}};
        // ChosenQtPlatform reads the environment only through the callback, so the rows never
        // touch the process; a name missing from the hash would give an empty array, like an unset
        // variable.
        QCOMPARE(ChosenQtPlatform([&](const char* name) { return environment.value(name); }), chosen);
    }

    // The program's own start: the variable is set for Qt only when it decided something.
    void appliedToTheProcess()
    {
        // An empty QT_QPA_PLATFORM counts as unset: the first call below still chooses.
        qputenv("QT_QPA_PLATFORM", "");
        qputenv("DISPLAY", ":7");
        qputenv("WAYLAND_DISPLAY", "wayland-7");
        QVERIFY(ChooseQtPlatform());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
        // The second call sees the value the first one wrote, now non-empty, so it decides
        // nothing, returns false and leaves that value as it was.
        QVERIFY(!ChooseQtPlatform());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb;wayland"));
    }
};

QTEST_GUILESS_MAIN(TestWindowSystemChoice)
#include "test_windowsystemchoice.moc"
