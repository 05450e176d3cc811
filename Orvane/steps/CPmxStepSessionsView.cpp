/*
 * Lays out the form for picking a saved session in a two-column grid: the combo, two texts that
 * describe the choice, and a row of buttons. The constructor only creates the controls under the
 * step's ids; this class overrides nothing, so their state and clicks are left to the base class.
 */
#include "CPmxStepSessionsView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/CPmxLayout.h"
#include "base/CPmxPlainLabel.h"
#include "gui/steps/CPmxStepSessions.h"

CPmxStepSessionsView::CPmxStepSessionsView(CPmxStepSessions& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true)
{
    // Mnemonics clear of the wizard's own buttons and step buttons.
    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(12, 12, 12, 12);
    CPmxLayout form(*this, pLayout);
    form.Row<QComboBox>(QStringLiteral("Saved sess&ions:"), CPmxStepSessions::IDC_SESSIONS);
    // The two texts below may wrap, so their labels stay level with the first line.
    form.SetLabelAlignment(Qt::AlignTop);
    for (QLabel* pText : {form.Row<CPmxPlainLabel>(QStringLiteral("Source:"), CPmxStepSessions::IDC_SOURCE_TEXT),
                          form.Row<CPmxPlainLabel>(QStringLiteral("Destination:"), CPmxStepSessions::IDC_DESTINATION_TEXT)})
    {
        pText->setWordWrap(true);
        // The user can mark and copy the texts with the mouse, but not edit them.
        pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    CPmxLayout buttons = form.AddRow({form.NextRow(), 0, 1, 2});
    buttons.Add<QPushButton>(CPmxStepSessions::IDC_NEW, QStringLiteral("New &session"));
    buttons.Add<QPushButton>(CPmxStepSessions::IDC_LOAD, QStringLiteral("&Load"));
    buttons.Add<QPushButton>(CPmxStepSessions::IDC_LOAD_AND_RUN, QStringLiteral("Load and &run"));
    buttons.Add<QPushButton>(CPmxStepSessions::IDC_DELETE, QStringLiteral("Remo&ve"));
    buttons.AddStretch(1);
    pLayout->setColumnStretch(1, 1);
    // The combo, the two texts and the buttons take rows 0 to 3; the empty row 4 takes the spare
    // height and keeps them at the top.
    pLayout->setRowStretch(4, 1);
}
