// The alert of a window that comes up or is lifted waits for the window's drawing, but not for long: a window
// with nothing to draw still sounds, and a window that goes first goes without its sound.

#include "system/SoundU.h"
#include "windowkit/AlertWhenDrawnU.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {
class TPaintedWindow final : public QWidget
{
public:
    TPaintedWindow() { resize(200, 100); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Notes, at each alert, how often the window had been painted by then.
class TAlertWitness final : public TSound
{
public:
    explicit TAlertWitness(TPaintedWindow* window) : window_(window) { SetSound(this); }
    ~TAlertWitness() override { SetSound(nullptr); }
    // -1: the window was gone.
    void PlayAlert() override { paintsWhenPlayed.append(window_ ? window_->paints : -1); }

    QList<int> paintsWhenPlayed;

private:
    QPointer<TPaintedWindow> window_;
};
}

class TestAlertWhenDrawn : public QObject
{
    Q_OBJECT

private slots:
    void playsOnceAfterTheWindowIsDrawn_data()
    {
        QTest::addColumn<bool>("onScreenBefore"); // false: shown together with the alert
        QTest::newRow("a window that comes up") << false;
        QTest::newRow("a window on screen already") << true;
    }

    void playsOnceAfterTheWindowIsDrawn()
    {
        QFETCH(bool, onScreenBefore);
        TPaintedWindow window;
        TAlertWitness witness(&window);
        if (onScreenBefore) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        window.show();
        PlayAlertWhenDrawn(&window);
        QVERIFY(witness.paintsWhenPlayed.isEmpty());
        QTRY_COMPARE(witness.paintsWhenPlayed.size(), 1);
        QVERIFY(witness.paintsWhenPlayed[0] > 0);

        // Drawn again later, the window does not sound again.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(2 * longestAlertWait);
        QCOMPARE(witness.paintsWhenPlayed.size(), 1);
    }

    void aWindowThatGoesFirstDoesNotSound()
    {
        auto* window = new TPaintedWindow;
        TAlertWitness witness(window);
        window->show();
        PlayAlertWhenDrawn(window);
        delete window;
        QTest::qWait(2 * longestAlertWait);
        QVERIFY(witness.paintsWhenPlayed.isEmpty());
    }
};

QTEST_MAIN(TestAlertWhenDrawn)
#include "test_alertwhendrawn.moc"
