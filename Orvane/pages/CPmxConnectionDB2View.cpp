/*
 * Builds the connection form as a grid of labelled edits with a button row under it. The controls
 * are bound to the page's ids, and the schema row is put together by hand because it holds three
 * controls.
 */
#include "CPmxConnectionDB2View.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/pages/CPmxConnectionDB2.h"
#include "base/CPmxLayout.h"

CPmxConnectionDB2View::CPmxConnectionDB2View(CPmxConnectionDB2& page, QWidget* pParent)
    : CPmxConnectionView(page, pParent)
{
    QVBoxLayout* pLayout = MakePageLayout();
    CPmxLayout form(*this, pLayout);
    CPmxLayout grid = form.AddGrid();
    grid.Row<QLineEdit>(tr("Ser&ver:"), CPmxConnectionDB2::IDC_HOST);
    grid.Row<QLineEdit>(tr("&Port:"), CPmxConnectionDB2::IDC_PORT);
    grid.Row<QLineEdit>(tr("Lo&gin:"), CPmxConnectionDB2::IDC_USER);
    grid.Row<QLineEdit>(tr("Passwo&rd:"), CPmxConnectionDB2::IDC_PASSWORD)->setEchoMode(QLineEdit::Password);
    grid.Row<QLineEdit>(tr("Databa&se:"), CPmxConnectionDB2::IDC_DATABASE);
    // The schema's label is a control of its own: it greys with the schema.
    const int nSchemaRow = grid.NextRow();
    // The row number is taken once and shared by the list, its label and the button. Asking for a
    // next row each time would spread them over three rows.
    QComboBox* pSchema = MakeEditable(CPmxConnectionDB2::IDC_SCHEMA, grid.At<QComboBox>({nSchemaRow, 1}, CPmxConnectionDB2::IDC_SCHEMA));
    // The label is made after the list because it needs it as its buddy, so that Alt+M reaches the
    // list.
    grid.At<QLabel>({nSchemaRow, 0}, CPmxConnectionDB2::IDC_SCHEMA_LABEL, tr("Sche&ma:"))->setBuddy(pSchema);
    grid.At<QPushButton>({nSchemaRow, 2}, CPmxConnectionDB2::IDC_LIST_SCHEMAS, tr("&List schemas"));
    grid.GetGrid()->setColumnStretch(1, 1);
    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch();
    buttons.Add<QPushButton>(CPmxConnectionDB2::IDC_TEST, tr("Test connect&ion"));
    // Keeps the form at the top when the page is taller than it needs.
    form.AddStretch();
}
