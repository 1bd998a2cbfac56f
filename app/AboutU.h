#pragma once
// The about window: who made the program and how to reach them. Its e-mail and home-page rows are links.

#include "windowkit/FramedWindowU.h"

class QLabel;
class TImgButton;

class TfrmAbout final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAbout)

public:
    TfrmAbout();

    // Shows the window, or brings it forward when it is open already.
    void ShowInFront();

    QLabel* background;
    TImgButton* btnClose;
    TImgButton* mail;
    TImgButton* URL;

public slots:
    void btnCloseClick();
    void mailClick();
    void URLClick();
};

// The one about window, created on first use and created anew if it was ever destroyed.
TfrmAbout* AboutWindow();
