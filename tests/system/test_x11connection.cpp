// The X11 services on a platform that answers as X11 but has no X server (the offscreen one): they are made
// without touching the missing connection, so the program starts there.

#include "system/PlatformDesktopLayerU.h"
#include "system/WindowCloserU.h"
#include "system/X11AtomsU.h"

#include <QTest>

class TestX11Connection : public QObject
{
    Q_OBJECT

private slots:
    void servicesWithoutAnXServer()
    {
        QCOMPARE(X11Connection(), nullptr);
        QVERIFY(!CreatePlatformWindowCloser());
        QVERIFY(CreatePlatformDesktopLayer());
    }
};

QTEST_MAIN(TestX11Connection)
#include "test_x11connection.moc"
