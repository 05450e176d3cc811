/*
 * Sets up the shared connection form; box id 0 leaves out the tables box.
 */
#include "CPmxStepDestinationView.h"

#include "gui/steps/CPmxStepDestination.h"

CPmxStepDestinationView::CPmxStepDestinationView(CPmxStepDestination& step, QWidget* pParent)
    : CPmxConnectionStepView(step, pParent, tr("Destination t&ype:"), 0)
{
}
