#pragma once
// Driving a modal editor from a test: acting once its loop runs, and following the Tab order.

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs act on the editor once its modal loop has started; a step that failed never leaves the test waiting.
inline void WhenShown(QDialog& editor, const std::function<void()>& act)
{
    QTimer::singleShot(0, &editor, [&editor, act] {
        QVERIFY(editor.isVisible());
        act();
        if (editor.isVisible())
            editor.reject();
    });
}

// The control that Tab moves to from control.
inline QWidget* NextByTab(QWidget* control)
{
    QWidget* next = control->nextInFocusChain();
    while (next != control && (!(next->focusPolicy() & Qt::TabFocus) || control->isAncestorOf(next)))
        next = next->nextInFocusChain();
    return next;
}
