/*
 * Tests TImgButton, which shows one picture for each state (Normal, Hover, Down and Disabled). The
 * state comes from hovering, pressing and being enabled, and any state without a picture of its
 * own shows the Normal picture. The button takes its size from its picture in logical pixels and,
 * when stretched, scales the picture while keeping its proportions. The helpers render the button
 * onto a transparent image and send enter and leave events directly, so no real mouse is involved.
 */
#include "windowkit/ImgButtonU.h"

#include <QEnterEvent>
#include <QTest>

namespace {
QPixmap Solid(QColor color, QSize size = {16, 16})
{
    QPixmap picture(size);
    picture.fill(color);
    return picture;
}

// The button as it paints itself, without any window background behind it.
QImage Rendered(TImgButton& button, qreal ratio = 1)
{
    // Both the size and the ratio are scaled so that the render covers every device pixel; at
    // ratio 2 an 8×8 button fills a 16×16 image.
    QImage image(button.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QColor Centre(TImgButton& button)
{
    const QImage image = Rendered(button);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void Hover(TImgButton& button)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
}

void Leave(TImgButton& button)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
}

const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), grey(Qt::gray), black(Qt::black);
}

class TestImgButton : public QObject
{
    Q_OBJECT

private slots:
    void showsThePictureOfItsState_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("color");
        QTest::newRow("idle") << false << false << true << int(TImgButton::Normal) << red;
        QTest::newRow("under the mouse") << true << false << true << int(TImgButton::Hover) << green;
        QTest::newRow("pressed") << true << true << true << int(TImgButton::Down) << blue;
        QTest::newRow("disabled") << false << false << false << int(TImgButton::Disabled) << grey;
        // Being disabled outweighs hovering: the button shows the Disabled picture.
        QTest::newRow("disabled under the mouse") << true << false << false << int(TImgButton::Disabled) << grey;
    }
    void showsThePictureOfItsState()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, enabled);
        QFETCH(int, state);
        QFETCH(QColor, color);
        TImgButton button(QString {});
        button.SetPicture(TImgButton::Normal, Solid(red));
        button.SetPicture(TImgButton::Hover, Solid(green));
        button.SetPicture(TImgButton::Down, Solid(blue));
        button.SetPicture(TImgButton::Disabled, Solid(grey));
        button.setEnabled(enabled);
        if (hovered)
            Hover(button);
        if (pressed)
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(int(button.CurrentState()), state);
        QCOMPARE(Centre(button), color);
    }

    void returnsToNormalWhenTheMouseLeaves()
    {
        TImgButton button(QString {});
        button.SetPicture(TImgButton::Normal, Solid(red));
        button.SetPicture(TImgButton::Hover, Solid(green));
        Hover(button);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
        // After the release the mouse is still over the button, so it shows the Hover picture
        // rather than Normal.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(Centre(button), green);
        Leave(button);
        QCOMPARE(button.CurrentState(), TImgButton::Normal);
        QCOMPARE(Centre(button), red);
    }

    void missingStatesFollowTheNormalPicture()
    {
        TImgButton button(QString {});
        button.SetPicture(TImgButton::Normal, Solid(red));
        Hover(button);
        QCOMPARE(Centre(button), red);
        // Fallback states follow the current Normal picture, so the hovered button turns black at
        // once.
        button.SetPicture(TImgButton::Normal, Solid(black));
        QCOMPARE(Centre(button), black);
        button.setEnabled(false);
        QCOMPARE(Centre(button), black);
        // With no Disabled picture set, Picture(Disabled) returns the Normal picture.
        QCOMPARE(button.Picture(TImgButton::Disabled).toImage(), Solid(black).toImage());
    }

    // The stick button of a note: nothing to see until the mouse comes.
    void anEmptyNormalPictureShowsNothingUntilHovered()
    {
        TImgButton button(QStringLiteral("btnEdit"));
        // The button's size comes out at 16×16, the size of the pictures set here, although the
        // pictures loaded for btnEdit are 198×38.
        button.SetPicture(TImgButton::Normal, QPixmap());
        button.SetPicture(TImgButton::Hover, Solid(green));
        button.SetPicture(TImgButton::Down, Solid(blue));
        QCOMPARE(button.size(), QSize(16, 16));
        // An empty Normal picture leaves the centre fully transparent.
        QCOMPARE(Centre(button).alpha(), 0);
        Hover(button);
        QCOMPARE(Centre(button), green);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(Centre(button), blue);
    }

    void loadsItsPicturesByName()
    {
        TImgButton edit(QStringLiteral("btnEdit"));
        // The size comes from the loaded Normal picture.
        QCOMPARE(edit.size(), QSize(198, 38));
        const QImage normal = edit.Picture(TImgButton::Normal).toImage();
        for (auto state : {TImgButton::Hover, TImgButton::Down, TImgButton::Disabled})
            QVERIFY2(edit.Picture(state).toImage() != normal, "each state has a picture of its own");

        // The close button has no disabled picture.
        TImgButton close(QStringLiteral("btnClose"));
        // The close button's size is 13×15, and its Disabled state falls back to the Normal
        // picture.
        QCOMPARE(close.size(), QSize(13, 15));
        QCOMPARE(close.Picture(TImgButton::Disabled).toImage(), close.Picture(TImgButton::Normal).toImage());
    }

    void takesTheLogicalSizeOfADensePicture()
    {
        // A checkerboard changes at every pixel, so any scaling would blend neighbours and break
        // the exact comparison.
        QImage dense(16, 16, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                dense.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
        QPixmap picture = QPixmap::fromImage(dense);
        // At ratio 2, a 16×16 pixmap has a logical size of 8×8.
        picture.setDevicePixelRatio(2);
        TImgButton button(QString {});
        button.SetPicture(TImgButton::Normal, picture);
        QCOMPARE(button.size(), QSize(8, 8));
        // Every device pixel of the picture reaches the screen: nothing is scaled down and up again.
        QImage shown = Rendered(button, 2);
        // The ratio is reset to 1 to match dense before the 16×16 pixels are compared.
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown, dense);
    }

    void stretchedPicturesKeepTheirProportions()
    {
        TImgButton button(QString {});
        // Without stretching, resize has no effect and the button keeps the picture's 20×10 size.
        button.SetPicture(TImgButton::Normal, Solid(red, {20, 10}));
        button.resize(10, 10);
        QCOMPARE(button.size(), QSize(20, 10));

        // Stretched into 10×10, the 20×10 picture is halved to 10×5, leaving transparent bands
        // above and below it. Row 5 is red, while rows 1 and 8 are empty.
        button.SetStretch(true);
        button.resize(10, 10);
        QCOMPARE(button.size(), QSize(10, 10));
        const QImage image = Rendered(button);
        QCOMPARE(image.pixelColor(5, 5), red);
        QCOMPARE(image.pixelColor(5, 1).alpha(), 0);
        QCOMPARE(image.pixelColor(5, 8).alpha(), 0);
    }
};

QTEST_MAIN(TestImgButton)
#include "test_imgbutton.moc"
