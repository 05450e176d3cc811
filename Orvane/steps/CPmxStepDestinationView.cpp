#include "CPmxStepDestinationView.h"

#include "CPmxStepDestination.h"

CPmxStepDestinationView::CPmxStepDestinationView(CPmxStepDestination& step, QWidget* pParent)
    : CPmxConnectionStepView(step, pParent, tr("Destination t&ype:"), 0)
{
}
