/*
 * Acts as a frame around child views: each one placed here joins a single layout without margins
 * and so fills the window. The first show fits the window to that content, so children should be
 * placed before it. Ending the dialog first closes the dialogs that hang over it.
 */
#include "CPelmixDlgView.h"

#include <QApplication>
#include <QIcon>

#include "gui/window/CPelmixDlg.h"

CPelmixDlgView::CPelmixDlgView(CPelmixDlg& dialog, QWidget* pParent)
    : CPmxDialogView(dialog, pParent), m_pLayout(new QVBoxLayout(this))
{
    QIcon icon;
    for (const char* pszFile : {":/6000-16.png", ":/6000-32.png", ":/6000.png"})
        icon.addFile(QString::fromLatin1(pszFile));
    setWindowIcon(icon);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
}

void CPelmixDlgView::showEvent(QShowEvent* pEvent)
{
    // The window opens at the size its pages need.
    if (!m_bSized)
    {
        // Done on the first show only, so hiding and showing the window again keeps the size the
        // user gave it.
        adjustSize();
        m_bSized = true;
    }
    CPmxDialogView::showEvent(pEvent);
}

void CPelmixDlgView::PlaceChild(CPmxDialogView* pChild)
{
    m_pLayout->addWidget(pChild);
    // A widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    pChild->show();
}

void CPelmixDlgView::EndDialog(int nResult)
{
    // Dialogs still open over the window, with a title, are closed with it.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
    {
        auto* pDialog = qobject_cast<QDialog*>(pWidget);
        if (pDialog != nullptr && pDialog != this && pDialog->isVisible() && pDialog->parentWidget() == this &&
            !pDialog->windowTitle().isEmpty())
            pDialog->close();
    }
    CPmxDialogView::EndDialog(nResult);
}
