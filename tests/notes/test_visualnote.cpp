#include "notes/VisualTextNoteU.h"
#include "system/ImgButtonU.h"
#include "system/PicturesU.h"
#include "system/TrackBarU.h"
#include "system/testing/RecordingDesktopLayerU.h"
#include "tasks/ErrorU.h"

#include <QTest>

namespace {
// A kind that shows something of its own beneath the text, as the date note shows its two lines.
class TNoteWithFooter : public TVisualTextNote
{
public:
    int colorChanges = 0;

protected:
    QRect TextArea() const override { return TVisualTextNote::TextArea().adjusted(0, 0, 0, -40); }
    void ColorChanged() override
    {
        ++colorChanges;
        TVisualTextNote::ColorChanged();
    }
};
}

class TestVisualNote : public QObject
{
    Q_OBJECT

private slots:
    void stickButtonTogglesBetweenDesktopAndTop()
    {
        TRecordingDesktopLayer layer;
        TVisualNote window;
        QCOMPARE(layer.current.value(&window), TDesktopPlace::Desktop);
        window.resize(203, 175);
        window.show();
        const QImage p1 = LoadPicture("P1").toImage(), p2 = LoadPicture("P2").toImage();
        QVERIFY(!p1.isNull() && p1 != p2);
        // Only under the mouse, and above the top-left corner strip it overlaps.
        QVERIFY(window.btnStick->Picture(TImgButton::Normal).isNull());
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        QCOMPARE(window.childAt(6, 4), window.btnStick);
        QVERIFY(!window.Stuck());
        layer.placed.clear();

        window.btnStick->click();
        QVERIFY(window.Stuck());
        QCOMPARE(layer.current.value(&window), TDesktopPlace::OnTop);
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p1);
        window.btnStick->click();
        QVERIFY(!window.Stuck());
        QCOMPARE(layer.placed, QList<TDesktopPlace>({TDesktopPlace::OnTop, TDesktopPlace::Desktop}));
        QCOMPARE(window.btnStick->Picture(TImgButton::Hover).toImage(), p2);
        QVERIFY(window.isVisible());
    }

    void windowIsPaintedInTheNoteColourWithABlackFrame()
    {
        TRecordingDesktopLayer layer;
        TVisualNote window;
        window.resize(120, 110);
        QCOMPARE(window.Color(), QColor(0xFA, 0xFF, 0x95));
        window.SetColorText("80C0FF");
        QCOMPARE(window.Color(), QColor(0x80, 0xC0, 0xFF));
        const QImage picture = window.grab().toImage();
        QCOMPARE(picture.pixelColor(60, 80), QColor(0x80, 0xC0, 0xFF));
        for (const QPoint edge : {QPoint(0, 60), QPoint(119, 60), QPoint(60, 0), QPoint(60, 109)})
            QCOMPARE(picture.pixelColor(edge), QColor(Qt::black));
    }

    void colourThatDoesNotReadLeavesTheColourAsItWas()
    {
        TRecordingDesktopLayer layer;
        TNoteWithFooter window;
        window.SetColorText("FFFF82");
        QVERIFY_THROWS_EXCEPTION(EConvertError, window.SetColorText("GG0000"));
        QCOMPARE(window.Color(), QColor(0xFF, 0xFF, 0x82));
        QCOMPARE(window.colorChanges, 1);
    }

    void kindLaysItsContentIntoItsTextArea()
    {
        TRecordingDesktopLayer layer;
        TNoteWithFooter window;
        window.show();
        window.resize(205, 219);
        QCoreApplication::processEvents();
        QCOMPARE(window.ScrollBox1->geometry(), QRect(3, 27, 198, 148));
        QCOMPARE(window.ScrollBar->geometry(), QRect(179, 27, 24, 148));
    }
};

QTEST_MAIN(TestVisualNote)
#include "test_visualnote.moc"
