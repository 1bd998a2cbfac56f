// The message boxes the user sees: where they open.

#include "system/QtMessagesU.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// Shows one message and answers where its box stood while it was open.
QRect ShownBoxGeometry(TQtMessages& messages, const QString& text = QStringLiteral("Nieprawidłowy kolor!"),
                       const QString& caption = QStringLiteral("Błąd"))
{
    QRect shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown = box->frameGeometry();
        box->accept();
    });
    poll.start(10);
    messages.Show(text, caption, TMsgIcon::Information);
    return shown;
}
}

class TestQtMessages : public QObject
{
    Q_OBJECT

private slots:
    void centredOverTheWindowItBelongsTo_data()
    {
        QTest::addColumn<bool>("modalOwner");
        QTest::addColumn<bool>("otherWindowActive");

        // An editor waits modally, while the window system left the focus on a window in the corner.
        QTest::newRow("modal editor, other window active") << true << true;
        QTest::newRow("modal editor, activated") << true << false;
        QTest::newRow("active plain window") << false << false;
    }

    void centredOverTheWindowItBelongsTo()
    {
        QFETCH(bool, modalOwner);
        QFETCH(bool, otherWindowActive);
        QWidget corner(nullptr, Qt::Window | Qt::FramelessWindowHint);
        corner.setGeometry(0, 0, 120, 90);
        if (otherWindowActive) {
            corner.show();
            QVERIFY(QTest::qWaitForWindowExposed(&corner));
        }
        QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
        owner.setGeometry(300, 200, 360, 260);
        if (modalOwner)
            owner.setWindowModality(Qt::ApplicationModal);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        if (otherWindowActive) {
            // As the window system left it: the focus stays where it was when the editor opened.
            QApplication::setActiveWindow(&corner);
            QCOMPARE(QApplication::activeWindow(), &corner);
        } else {
            owner.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&owner));
        }
        TQtMessages messages;

        const QRect box = ShownBoxGeometry(messages);

        QVERIFY(!box.isEmpty());
        QVERIFY2((box.center() - owner.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box at %1,%2").arg(box.x()).arg(box.y())));
    }

    void withoutAWindowOnThePrimaryScreen()
    {
        TQtMessages messages;
        const QRect box = ShownBoxGeometry(messages);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(!box.isEmpty());
        QVERIFY2((box.center() - screen.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4 on %5x%6")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // A message that the program shows by itself leaves the program going on: no window waits for it, the
    // active window keeps the keyboard, and the box goes away for good once read.
    void notifyLeavesTheOtherWindowsUsable()
    {
        QWidget other(nullptr, Qt::Window | Qt::FramelessWindowHint);
        other.setGeometry(0, 0, 160, 90);
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        TQtMessages messages;

        messages.Notify(QStringLiteral("Nie znaleziono obszaru powiadomień."), QStringLiteral("Stickora"),
                        TMsgIcon::Information);

        QMessageBox* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMessageBox*>(window); found && found->isVisible())
                box = found;
        }
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Nie znaleziono obszaru powiadomień."));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(QApplication::activeWindow(), &other);
        QPointer<QMessageBox> watched(box);
        box->accept();
        QTRY_VERIFY(watched.isNull());
    }

    // A title bar holds the window system's buttons beside the caption: a box as narrow as its short text
    // showed a cut caption.
    void wideEnoughForItsWholeCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("time") << "Nieprawidłowa godzina.\rPrzykładowe dane: 21:30" << "Nieprawidłowy format";
        QTest::newRow("one word") << "Tak." << "Błędny format!";
    }
    void wideEnoughForItsWholeCaption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        TQtMessages messages;
        const QRect box = ShownBoxGeometry(messages, text, caption);
        QFont title = QApplication::font();
        title.setBold(true);
        const int needed = QFontMetrics(title).horizontalAdvance(caption) + 120;
        QVERIFY2(box.width() >= needed, qPrintable(QStringLiteral("%1 wide, needs %2").arg(box.width()).arg(needed)));
    }
};

QTEST_MAIN(TestQtMessages)
#include "test_qtmessages.moc"
