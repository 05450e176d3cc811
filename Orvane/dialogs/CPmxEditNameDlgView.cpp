#include "CPmxEditNameDlgView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogs/CPmxEditNameDlg.h"
#include "base/CPmxLayout.h"

CPmxEditNameDlgView::CPmxEditNameDlgView(CPmxEditNameDlg& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Rename"));
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    auto* pPrompt = form.Add<QLabel>(CPmxEditNameDlg::IDC_PROMPT);
    pPrompt->setWordWrap(true);
    // A name may be long; the prompt wraps instead of widening the dialog past the screen.
    pPrompt->setMinimumWidth(360);
    form.Add<QLineEdit>(CPmxEditNameDlg::IDC_NAME);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch();
    auto* pOk = buttons.Add<QPushButton>(IDOK, QStringLiteral("&OK"));
    // The focused button takes Enter; in the edit, OK does.
    pOk->setAutoDefault(true);
    buttons.Add<QPushButton>(CPmxEditNameDlg::IDC_OK_FOR_ALL, QStringLiteral("OK for &all"))->setAutoDefault(true);
    buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("&Cancel"))->setAutoDefault(true);
    pOk->setDefault(true);
}
