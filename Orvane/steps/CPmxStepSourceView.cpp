/*
 * Sets up the shared connection form with a box id, which adds the tables box.
 */
#include "CPmxStepSourceView.h"

#include "gui/steps/CPmxStepSource.h"

CPmxStepSourceView::CPmxStepSourceView(CPmxStepSource& step, QWidget* pParent)
    : CPmxConnectionStepView(step, pParent, tr("Source database t&ype:"), CPmxStepSource::IDC_SELECTION_DONE)
{
}
