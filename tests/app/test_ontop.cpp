#include "app/OnTopU.h"
#include "system/testing/RecordingDesktopLayerU.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {
// A window of the size of the reminder pop-up that keeps itself on top.
struct TPopUp
{
    TPopUp() : window(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint))
    {
        window->resize(369, 181);
        onTop = new TOnTop(window.get());
    }

    std::unique_ptr<QWidget> window;
    TOnTop* onTop;
};

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
}

class TestOnTop : public QObject
{
    Q_OBJECT

private slots:
    void showPlacesOnTopRaisesAndGuardsUntilHidden()
    {
        TRecordingDesktopLayer layer;
        TPopUp popUp;
        QWidget& window = *popUp.window;
        QVERIFY(!popUp.onTop->tGuard.isActive());

        popUp.onTop->Show();
        QVERIFY(window.isVisible());
        QCOMPARE(layer.current.value(&window), TDesktopPlace::OnTop);
        QCOMPARE(layer.raised, QList<const QWidget*>({&window}));
        QVERIFY(popUp.onTop->tGuard.isActive());
        QCOMPARE(popUp.onTop->tGuard.interval(), 50);
        // The guard's own timer keeps raising it.
        QTRY_VERIFY(layer.raised.size() >= 3);

        window.close();
        QVERIFY(!popUp.onTop->tGuard.isActive());
        const qsizetype raises = layer.raised.size();
        QTest::qWait(3 * TOnTop::GuardInterval);
        QCOMPARE(layer.raised.size(), raises);
    }

    void guardSkipsWhileAModalWindowIsOpen()
    {
        TRecordingDesktopLayer layer;
        TPopUp popUp;
        popUp.onTop->Show();
        layer.raised.clear();

        QDialog editor;
        editor.setWindowModality(Qt::ApplicationModal);
        editor.show();
        QCOMPARE(QApplication::activeModalWidget(), &editor);
        popUp.onTop->tGuardTimer();
        popUp.onTop->tGuardTimer();
        QVERIFY(layer.raised.isEmpty());
        QVERIFY(popUp.onTop->tGuard.isActive()); // only skipping, not stopped

        editor.close();
        popUp.onTop->tGuardTimer();
        QCOMPARE(layer.raised, QList<const QWidget*>({popUp.window.get()}));
    }

    void aModalWindowOpenAlreadyStaysAboveANewPopUp()
    {
        TRecordingDesktopLayer layer;
        QDialog editor;
        editor.setWindowModality(Qt::ApplicationModal);
        editor.show();
        TPopUp popUp;
        popUp.onTop->Show();
        QCOMPARE(layer.raised, QList<const QWidget*>({popUp.window.get(), &editor}));
        editor.close();
    }

    void neverTakesTheKeyboard()
    {
        // The offscreen platform activates every window it shows, so what is checked here is what the
        // window system is told: show without activating, and never give this window the focus.
        TRecordingDesktopLayer layer;
        TPopUp popUp;
        popUp.onTop->Show();
        QVERIFY(popUp.window->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(popUp.window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    }

    void stopEndsTheGuardOfAWindowThatStaysShown()
    {
        TRecordingDesktopLayer layer;
        TPopUp popUp;
        popUp.window->move(40, 50);
        popUp.window->show();
        popUp.onTop->ShowInPlace();
        QCOMPARE(popUp.window->pos(), QPoint(40, 50));
        QCOMPARE(layer.current.value(popUp.window.get()), TDesktopPlace::OnTop);
        QVERIFY(popUp.onTop->tGuard.isActive());

        popUp.onTop->Stop();
        QVERIFY(!popUp.onTop->tGuard.isActive());
        QVERIFY(popUp.window->isVisible());
    }

    void cascadePosition_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1280, 1024);
        const QSize popUp(369, 181);
        QTest::newRow("first: centred") << screen << popUp << 0 << QPoint(455, 421);
        QTest::newRow("second") << screen << popUp << 1 << QPoint(485, 451);
        QTest::newRow("third") << screen << popUp << 2 << QPoint(515, 481);
        // 422 pixels of room below the centred window: 14 steps fit, the 15th starts again.
        QTest::newRow("last that fits") << screen << popUp << 14 << QPoint(875, 841);
        QTest::newRow("wraps to the centre") << screen << popUp << 15 << QPoint(455, 421);
        QTest::newRow("panel above the free area") << QRect(0, 28, 1280, 996) << popUp << 1 << QPoint(485, 465);
        QTest::newRow("second screen to the left")
            << QRect(-1024, 0, 1024, 768) << QSize(368, 142) << 0 << QPoint(-695, 313);
        QTest::newRow("no room for a step") << QRect(0, 0, 400, 200) << popUp << 3 << QPoint(15, 9);
    }
    void cascadePosition()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(int, index);
        QFETCH(QPoint, expected);
        const QPoint position = TOnTop::CascadePosition(area, size, index);
        QCOMPARE(position, expected);
        QVERIFY(area.contains(QRect(position, size)));
    }

    void windowsOnTopAtOnceCascadeAndAFreedPlaceIsTakenAgain()
    {
        TRecordingDesktopLayer layer;
        TPopUp first, second, third;
        first.onTop->Show();
        second.onTop->Show();
        third.onTop->Show();
        const QPoint centre = TOnTop::CascadePosition(Available(), first.window->size(), 0);
        QCOMPARE(first.window->pos(), centre);
        QCOMPARE(second.window->pos(), centre + QPoint(30, 30));
        QCOMPARE(third.window->pos(), centre + QPoint(60, 60));

        second.window->hide();
        TPopUp fourth;
        fourth.onTop->Show();
        QCOMPARE(fourth.window->pos(), centre + QPoint(30, 30));
        // Shown again after it was hidden, a window takes the next free place, not its old one.
        second.onTop->Show();
        QCOMPARE(second.window->pos(), centre + QPoint(90, 90));
        // A window shown already keeps the place the user may have dragged it to.
        first.window->move(10, 10);
        first.onTop->Show();
        QCOMPARE(first.window->pos(), QPoint(10, 10));
    }

    void aDestroyedWindowGivesItsPlaceFree()
    {
        TRecordingDesktopLayer layer;
        TPopUp first;
        auto second = std::make_unique<TPopUp>();
        first.onTop->Show();
        second->onTop->Show();
        second.reset();
        TPopUp third;
        third.onTop->Show();
        QCOMPARE(third.window->pos(), first.window->pos() + QPoint(30, 30));
    }

    void theQtHintsLayerKeepsAShownWindowGuarded()
    {
        // That layer hides and shows a shown window to change its hints; the guard must go on.
        TQtFlagsDesktopLayer hints(true);
        SetDesktopLayer(&hints);
        TPopUp popUp;
        popUp.window->show();
        popUp.onTop->ShowInPlace();
        QVERIFY(popUp.window->isVisible());
        QVERIFY(popUp.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(popUp.window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(popUp.onTop->tGuard.isActive());
        popUp.onTop->Stop();
        SetDesktopLayer(nullptr);
    }
};

QTEST_MAIN(TestOnTop)
#include "test_ontop.moc"
