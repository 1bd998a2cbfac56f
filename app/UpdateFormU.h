#pragma once
// The window that announces a newer version, with the link to the download page. One for the whole program,
// created hidden at start, its parts when a version is first shown; closing it hides it.

#include "app/FramedWindowU.h"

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
};

extern TfrmUpdate* frmUpdate;
