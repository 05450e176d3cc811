#include "CPmxStepExecutionView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>

#include "CPmxControlState.h"
#include "CPmxQtText.h"
#include "CPmxStepExecution.h"

CPmxStepExecutionView::CPmxStepExecutionView(CPmxStepExecution& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true)
{
    // Mnemonics clear of the wizard's own buttons and step buttons.
    auto* pNameLabel = new QLabel(QStringLiteral("Sess&ion name:"), this);
    m_pName = new QComboBox(this);
    m_pName->setEditable(true);
    m_pName->setInsertPolicy(QComboBox::NoInsert);
    m_pName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pNameLabel->setBuddy(m_pName);
    auto* pSave = new QPushButton(QStringLiteral("Sa&ve"), this);
    auto* pAutoStore = new QCheckBox(QStringLiteral("Save the session automatically when a &run starts"), this);
    auto* pAutoUpdate = new QCheckBox(QStringLiteral("Take tables new to the source automatically (automatic structure u&pdate)"), this);
    auto* pSelected = new QCheckBox(QStringLiteral("Read only the se&lected tables"), this);
    auto* pOperationLabel = new QLabel(QStringLiteral("Current operation:"), this);
    auto* pOperation = new QProgressBar(this);
    auto* pTotalLabel = new QLabel(QStringLiteral("Whole run:"), this);
    auto* pTotal = new QProgressBar(this);
    auto* pLogLabel = new QLabel(QStringLiteral("Lo&g:"), this);
    m_pLog = new QPlainTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pLog->setTabChangesFocus(true);
    pLogLabel->setBuddy(m_pLog);

    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(12, 12, 12, 12);
    pLayout->addWidget(pNameLabel, 0, 0);
    auto* pNameRow = new QHBoxLayout;
    pNameRow->addWidget(m_pName, 1);
    pNameRow->addWidget(pSave);
    pLayout->addLayout(pNameRow, 0, 1);
    pLayout->addWidget(pAutoStore, 1, 0, 1, 2);
    pLayout->addWidget(pAutoUpdate, 2, 0, 1, 2);
    pLayout->addWidget(pSelected, 3, 0, 1, 2);
    pLayout->addWidget(pOperationLabel, 4, 0);
    pLayout->addWidget(pOperation, 4, 1);
    pLayout->addWidget(pTotalLabel, 5, 0);
    pLayout->addWidget(pTotal, 5, 1);
    pLayout->addWidget(pLogLabel, 6, 0, 1, 2);
    pLayout->addWidget(m_pLog, 7, 0, 1, 2);
    pLayout->setColumnStretch(1, 1);
    pLayout->setRowStretch(7, 1);

    Bind(CPmxStepExecution::IDC_SESSION_NAME, m_pName);
    Bind(CPmxStepExecution::IDC_SAVE, pSave);
    Bind(CPmxStepExecution::IDC_AUTO_STORE, pAutoStore);
    Bind(CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE, pAutoUpdate);
    Bind(CPmxStepExecution::IDC_HANDLE_SELECTED, pSelected);
    Bind(CPmxStepExecution::IDC_OPERATION, pOperation);
    Bind(CPmxStepExecution::IDC_TOTAL, pTotal);
    Bind(CPmxStepExecution::IDC_LOG, m_pLog);
    // The typed name reaches the logic as the user types it.
    connect(m_pName->lineEdit(), &QLineEdit::textEdited, this, [this, &step](const QString& strText) {
        Guard([&] {
            step.StoreText(CPmxStepExecution::IDC_SESSION_NAME, CPmxQtText::FromQt(strText));
            step.OnEditChange(CPmxStepExecution::IDC_SESSION_NAME);
        });
    });
    SetTabChain({m_pName, pSave, pAutoStore, pAutoUpdate, pSelected, m_pLog});
}

void CPmxStepExecutionView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    if (nId == CPmxStepExecution::IDC_LOG)
    {
        RefreshLog(state);
        return;
    }
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId != CPmxStepExecution::IDC_SESSION_NAME)
        return;
    // An editable box shows the logic's text, whatever entry is chosen.
    const QString strText = CPmxQtText::ToQt(state.m_strText);
    if (m_pName->currentText() != strText)
    {
        const QSignalBlocker blocker(m_pName);
        m_pName->setEditText(strText);
    }
}

void CPmxStepExecutionView::RefreshLog(const CPmxControlState& state)
{
    m_pLog->setVisible(state.m_bVisible);
    m_pLog->setEnabled(state.m_bEnabled);
    const CString& strText = state.m_strText;
    // The logic only appends to the log or empties it.
    if (strText.GetLength() < m_nShown)
    {
        m_pLog->clear();
        m_nShown = 0;
    }
    if (strText.GetLength() == m_nShown)
        return;
    QString strAdded = CPmxQtText::ToQt(strText.Mid(m_nShown));
    strAdded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor(m_pLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(strAdded);
    m_nShown = strText.GetLength();
    m_pLog->moveCursor(QTextCursor::End);
    m_pLog->ensureCursorVisible();
}
