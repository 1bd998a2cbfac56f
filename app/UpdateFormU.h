#pragma once
// The window that announces a newer version, with the link to the download page, and that shows a check
// asked for by the user while it runs. One for the whole program, created hidden at start, its parts when it
// is first shown; closing it hides it.

#include "windowkit/FramedWindowU.h"

class QLabel;
class TImgButton;

class TfrmUpdate final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmUpdate)

public:
    TfrmUpdate();

    // Shows the published version text whole, as plain text: right of "Znaleziono nową wersję: " where it
    // fits, else wrapped on the lines below it, with the download link under it. Then shows the window in
    // front; modal (asked for from the menu) blocks the other windows until it is closed and takes the
    // keyboard, the background check's window does neither.
    void ShowVersion(const QString& version, bool modal);
    // Shows, without a version or a link, that a check asked for by the user is running, until ShowVersion
    // or EndChecking.
    void ShowChecking();
    // Hides the window if it still shows a running check.
    void EndChecking();

    QLabel* Background = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblText = nullptr;
    QLabel* lblWersja = nullptr;
    QLabel* lblDownload = nullptr;
    TImgButton* btnClose = nullptr;

public slots:
    void btnCloseClick();
    void lblDownloadClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MakeParts() override;

private:
    void SetVersionText(const QString& version);
    void SetTitle(const QString& title);
    void ShowInFront(bool modal);

    bool checking_ = false;
};

extern TfrmUpdate* frmUpdate;
