/*
 * Passes true to the shared form's constructor, which then adds the encryption box.
 */
#include "CPmxConnectionMSSQLAzureView.h"

#include "gui/pages/CPmxConnectionMSSQLAzure.h"

CPmxConnectionMSSQLAzureView::CPmxConnectionMSSQLAzureView(CPmxConnectionMSSQLAzure& page, QWidget* pParent)
    : CPmxConnectionMSSQLView(page, pParent, true)
{
}
