#include "CPmxConfigDialogFKView.h"

#include <QLabel>

#include "base/CPmxLayout.h"
#include "base/CPmxPlainLabel.h"
#include "gui/config/CPmxConfigDialogFK.h"

// Mnemonics clear of the wizard's buttons and step buttons; the actions are read, not edited.
CPmxConfigDialogFKView::CPmxConfigDialogFKView(CPmxConfigDialogFK& logic, QWidget* pParent)
    : CPmxConfigDialogTablePartView(logic, pParent, QStringLiteral("&Key name:"))
{
    GetForm().SetLabelAlignment(Qt::AlignTop);
    for (QLabel* pAction : {GetForm().Row<CPmxPlainLabel>(QStringLiteral("On update:"), CPmxConfigDialogFK::IDC_ON_UPDATE),
                            GetForm().Row<CPmxPlainLabel>(QStringLiteral("On delete:"), CPmxConfigDialogFK::IDC_ON_DELETE)})
        pAction->setWordWrap(true);
}
