/*
 * Checks the pictures compiled into the Qt resource under :/pictures. Each named picture must
 * exist at its logical size and at double size as @2x, must not be blank, and must load through
 * LoadPicture at either density. Button pictures come from the buttons table crossed with
 * buttonStates: three states each, plus a disabled one where the flag is set. Other tests check
 * that state pictures differ, that disabled faces share one colour, icon sizes, which menu indexes
 * have icons, and that icons draw what their files hold. picturesLoadWithoutImagePlugins relies on
 * running first, as slots run in declaration order.
 */
#include "windowkit/PicturesU.h"

#include <QColor>
#include <QFile>
#include <QTest>

namespace {
bool IsBlank(const QImage& image)
{
    // Every pixel is compared with the top-left one, so an image of one colour, fully transparent
    // included, counts as blank.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Index 0 gives the plain name, then hover, down and disabled. The loops take the first three, or
// all four when a button has a disabled picture.
const char* const buttonStates[] = {"", "_hover", "_down", "_disabled"};

// The pictures the windows load, by name and size in logical pixels.
struct TButtonPictures
{
    const char* name;
    QSize size;
    // True when a _disabled picture exists and is checked for this button.
    bool disabled;
};

// For example, btnEdit yields four rows: btnEdit, btnEdit_hover, btnEdit_down and
// btnEdit_disabled, each 198x38.
const TButtonPictures buttons[] = {
    {"btnTxtNote", {198, 38}, false},  {"btnAlarmNote", {198, 38}, false},  {"btnCheckListNote", {198, 38}, false},
    {"btnRemind", {198, 38}, false},   {"btnSysAct", {198, 38}, false},     {"btnEdit", {198, 38}, true},
    {"btnDel", {198, 38}, true},       {"btnExecute", {198, 38}, true},     {"btnClose", {13, 15}, false},
    {"note_edit", {16, 16}, true},     {"note_close", {16, 16}, true},      {"btnColor", {71, 25}, false},
    {"btnSave", {100, 29}, false},     {"btnZamknij", {97, 25}, false},     {"btnOdloz", {82, 25}, false},
    {"btnBrowse", {64, 25}, true},     {"btnSaveAction", {94, 25}, false},  {"btnPrzerwij", {124, 38}, false},
    {"btnPostpone", {138, 38}, false}, {"btnSaveRemind", {150, 29}, false},
};
}

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // First, before anything else of this test loads an image: the pictures are PNG files, and reading them
    // must not load every image plugin (each one's library costs every start time and memory).
    void picturesLoadWithoutImagePlugins()
    {
        QVERIFY(!LoadPicture(QStringLiteral("hourglass"), 1).isNull());
        QCOMPARE(PictureSize(QStringLiteral("btnClose")), QSize(13, 15));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Confirming that a Qt library appears in the map shows the map was read in full, so the
        // missing /imageformats/ entry means something.
        QVERIFY(mapped.contains("libQt6Gui"));
        QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin is loaded");
    }

    void everyPictureIsThereAtBothDensities_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        const auto add = [](const QString& name, QSize size) { QTest::newRow(qPrintable(name)) << name << size; };
        add("taskmgr_background", {715, 465});
        add("autor", {217, 23});
        add("www", {301, 21});
        add("pinezka", {22, 22});
        add("P1", {16, 16});
        add("P2", {16, 16});
        add("stick_down", {16, 16});
        add("addtextnote_background", {216, 254});
        add("adddatenote_background", {216, 300});
        add("addchecknote_background", {252, 261});
        add("addremind_background", {284, 302});
        add("panel_background", {369, 181});
        add("globe", {82, 82});
        add("about_background", {400, 200});
        add("addsysaction_background", {252, 152});
        add("hourglass", {82, 82});
        for (const char* icon : {"WAZNA_DATA", "PACZKA", "ROZMOWA", "SPOTKANIE", "DEADLINE", "WYKRZYKNIK", "ZAKUPY",
                                 "PRACA", "WYJAZD", "RANDKA"})
            add(QLatin1String(icon), {128, 128});
        // Indexes 5 and 7 are left out, matching the null icons checked in
        // menuIconsExistOnlyForUsedIndexes.
        for (int index : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11})
            add(QStringLiteral("menu_%1").arg(index), {16, 16});
        for (const TButtonPictures& button : buttons)
            for (int state = 0; state < (button.disabled ? 4 : 3); ++state)
                add(QLatin1String(button.name) + QLatin1String(buttonStates[state]), button.size);
    }
    void everyPictureIsThereAtBothDensities()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage normal(QStringLiteral(":/pictures/%1.png").arg(name));
        QCOMPARE(normal.size(), size);
        QVERIFY2(!IsBlank(normal), "something is painted");
        // The @2x file must be exactly twice the logical size in both directions.
        QCOMPARE(QImage(QStringLiteral(":/pictures/%1@2x.png").arg(name)).size(), size * 2);

        const QPixmap dense = LoadPicture(name, 2);
        QCOMPARE(dense.devicePixelRatio(), 2.0);
        // A device pixel ratio of 2 with the logical size means the pixels come from the @2x file:
        // btnClose gives 26x30 pixels shown as 13x15.
        QCOMPARE(dense.deviceIndependentSize().toSize(), size);
        QCOMPARE(LoadPicture(name, 1).size(), size);
    }

    void buttonStatesLookDifferent()
    {
        for (const TButtonPictures& button : buttons) {
            const QImage normal(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(button.name)));
            // Starting at 1 compares each state only with the normal picture, not with each other.
            for (int state = 1; state < (button.disabled ? 4 : 3); ++state) {
                const QString name = QLatin1String(button.name) + QLatin1String(buttonStates[state]);
                QVERIFY2(QImage(QStringLiteral(":/pictures/%1.png").arg(name)) != normal, qPrintable(name));
            }
        }
    }

    // A disabled button is one grey face whatever its colour when enabled: the face's colour halfway down its
    // left edge, clear of words and pictograms, is the same for all of them.
    void disabledButtonsShareOneFace()
    {
        const auto faceColour = [](const QString& name) {
            const QImage picture(QStringLiteral(":/pictures/%1_disabled.png").arg(name));
            // x = 4 at half height lies on the face, clear of words and pictograms.
            return QColor(picture.pixel(4, picture.height() / 2));
        };
        const QColor reference = faceColour(QStringLiteral("btnEdit"));
        for (const char* name :
             {"btnDel", "btnExecute", "btnBrowse", "btnRestore", "btnRemoveForGood", "btnEmptyBin"}) {
            const QColor face = faceColour(QLatin1String(name));
            // The sum of channel differences allows small drift: being off by 2 in each channel
            // gives 6 and still passes.
            const int difference = std::abs(face.red() - reference.red()) + std::abs(face.green() - reference.green())
                + std::abs(face.blue() - reference.blue());
            QVERIFY2(difference <= 6,
                     qPrintable(
                         QStringLiteral("%1: %2 against %3").arg(QLatin1String(name), face.name(), reference.name())));
        }
    }

    void programIconHasEverySize()
    {
        const QList<QSize> sizes = ProgramIcon().availableSizes();
        for (int edge : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QVERIFY2(sizes.contains(QSize(edge, edge)), qPrintable(QString::number(edge)));
            // Each listed size must be offered by the icon and also be the real size of its file.
            QCOMPARE(QImage(QStringLiteral(":/pictures/stickora_icon_%1.png").arg(edge)).size(), QSize(edge, edge));
        }
    }

    void menuIconsExistOnlyForUsedIndexes()
    {
        QVERIFY(!MenuIcon(0).isNull());
        QVERIFY(!MenuIcon(11).isNull());
        QVERIFY(MenuIcon(5).isNull());
        QVERIFY(MenuIcon(7).isNull());
    }

    // The tray's icons read their files only when drawn; drawn, they must be what the files hold, in every mode.
    void iconsDrawTheirFiles_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QIcon>("fromFile");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QIcon::Mode>("mode");
        const QIcon menuFile(QStringLiteral(":/pictures/menu_11.png"));
        QTest::newRow("menu") << MenuIcon(11) << menuFile << 16 << QIcon::Normal;
        // The same icon is drawn disabled too, so its greyed form must match what Qt makes from
        // the file.
        QTest::newRow("menu, disabled") << MenuIcon(11) << menuFile << 16 << QIcon::Disabled;
        // 22 and 256 cover a small tray size and the largest file.
        for (int edge : {22, 256}) {
            const QIcon programFile(QStringLiteral(":/pictures/stickora_icon_%1.png").arg(edge));
            QTest::addRow("program, %d", edge) << ProgramIcon() << programFile << edge << QIcon::Normal;
        }
    }
    void iconsDrawTheirFiles()
    {
        QFETCH(QIcon, icon);
        QFETCH(QIcon, fromFile);
        QFETCH(int, edge);
        QFETCH(QIcon::Mode, mode);
        const QImage drawn = icon.pixmap(QSize(edge, edge), mode).toImage();
        QCOMPARE(drawn.size(), QSize(edge, edge));
        // The drawn pixmap must match, pixel for pixel, one drawn by an icon made straight from
        // the file.
        QCOMPARE(drawn, fromFile.pixmap(QSize(edge, edge), mode).toImage());
    }

    void unknownPicturesAreNull()
    {
        QVERIFY(LoadPicture(QStringLiteral("no_such_picture"), 1).isNull());
        // An unknown name gives a null pixmap at either density.
        QVERIFY(LoadPicture(QStringLiteral("no_such_picture"), 2).isNull());
    }
};

// A GUI application, since QPixmap and QIcon need one.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
