/*
 * Puts Qt windows behind the front end, message box and confirm ports with a single object. The
 * error, information and yes/no calls all end in MessageBox, which turns the MB_ flags into a
 * QMessageBox and the pressed button back into an ID code. The constructor registers the forms, so
 * the dialogs opened from the main window find their views.
 */
#include "CPmxQtFrontEnd.h"

#include <QMessageBox>
#include <QWidget>

#include "gui/window/CPelmixDlg.h"
#include "dialogs/CPelmixDlgView.h"
#include "gui/services/CPmxAddressOpener.h"
#include "CPmxForms.h"
#include "base/CPmxQtText.h"
#include "OrvaneMessages.h"

namespace
{
// The mask leaves only the icon bits, so button and default flags in the same value do not matter:
// MB_YESNO | MB_ICONQUESTION is compared as MB_ICONQUESTION.
QMessageBox::Icon ToIcon(UINT nType)
{
    switch (nType & MB_ICONMASK)
    {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

CPmxQtFrontEnd::CPmxQtFrontEnd()
{
    // Resources that sit in a static library can be dropped by the linker unless this macro refers
    // to them.
    Q_INIT_RESOURCE(resources);
    CPmxForms::RegisterAll();
}

int CPmxQtFrontEnd::RunMainWindow(CPelmixDlg& dialog)
{
    // The view holds a reference to the dialog, which must outlive it. Initialize runs before
    // exec() so the window first appears with the state the logic has set.
    CPelmixDlgView view(dialog, nullptr);
    view.Initialize();
    return view.exec();
}

void CPmxQtFrontEnd::ShowError(const CString& strText)
{
    MessageBox(nullptr, strText, OrvaneMessages::GetCaption(), MB_OK | MB_ICONERROR);
}

void CPmxQtFrontEnd::ShowInformation(const CString& strText)
{
    MessageBox(nullptr, strText, OrvaneMessages::GetCaption(), MB_OK | MB_ICONINFORMATION);
}

BOOL CPmxQtFrontEnd::AskYesNo(const CString& strText)
{
    return AskYesNo(strText, OrvaneMessages::GetCaption());
}

void CPmxQtFrontEnd::OpenAddress(const CString& strAddress)
{
    CPmxAddressOpener::Open(strAddress, nullptr);
}

int CPmxQtFrontEnd::MessageBox(HWND hParent, const CString& strText, const CString& strCaption, UINT nType)
{
    // The handle is a QWidget pointer in disguise, as CPmxDialogView::GetWindowHandle returns it;
    // null gives a box without a parent.
    QMessageBox box(ToIcon(nType), CPmxQtText::ToQt(strCaption), CPmxQtText::ToQt(strText), QMessageBox::NoButton,
                    static_cast<QWidget*>(hParent));
    const bool bSecond = (nType & MB_DEFBUTTON2) != 0;
    switch (nType & MB_TYPEMASK)
    {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(bSecond ? QMessageBox::No : QMessageBox::Yes);
        // Escape or closing the box counts as No, so AskYesNo returns FALSE for it.
        box.setEscapeButton(QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        // Escape and the window's close button keep things as they are.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(bSecond ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(bSecond ? QMessageBox::Cancel : QMessageBox::Ok);
        // No escape button is set here because Qt takes Cancel for it by itself.
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec())
    {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    // Covers the OK button, including the lone one shown for styles the first switch does not
    // list.
    default:
        return IDOK;
    }
}

BOOL CPmxQtFrontEnd::AskYesNo(const CString& strText, const CString& strCaption)
{
    return MessageBox(nullptr, strText, strCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
