/*
 * Builds one form in two variants, chosen by a flag: the public constructor passes false, and a
 * derived view can pass true to get an extra encryption box. The rows are numbered as they are
 * added, so the optional box moves the ones below it down.
 */
#include "CPmxConnectionMSSQLView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/pages/CPmxConnectionMSSQL.h"
#include "base/CPmxLayout.h"

CPmxConnectionMSSQLView::CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent)
    : CPmxConnectionMSSQLView(page, pParent, false)
{
}

CPmxConnectionMSSQLView::CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent, bool bEncryption)
    : CPmxConnectionView(page, pParent)
{
    QVBoxLayout* pLayout = MakePageLayout();
    CPmxLayout form(*this, pLayout);
    CPmxLayout grid = form.AddGrid();
    grid.Row<QComboBox>(tr("Connection type:"), CPmxConnectionMSSQL::IDC_CONNECTION_TYPE);
    grid.Row<QLineEdit>(tr("Ser&ver:"), CPmxConnectionMSSQL::IDC_HOST);
    grid.Row<QLineEdit>(tr("&Port:"), CPmxConnectionMSSQL::IDC_PORT);
    // A check box carries its own text, so it goes straight into column 1, under the edits, and
    // column 0 stays empty.
    grid.At<QCheckBox>({grid.NextRow(), 1}, CPmxConnectionMSSQL::IDC_INTEGRATED_LOGIN, tr("Integrated login (&Kerberos)"));
    grid.Row<QLineEdit>(tr("Lo&gin:"), CPmxConnectionMSSQL::IDC_USER);
    grid.Row<QLineEdit>(tr("Passwo&rd:"), CPmxConnectionMSSQL::IDC_PASSWORD)->setEchoMode(QLineEdit::Password);
    if (bEncryption)
        grid.At<QCheckBox>({grid.NextRow(), 1}, CPmxConnectionMSSQL::IDC_ENCRYPT, tr("&Force encryption"));
    // The TLS box's id is the Source step's own box too: it is bound here, inside the page.
    grid.At<QCheckBox>({grid.NextRow(), 1}, CPmxConnectionMSSQL::IDC_TLS_1_2, tr("Use TLS &1.2"));
    // Reads the coming row's number without taking it, so the list added next and the button after
    // it share that row. Counting from 0, this is row 7 without the encryption box and row 8 with
    // it, which is why the number is not fixed.
    const int nDatabaseRow = grid.GetNextRow();
    MakeEditable(CPmxConnectionMSSQL::IDC_DATABASE,
                 grid.Row<QComboBox>(tr("Databa&se:"), CPmxConnectionMSSQL::IDC_DATABASE));
    grid.At<QPushButton>({nDatabaseRow, 2}, CPmxConnectionMSSQL::IDC_LIST_DATABASES, tr("&List databases"));
    MakeEditable(CPmxConnectionMSSQL::IDC_SCHEMA, grid.Row<QComboBox>(tr("Sche&ma:"), CPmxConnectionMSSQL::IDC_SCHEMA));
    // Only the column of edits and lists widens with the page.
    grid.GetGrid()->setColumnStretch(1, 1);
    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch();
    buttons.Add<QPushButton>(CPmxConnectionMSSQL::IDC_TEST, tr("Test connect&ion"));
    form.AddStretch();
}
