/*
 * Builds and runs the modal form for a system action's kind, program path and due date and time.
 * The constructor lays out the fields and a non-native file dialog, then puts the form in its
 * shutdown state through ShowKind. ShowKind runs again whenever the kind changes, from the list or
 * from EditAction, and turns the path field and browse button on only for kinds that use a path.
 * NewAction and EditAction fill the fields and call Run. The save button reaches btnSaveClick,
 * which accepts only when CheckValues passes, so a closed form leaves both callers' values
 * untouched.
 */
#include "sysactions/AddSysActionU.h"

#include "sysactions/SysActionU.h"
#include "system/ClockU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/TaskListU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// Base colour of the path field when the chosen kind takes no path.
const QColor pathDisabled(0x43, 0x4E, 0x54);

// True when any character is in Unicode's control category, which takes in line feed, carriage
// return and tab.
bool HasControlCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

bool IsThisProgram(const QString& path)
{
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so an own path that cannot be
    // resolved matches nothing rather than every missing file.
    return !own.isEmpty() && QFileInfo(path).canonicalFilePath() == own;
}

void Refuse(const QString& text, const QString& caption)
{
    ShowMessage(text, caption, TMsgIcon::Information);
}
}

TAddSysAction::TAddSysAction(QWidget* parent)
    : TTaskEditor(QSize(252, 152), QStringLiteral("addsysaction_background"), TSysAction::TypeTag, 236, parent)
{
    QWidget* client = Client();
    Label4 = NewLabel(client, {4, 28}, QStringLiteral("Typ zadania:"), ArialFont(11));
    cbSysAction = new QComboBox(client);
    cbSysAction->addItems(SysActionCaptions());
    cbSysAction->setGeometry(72, 25, 172, 21);
    cbSysAction->setFont(ArialFont(11));
    // activated fires only on the user's choice, not on setCurrentIndex, so ShowKind setting the
    // index does not call back into itself.
    connect(cbSysAction, &QComboBox::activated, this, &TAddSysAction::cbSysActionChange);

    lblPath = NewLabel(client, {4, 53}, QStringLiteral("Ścieżka do programu:"), ArialFont(11));
    edtPath = new QLineEdit(client);
    edtPath->setGeometry(4, 72, 174, 19);
    // The path can come only from the file dialog, never from typing.
    edtPath->setReadOnly(true);
    edtPath->setFocusPolicy(Qt::NoFocus);
    edtPath->setFrame(false);
    edtPath->setFont(ArialFont(11));
    btnBrowse = new TImgButton(QStringLiteral("btnBrowse"), client);
    btnBrowse->move(184, 71);
    connect(btnBrowse, &TImgButton::clicked, this, &TAddSysAction::btnBrowseClick);

    Label6 = NewLabel(client, {4, 101}, QStringLiteral("Termin:"), ArialFont(11));
    edtTermin = new TDateField(client);
    edtTermin->setGeometry(43, 98, 61, 19);
    Label5 = NewLabel(client, {112, 101}, QStringLiteral("godz.:"), ArialFont(11));
    edtTerminGodz = new TTimeField(client);
    edtTerminGodz->setGeometry(145, 98, 33, 19);
    SaveOnEnter(edtTermin);
    SaveOnEnter(edtTerminGodz);
    AddSaveButton({154, 125}, QStringLiteral("btnSaveAction"));
    SetTabOrder({cbSysAction, edtTermin, edtTerminGodz});

    od1 = new QFileDialog(this, QStringLiteral("Wybierz program"));
    od1->setFileMode(QFileDialog::ExistingFile);
    // Programs on Linux seldom have an extension: "*" shows every file.
    od1->setNameFilter(QStringLiteral("Wszystkie pliki (*)"));
    od1->setOption(QFileDialog::DontUseNativeDialog);
    od1->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Index 0 with the path field greyed out, until NewAction or EditAction sets the kind.
    ShowKind(skShutdown);
}

void TAddSysAction::ShowKind(int kind)
{
    cbSysAction->setCurrentIndex(kind);
    const bool path = UsesPath(kind);
    QPalette palette = edtPath->palette();
    // All three colour groups get the same colours, so the field keeps the kind's look whatever
    // the window's or widget's state.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, path ? QColor(Qt::white) : pathDisabled);
        palette.setColor(group, QPalette::Text, path ? QColor(Qt::black) : Theme::TextMuted);
    }
    edtPath->setPalette(palette);
    edtPath->setEnabled(path);
    btnBrowse->setEnabled(path);
}

void TAddSysAction::cbSysActionChange()
{
    ShowKind(cbSysAction->currentIndex());
}

void TAddSysAction::btnBrowseClick()
{
    // Opens the dialog at the file already chosen, if any.
    if (!edtPath->text().isEmpty())
        od1->selectFile(edtPath->text());
    const bool chosen = od1->exec() == QDialog::Accepted && !od1->selectedFiles().isEmpty();
    // The completion list of the dialog's file name field outlives the dialog when a typed path was taken
    // with Enter; still open, it would swallow the next click in the editor.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (chosen)
        edtPath->setText(od1->selectedFiles().constFirst());
}

std::unique_ptr<TSysAction> TAddSysAction::NewAction()
{
    // The proposal's date comes from the same sum, so at 23:30 the form proposes 00:30 on the next
    // day.
    const QDateTime proposal = Clock().Now().addSecs(3600);
    edtTermin->setText(DateToText(proposal.date()));
    edtTerminGodz->setText(TimeToText(proposal.time()));
    if (!Run())
        return nullptr;
    return std::make_unique<TSysAction>(edtTermin->ValueText(), edtTerminGodz->ValueText(), cbSysAction->currentIndex(),
                                        edtPath->text());
}

void TAddSysAction::EditAction(QString& dateText, QString& timeText, int& kind, QString& path)
{
    // Kind first, so the list and the path field match the stored kind before the values appear.
    ShowKind(kind);
    edtPath->setText(path);
    edtTermin->setText(dateText);
    edtTerminGodz->setText(timeText);
    if (!Run())
        return;
    dateText = edtTermin->ValueText();
    timeText = edtTerminGodz->ValueText();
    kind = cbSysAction->currentIndex();
    path = edtPath->text();
}

void TAddSysAction::btnSaveClick()
{
    if (CheckValues())
        Accept();
}

bool TAddSysAction::CheckValues()
{
    const int kind = cbSysAction->currentIndex();
    const QString path = edtPath->text();
    // A path is required only for the two program kinds; for the others an empty path passes, and
    // a path kept from an earlier choice is still checked below.
    if (UsesPath(kind) && path.isEmpty()) {
        Refuse(QStringLiteral("Nie podano ścieżki do pliku."), QStringLiteral("Brak ścieżki"));
        return false;
    }
    // A line break in the path would end it in the task file.
    if (HasControlCharacters(path)) {
        Refuse(QStringLiteral("Ścieżka do pliku zawiera znaki sterujące. Wybierz inny plik."),
               QStringLiteral("Nieprawidłowa ścieżka"));
        return false;
    }
    // Only closing is checked: starting another copy of this program passes.
    if (kind == skCloseProgram && IsThisProgram(path)) {
        Refuse(QStringLiteral("Stickora nie może zamknąć samej siebie. Wybierz inny program."),
               QStringLiteral("Nieprawidłowa ścieżka"));
        return false;
    }
    // The fields are checked before their texts are turned into a date and time below.
    if (!edtTermin->IsValid() || !edtTerminGodz->IsValid()) {
        Refuse(QStringLiteral("Nieprawidłowy format daty lub godziny.\rPrzykładowe dane: 01.01.2011 godz. 21:30"),
               QStringLiteral("Nieprawidłowy format"));
        return false;
    }
    // Saved for a minute gone by, a shutdown would start at the next tick, with no time to think again.
    const QDateTime due(TextToDate(edtTermin->ValueText()), TextToTime(edtTerminGodz->ValueText()));
    const QDateTime now = Clock().Now();
    // Now is cut to its whole minute, so the current minute still passes: at 21:30:45 a due time
    // of 21:30 is allowed and 21:29 refused. Starting and closing a program may be set in the
    // past.
    if (EndsSession(kind) && due < QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()))) {
        Refuse(QStringLiteral("Ten termin już minął. Wyłączenie, restart i wylogowanie można zaplanować tylko na "
                              "przyszłość."),
               QStringLiteral("Nieprawidłowy termin"));
        return false;
    }
    return true;
}
