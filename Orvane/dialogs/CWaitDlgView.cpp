#include "CWaitDlgView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "CWaitDlg.h"

CWaitDlgView::CWaitDlgView(CWaitDlg& logic, QWidget* pParent) : CPmxDialogView(logic, pParent), m_wait(logic)
{
    setWindowTitle(QStringLiteral("Please wait"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* pText = new QLabel(this);
    pText->setWordWrap(true);
    pText->setMinimumWidth(320);
    auto* pBusy = new QProgressBar(this);
    pBusy->setTextVisible(false);
    auto* pElapsed = new QLabel(this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pText);
    pLayout->addWidget(pBusy);
    pLayout->addWidget(pElapsed);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    Bind(CWaitDlg::IDC_TEXT, pText);
    Bind(CWaitDlg::IDC_BUSY, pBusy);
    Bind(CWaitDlg::IDC_ELAPSED, pElapsed);
}

CWaitDlgView::~CWaitDlgView()
{
    m_wait.ForgetView(this);
}
