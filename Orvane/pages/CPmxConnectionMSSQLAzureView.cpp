#include "CPmxConnectionMSSQLAzureView.h"

#include "CPmxConnectionMSSQLAzure.h"

CPmxConnectionMSSQLAzureView::CPmxConnectionMSSQLAzureView(CPmxConnectionMSSQLAzure& page, QWidget* pParent)
    : CPmxConnectionMSSQLView(page, pParent, true)
{
}
