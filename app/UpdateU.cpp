/*
 * Runs two update checks on TVersionRequest. TUpdate, the background check, owns its request as a
 * child and deletes itself after any answer. CheckForUpdateNow makes a request with no parent; its
 * lambdas undo the waiting state before they report.
 */
#include "app/UpdateU.h"

#include "app/SettingsU.h"
#include "app/UpdateFormU.h"
#include "app/VersionRequestU.h"
#include "system/MessagesU.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int announceDelayMs = 1000;
}

TUpdate::TUpdate(int timeoutMs) : Client(new TVersionRequest(UpdateUrl(), timeoutMs, this))
{
    connect(Client, &TVersionRequest::Received, this, &TUpdate::Execute);
    // A failure ends the check silently.
    connect(Client, &TVersionRequest::Failed, this, &QObject::deleteLater);
}

void TUpdate::Execute(const QString& versionText)
{
    // The same text means there is nothing to announce.
    if (versionText == VersionText()) {
        deleteLater();
        return;
    }
    // this is the context, so TUpdate lives until the announcement is shown.
    QTimer::singleShot(announceDelayMs, this, [this, versionText] {
        frmUpdate->ShowVersion(versionText, false);
        deleteLater();
    });
}

void CheckForUpdateNow(QAction* menuItem, int timeoutMs)
{
    menuItem->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmUpdate->ShowChecking();
    // The QPointer keeps a menu item that is destroyed during the wait from being touched. Each
    // path restores the one override cursor set above.
    const auto endWaiting = [item = QPointer<QAction>(menuItem)] {
        QGuiApplication::restoreOverrideCursor();
        frmUpdate->EndChecking();
        if (item)
            item->setEnabled(true);
    };
    auto* request = new TVersionRequest(UpdateUrl(), timeoutMs);
    QObject::connect(request, &TVersionRequest::Received, [endWaiting](const QString& versionText) {
        endWaiting();
        if (versionText == VersionText())
            ShowMessage(QStringLiteral("Posiadasz najnowszą wersję!"), QStringLiteral("OK"), TMsgIcon::Information);
        else
            frmUpdate->ShowVersion(versionText, true);
    });
    QObject::connect(request, &TVersionRequest::Failed, [endWaiting](const QString& message) {
        endWaiting();
        ShowMessage(QStringLiteral("Błąd podczas sprawdzania wersji! Komunikat:\r") + message, QStringLiteral("Błąd"),
                    TMsgIcon::Error);
    });
}
