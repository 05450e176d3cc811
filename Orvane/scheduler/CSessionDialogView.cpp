/*
 * Builds an embedded form of four labelled rows in one grid and leaves their contents to the base
 * view.
 */
#include "CSessionDialogView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "base/CPmxLayout.h"
#include "gui/scheduler/CSessionDialog.h"

namespace
{
// Room for a script's whole path in the user's data folder.
constexpr int kPathCharacters = 64;
}

CSessionDialogView::CSessionDialogView(CSessionDialog& page, QWidget* pParent) : CPmxDialogView(page, pParent, true)
{
    auto* pLayout = new QGridLayout(this);
    CPmxLayout form(*this, pLayout);
    form.Row<QLineEdit>(QStringLiteral("Task &name:"), CSessionDialog::IDC_TASK_NAME);
    auto* pPath = form.Row<QLineEdit>(QStringLiteral("Sc&ript:"), CSessionDialog::IDC_SCRIPT_PATH);
    // Measured in the box's own font, so the width follows the font size.
    pPath->setMinimumWidth(pPath->fontMetrics().averageCharWidth() * kPathCharacters);
    form.Row<QComboBox>(QStringLiteral("&Program:"), CSessionDialog::IDC_PRODUCT);
    form.Row<QComboBox>(QStringLiteral("Saved &session:"), CSessionDialog::IDC_SESSION);
    pLayout->setColumnStretch(1, 1);
    // After four rows the next one is unused; stretching it keeps the form at the top when the
    // page is taller.
    pLayout->setRowStretch(form.GetNextRow(), 1);
}
