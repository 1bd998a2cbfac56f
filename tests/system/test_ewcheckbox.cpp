/*
 * Tests TEwCheckBox: clicks on either the box or its caption toggle it and emit clicked, while
 * setChecked does not emit clicked. The caption turns to the Highlight colour under the mouse, and
 * the caption and box colours come from the palette. Shows renders the widget into a transparent
 * image and looks for the colour in the caption area only.
 */
#include "windowkit/EwCheckBoxU.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {
// Whether the caption has a nearly opaque pixel of about that colour (text edges are blended).
bool Shows(TEwCheckBox& box, const QColor& colour)
{
    // The image starts transparent, so only what the widget paints itself counts.
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Columns start at BoxSize to skip the box, and a match needs alpha above 200 with a summed
    // channel difference below 60. For example, (0x14, 0x30, 0xf8) matches (0x12, 0x34, 0xfe),
    // since 2 + 4 + 6 = 12.
    for (int y = 0; y < image.height(); ++y)
        for (int x = TEwCheckBox::BoxSize; x < image.width(); ++x)
            if (const QColor seen = image.pixelColor(x, y); seen.alpha() > 200
                && std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green())
                        + std::abs(seen.blue() - colour.blue())
                    < 60)
                return true;
    return false;
}
}

class TestEwCheckBox : public QObject
{
    Q_OBJECT

private slots:
    void userTogglesClickTheProgramsDoNot()
    {
        TEwCheckBox box(QStringLiteral("Powtarzaj co:"));
        box.show();
        QSignalSpy clicks(&box, &QAbstractButton::clicked);
        // The caption is part of the box.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
        QVERIFY(box.isChecked());
        QCOMPARE(clicks.size(), 1);
        // Three pixels from the left edge lies inside the box itself.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(3, box.height() / 2));
        QVERIFY(!box.isChecked());
        QCOMPARE(clicks.size(), 2);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Space);
        QVERIFY(box.isChecked());
        QCOMPARE(clicks.size(), 3);

        // Changes made by the program emit no clicked signal, so the count stays at 3.
        box.setChecked(false);
        box.setChecked(true);
        QCOMPARE(clicks.size(), 3);
    }

    void captionTakesTheHighlightColourUnderTheMouse()
    {
        TEwCheckBox box(QStringLiteral("Przypominaj"));
        QPalette palette = box.palette();
        palette.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0xfe));
        box.setPalette(palette);
        // The caption is white by default; the Highlight colour does not appear until the mouse
        // enters.
        QVERIFY(Shows(box, Qt::white));
        QVERIFY(!Shows(box, QColor(0x12, 0x34, 0xfe)));
        // The enter event is sent straight to the widget, so no real pointer is needed.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&box, &enter);
        QVERIFY(Shows(box, QColor(0x12, 0x34, 0xfe)));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&box, &leave);
        QVERIFY(!Shows(box, QColor(0x12, 0x34, 0xfe)));
    }

    // A checklist note shows its boxes in its own colours: black caption and tick on the note's colour.
    void coloursComeFromThePalette()
    {
        TEwCheckBox box(QStringLiteral("Zakupy"));
        box.setChecked(true);
        QPalette palette = box.palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0x82));
        palette.setColor(QPalette::Text, Qt::black);
        box.setPalette(palette);
        QVERIFY(Shows(box, Qt::black));
        QVERIFY(!Shows(box, Qt::white));
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // This point inside the box, near its right edge and just below the middle, is exactly the
        // Base colour even though the box is checked.
        QCOMPARE(image.pixelColor(TEwCheckBox::BoxSize - 4, box.height() / 2 + 3), QColor(0xff, 0xff, 0x82));
    }
};

QTEST_MAIN(TestEwCheckBox)
#include "test_ewcheckbox.moc"
