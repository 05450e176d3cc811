#include "CPelmixExitView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "CPelmixExit.h"

CPelmixExitView::CPelmixExitView(CPelmixExit& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    auto* pIcon = new QLabel(this);
    auto* pText = new QLabel(QStringLiteral("Do you really want to exit %s?"), this);
    pText->setWordWrap(true);
    pText->setMinimumWidth(360);
    auto* pDoNotAsk = new QCheckBox(QStringLiteral("&Do not ask again"), this);
    auto* pYes = new QPushButton(QStringLiteral("&Yes"), this);
    auto* pNo = new QPushButton(QStringLiteral("&No"), this);

    auto* pQuestion = new QHBoxLayout;
    pQuestion->addWidget(pIcon, 0, Qt::AlignTop);
    pQuestion->addWidget(pText, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pYes);
    pButtons->addWidget(pNo);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pQuestion);
    pLayout->addWidget(pDoNotAsk);
    pLayout->addLayout(pButtons);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    Bind(CPelmixExit::IDC_ICON, pIcon);
    Bind(CPelmixExit::IDC_TEXT, pText);
    Bind(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, pDoNotAsk);
    Bind(IDOK, pYes);
    Bind(IDCANCEL, pNo);
    ShowIcon(pIcon);
    // Enter answers Yes, or the button the user moved the focus to.
    pYes->setAutoDefault(true);
    pNo->setAutoDefault(true);
    pYes->setDefault(true);
    SetTabChain({pDoNotAsk, pYes, pNo});
}

void CPelmixExitView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId == CPelmixExit::IDC_ICON)
        ShowIcon(pWidget);
}

void CPelmixExitView::ShowIcon(QWidget* pWidget)
{
    const int nSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    static_cast<QLabel*>(pWidget)->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(nSize, nSize));
}
