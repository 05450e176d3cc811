/*
 * Shows a text, a busy bar and a time label that the logic fills by id, and tells the logic when
 * the view goes away.
 */
#include "CWaitDlgView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "base/CPmxLayout.h"
#include "gui/dialogs/CWaitDlg.h"

CWaitDlgView::CWaitDlgView(CWaitDlg& logic, QWidget* pParent) : CPmxDialogView(logic, pParent), m_wait(logic)
{
    setWindowTitle(QStringLiteral("Please wait"));
    // CustomizeWindowHint switches off the default frame buttons, and only the title bar is then
    // asked for again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    auto* pText = form.Add<QLabel>(CWaitDlg::IDC_TEXT);
    pText->setWordWrap(true);
    pText->setMinimumWidth(320);
    form.Add<QProgressBar>(CWaitDlg::IDC_BUSY)->setTextVisible(false);
    form.Add<QLabel>(CWaitDlg::IDC_ELAPSED);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}

CWaitDlgView::~CWaitDlgView()
{
    // The logic must still be alive here, so it has to outlive this view.
    m_wait.ForgetView(this);
}
