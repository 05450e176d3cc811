/*
 * Builds an embedded form of labelled rows, then on each refresh lets a row's label follow the
 * visibility of its control.
 */
#include "CTaskSettingsDialogView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "base/CPmxLayout.h"
#include "gui/scheduler/CTaskSettingsDialog.h"

CTaskSettingsDialogView::CTaskSettingsDialogView(CTaskSettingsDialog& page, QWidget* pParent)
    : CPmxDialogView(page, pParent, true)
{
    auto* pLayout = new QGridLayout(this);
    CPmxLayout form(*this, pLayout);
    form.Row<QLineEdit>(QStringLiteral("Co&mment:"), CTaskSettingsDialog::IDC_COMMENT);
    form.Row<QLineEdit>(QStringLiteral("R&un as:"), CTaskSettingsDialog::IDC_ACCOUNT);
    // A braced list is evaluated from left to right, so the password row is made before its
    // confirmation, and both then mask what is typed.
    for (auto* pPassword : {form.Row<QLineEdit>(QStringLiteral("Pass&word:"), CTaskSettingsDialog::IDC_PASSWORD),
                            form.Row<QLineEdit>(QStringLiteral("Con&firm password:"), CTaskSettingsDialog::IDC_CONFIRM_PASSWORD)})
        pPassword->setEchoMode(QLineEdit::Password);
    // The check box carries its own text, so it goes in column 1, under the edit boxes.
    form.At<QCheckBox>({form.NextRow(), 1}, CTaskSettingsDialog::IDC_RUN_ONLY_IF_LOGGED_ON,
                       QStringLiteral("Run only while the user is &logged on"));
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(form.GetNextRow(), 1);
}

void CTaskSettingsDialogView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    // The label is found through its buddy, so a label without one stays as it is.
    for (QLabel* pLabel : findChildren<QLabel*>())
    {
        if (pLabel->buddy() == pWidget)
            pLabel->setVisible(state.m_bVisible);
    }
}
