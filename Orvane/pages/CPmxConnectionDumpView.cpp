/*
 * Builds one form for more than one page: the control ids are read from the page passed in, not
 * from constants, so each page binds its own set.
 */
#include "CPmxConnectionDumpView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/pages/CPmxConnectionDump.h"
#include "base/CPmxLayout.h"

CPmxConnectionDumpView::CPmxConnectionDumpView(CPmxConnectionDump& page, QWidget* pParent)
    : CPmxConnectionView(page, pParent)
{
    const CPmxConnectionDump::CForm& ids = page.GetForm();
    QVBoxLayout* pLayout = MakePageLayout();
    CPmxLayout form(*this, pLayout);
    CPmxLayout grid = form.AddGrid();
    grid.Row<QLineEdit>(tr("Output &file:"), ids.nOutputFile);
    // Row 0 is the output file's row, so a row added above it must move this button too.
    grid.At<QPushButton>({0, 2}, ids.nBrowse, tr("B&rowse..."));
    grid.Row<QLineEdit>(tr("Databa&se name:"), ids.nDatabase);
    grid.At<QCheckBox>({grid.NextRow(), 1}, ids.nInsertComments, tr("&Insert comments"));
    grid.GetGrid()->setColumnStretch(1, 1);
    form.AddStretch();
}
