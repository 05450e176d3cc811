/*
 * Lays out the run's form in a two-column grid and looks after two controls by itself: the
 * editable session name and the log. A typed name goes to the step at once through StoreText and
 * OnEditChange. State comes back through Refresh, which leaves the other controls to the base
 * class, rewrites the name only when it differs, and hands the log to RefreshLog, which appends
 * just the part not shown yet.
 */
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

#include "gui/base/CPmxControlState.h"
#include "base/CPmxLayout.h"
#include "base/CPmxQtText.h"
#include "gui/steps/CPmxStepExecution.h"

CPmxStepExecutionView::CPmxStepExecutionView(CPmxStepExecution& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true)
{
    // Mnemonics clear of the wizard's own buttons and step buttons.
    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(12, 12, 12, 12);
    CPmxLayout form(*this, pLayout);
    // The row is claimed up front so that the label in column 0 and the nested layout with the
    // combo and its button in column 1 share it.
    const int nNameRow = form.NextRow();
    CPmxLayout name = form.AddRow({nNameRow, 1});
    m_pName = name.AddPlaced<QComboBox>({1}, CPmxStepExecution::IDC_SESSION_NAME);
    m_pName->setEditable(true);
    // Without this, pressing Enter would add the typed text to the combo's own list.
    m_pName->setInsertPolicy(QComboBox::NoInsert);
    m_pName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* pNameLabel = new QLabel(QStringLiteral("Sess&ion name:"), this);
    pNameLabel->setBuddy(m_pName);
    form.Place(pNameLabel, {nNameRow, 0});
    name.Add<QPushButton>(CPmxStepExecution::IDC_SAVE, QStringLiteral("Sa&ve"));
    form.At<QCheckBox>({form.NextRow(), 0, 1, 2}, CPmxStepExecution::IDC_AUTO_STORE,
                       QStringLiteral("Save the session automatically when a &run starts"));
    form.At<QCheckBox>({form.NextRow(), 0, 1, 2}, CPmxStepExecution::IDC_AUTO_STRUCTURE_UPDATE,
                       QStringLiteral("Take tables new to the source automatically (automatic structure u&pdate)"));
    form.At<QCheckBox>({form.NextRow(), 0, 1, 2}, CPmxStepExecution::IDC_HANDLE_SELECTED,
                       QStringLiteral("Read only the se&lected tables"));
    form.Row<QProgressBar>(QStringLiteral("Current operation:"), CPmxStepExecution::IDC_OPERATION);
    form.Row<QProgressBar>(QStringLiteral("Whole run:"), CPmxStepExecution::IDC_TOTAL);
    auto* pLogLabel = new QLabel(QStringLiteral("Lo&g:"), this);
    form.Place(pLogLabel, {form.NextRow(), 0, 1, 2});
    const int nLogRow = form.NextRow();
    m_pLog = form.At<QPlainTextEdit>({nLogRow, 0, 1, 2}, CPmxStepExecution::IDC_LOG);
    m_pLog->setReadOnly(true);
    m_pLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pLog->setTabChangesFocus(true);
    pLogLabel->setBuddy(m_pLog);
    pLayout->setColumnStretch(1, 1);
    // The log's row takes the spare height; the other rows keep theirs.
    pLayout->setRowStretch(nLogRow, 1);
    // The typed name reaches the logic as the user types it.
    connect(m_pName->lineEdit(), &QLineEdit::textEdited, this, [this, &step](const QString& strText) {
        // The text is stored before the step is told of the change. The line edit exists only
        // because the combo was made editable above, and its textEdited signal comes from the
        // user's typing alone, so the setEditText in Refresh does not loop back here.
        Guard([&] {
            step.StoreText(CPmxStepExecution::IDC_SESSION_NAME, CPmxQtText::FromQt(strText));
            step.OnEditChange(CPmxStepExecution::IDC_SESSION_NAME);
        });
    });
}

void CPmxStepExecutionView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    if (nId == CPmxStepExecution::IDC_LOG)
    {
        // The base class never sees the log, so RefreshLog has to apply the visible and enabled
        // states too.
        RefreshLog(state);
        return;
    }
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId != CPmxStepExecution::IDC_SESSION_NAME)
        return;
    // An editable box shows the logic's text, whatever entry is chosen.
    const QString strText = CPmxQtText::ToQt(state.m_strText);
    // Setting an equal text again would throw the cursor to the end while the user types in the
    // middle of the name.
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
        // The text and the count are reset together, or the next Mid would start at the wrong
        // place.
        m_pLog->clear();
        m_nShown = 0;
    }
    if (strText.GetLength() == m_nShown)
        return;
    // With 10 characters shown and 25 in the state, Mid(10) yields the last 15. The count is taken
    // from the state's text, not from the widget: a line end of two characters there becomes one
    // here.
    QString strAdded = CPmxQtText::ToQt(strText.Mid(m_nShown));
    strAdded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A cursor of its own puts the text at the end of the document, wherever the user has clicked
    // or selected in the log.
    QTextCursor cursor(m_pLog->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(strAdded);
    m_nShown = strText.GetLength();
    // Now the widget's own cursor follows, which scrolls to the newest line and drops a selection
    // the user had made.
    m_pLog->moveCursor(QTextCursor::End);
    m_pLog->ensureCursorVisible();
}
