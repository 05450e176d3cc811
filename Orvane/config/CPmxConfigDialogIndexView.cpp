#include "CPmxConfigDialogIndexView.h"

#include "gui/config/CPmxConfigDialogIndex.h"

// Mnemonics clear of the wizard's buttons and step buttons.
CPmxConfigDialogIndexView::CPmxConfigDialogIndexView(CPmxConfigDialogIndex& logic, QWidget* pParent)
    : CPmxConfigDialogTablePartView(logic, pParent, QStringLiteral("&Index name:"))
{
}
