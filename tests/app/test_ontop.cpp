#include "system/testing/RecordingDesktopLayerU.h"
#include "windowkit/OnTopU.h"
#include "windowkit/PopupGridU.h"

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
        // Three of the guard's intervals: a guard still running would have raised the window by then.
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

    void gridOfTheFreeArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("centre");
        const QSize popUp(369, 181);
        // 3 x 5 cells of 369 x 181, 8 apart, centred: the middle one stands where one window alone is centred.
        QTest::newRow("screen") << QRect(0, 0, 1280, 1024) << popUp << 3 << 5 << QPoint(455, 421);
        QTest::newRow("panel above the free area") << QRect(0, 28, 1280, 996) << popUp << 3 << 5 << QPoint(455, 435);
        QTest::newRow("second screen to the left")
            << QRect(-1024, 0, 1024, 768) << popUp << 2 << 4 << QPoint(-885, 199);
        QTest::newRow("smaller than one window") << QRect(0, 0, 300, 150) << popUp << 1 << 1 << QPoint(0, 0);
    }
    void gridOfTheFreeArea()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QPoint, centre);
        const TPopupGrid grid = PopupGrid(area, size);
        QCOMPARE(grid.columns, columns);
        QCOMPARE(grid.rows, rows);
        QCOMPARE(grid.Cell(grid.CentreCell()).topLeft(), centre);
        for (int index = 0; index < grid.Count(); ++index) {
            const QRect cell = grid.Cell(index);
            QCOMPARE(cell.size(), size);
            if (area.width() >= size.width() && area.height() >= size.height())
                QVERIFY2(area.contains(cell), qPrintable(QString::number(index)));
            for (int other = 0; other < index; ++other)
                QVERIFY(!grid.Cell(other).intersects(cell));
        }
        // Row by row, left to right.
        if (grid.Count() > 1)
            QVERIFY(grid.Cell(1).left() > grid.Cell(0).left() || grid.Cell(1).top() > grid.Cell(0).top());
    }

    void runsCentredAndFreeCells_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        // The 3 x 5 grid of a 1280 x 1024 screen, centre cell 7.
        QTest::newRow("one") << 1 << 7;
        QTest::newRow("two") << 2 << 7;
        QTest::newRow("three across the middle row") << 3 << 6;
        QTest::newRow("ten") << 10 << 3;
        QTest::newRow("every cell") << 15 << 0;
        QTest::newRow("more than fit") << 20 << 0;
    }
    void runsCentredAndFreeCells()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        const TPopupGrid grid = PopupGrid({0, 0, 1280, 1024}, {369, 181});
        QCOMPARE(CentredRunStart(grid, count), start);
    }

    void aFreeCellIsOneNoWindowOverlaps()
    {
        const TPopupGrid grid = PopupGrid({0, 0, 1280, 1024}, {369, 181});
        QCOMPARE(FreeCell(grid, 7, {}), 7);
        QCOMPARE(FreeCell(grid, 7, {grid.Cell(7), grid.Cell(8)}), 9);
        // Round from the last cell to the first.
        QCOMPARE(FreeCell(grid, 14, {grid.Cell(14)}), 0);
        // A window dragged a little into a cell takes it; one a cell's gap away does not.
        QCOMPARE(FreeCell(grid, 7, {grid.Cell(7).translated(100, 30)}), 9);
        QCOMPARE(FreeCell(grid, 7, {grid.Cell(7).translated(0, 181 + PopupGap)}), 7);
        QList<QRect> all;
        for (int index = 0; index < grid.Count(); ++index)
            all.append(grid.Cell(index));
        QCOMPARE(FreeCell(grid, 3, all), -1);
    }

    void windowsShownTogetherStandSideBySideInTheOrderTheyAreDue()
    {
        TRecordingDesktopLayer layer;
        const TPopupGrid grid = PopupGrid(Available(), {369, 181});
        const QDateTime nine(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
        TPopUp late, early, undated;
        late.onTop->Show(nine.addSecs(120));
        early.onTop->Show(nine);
        undated.onTop->Show();
        const int first = CentredRunStart(grid, 3);
        QCOMPARE(early.window->geometry(), grid.Cell(first));
        QCOMPARE(late.window->geometry(), grid.Cell(first + 1));
        QCOMPARE(undated.window->geometry(), grid.Cell(first + 2));
        QVERIFY(early.window->isVisible() && late.window->isVisible() && undated.window->isVisible());

        // Shown later, a window takes a free place beside them, and those up stay where they are.
        QCoreApplication::processEvents();
        TPopUp next;
        next.onTop->Show(nine.addSecs(-60));
        QCOMPARE(next.window->geometry(), grid.Cell(first + 3));
        QCOMPARE(early.window->geometry(), grid.Cell(first));
        // A window shown already keeps the place the user may have dragged it to.
        early.window->move(10, 10);
        early.onTop->Show(nine);
        QCOMPARE(early.window->pos(), QPoint(10, 10));
    }

    void thoseThatDoNotFitWaitForAFreedPlace()
    {
        TRecordingDesktopLayer layer;
        const TPopupGrid grid = PopupGrid(Available(), {369, 181});
        const QDateTime nine(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
        std::vector<std::unique_ptr<TPopUp>> popUps;
        for (int index = 0; index < grid.Count() + 2; ++index) {
            popUps.push_back(std::make_unique<TPopUp>());
            popUps.back()->onTop->Show(nine.addSecs(qint64(60) * index));
        }
        QList<QRect> places;
        for (int index = 0; index < grid.Count(); ++index) {
            QVERIFY(popUps[size_t(index)]->window->isVisible());
            QCOMPARE(popUps[size_t(index)]->window->geometry(), grid.Cell(index));
        }
        TPopUp& waiting = *popUps[size_t(grid.Count())];
        TPopUp& last = *popUps.back();
        QVERIFY(!waiting.window->isVisible() && waiting.onTop->IsWaiting());
        QVERIFY(!last.window->isVisible() && last.onTop->IsWaiting());
        QCoreApplication::processEvents();

        // The one due first of those waiting comes where a closed one stood.
        const QRect freed = popUps[4]->window->geometry();
        popUps[4]->window->close();
        QVERIFY(waiting.window->isVisible());
        QCOMPARE(waiting.window->geometry(), freed);
        QVERIFY(!waiting.onTop->IsWaiting());
        QVERIFY(!last.window->isVisible());

        // A window that goes with its task frees its place as well, at the next turn of the event loop.
        const QRect gone = popUps[2]->window->geometry();
        popUps[2].reset();
        QTRY_VERIFY(last.window->isVisible());
        QCOMPARE(last.window->geometry(), gone);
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
