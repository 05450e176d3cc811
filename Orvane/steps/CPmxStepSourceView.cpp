#include "CPmxStepSourceView.h"

#include "CPmxStepSource.h"

CPmxStepSourceView::CPmxStepSourceView(CPmxStepSource& step, QWidget* pParent)
    : CPmxConnectionStepView(step, pParent, tr("Source database t&ype:"), CPmxStepSource::IDC_SELECTION_DONE)
{
}
