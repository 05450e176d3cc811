#include "CPmxEditNameDlgView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CPmxEditNameDlg.h"

CPmxEditNameDlgView::CPmxEditNameDlgView(CPmxEditNameDlg& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Rename"));
    auto* pPrompt = new QLabel(this);
    pPrompt->setWordWrap(true);
    // A name may be long; the prompt wraps instead of widening the dialog past the screen.
    pPrompt->setMinimumWidth(360);
    auto* pName = new QLineEdit(this);
    auto* pOk = new QPushButton(QStringLiteral("&OK"), this);
    auto* pOkForAll = new QPushButton(QStringLiteral("OK for &all"), this);
    auto* pCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pOk);
    pButtons->addWidget(pOkForAll);
    pButtons->addWidget(pCancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pPrompt);
    pLayout->addWidget(pName);
    pLayout->addLayout(pButtons);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    Bind(CPmxEditNameDlg::IDC_PROMPT, pPrompt);
    Bind(CPmxEditNameDlg::IDC_NAME, pName);
    Bind(IDOK, pOk);
    Bind(CPmxEditNameDlg::IDC_OK_FOR_ALL, pOkForAll);
    Bind(IDCANCEL, pCancel);
    // The focused button takes Enter; in the edit, OK does.
    for (QPushButton* pButton : {pOk, pOkForAll, pCancel})
        pButton->setAutoDefault(true);
    pOk->setDefault(true);
    SetTabChain({pName, pOk, pOkForAll, pCancel});
}
