#include "CPmxConnectionDB2View.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "CPmxConnectionDB2.h"

CPmxConnectionDB2View::CPmxConnectionDB2View(CPmxConnectionDB2& page, QWidget* pParent)
    : CPmxConnectionView(page, pParent)
{
    auto* pHost = new QLineEdit(this);
    auto* pPort = new QLineEdit(this);
    auto* pUser = new QLineEdit(this);
    auto* pPassword = new QLineEdit(this);
    pPassword->setEchoMode(QLineEdit::Password);
    auto* pDatabase = new QLineEdit(this);
    auto* pSchema = new QComboBox(this);
    // Editable from the start, so that its edit takes its place in the Tab order.
    pSchema->setEditable(true);
    auto* pSchemaLabel = new QLabel(tr("Sche&ma:"), this);
    pSchemaLabel->setBuddy(pSchema);
    auto* pListSchemas = new QPushButton(tr("&List schemas"), this);
    auto* pTest = new QPushButton(tr("Test connect&ion"), this);

    auto* pGrid = new QGridLayout;
    int nRow = 0;
    for (auto [pszLabel, pEdit] : {std::pair{"Ser&ver:", pHost}, std::pair{"&Port:", pPort},
                                   std::pair{"Lo&gin:", pUser}, std::pair{"Passwo&rd:", pPassword},
                                   std::pair{"Databa&se:", pDatabase}})
    {
        auto* pLabel = new QLabel(tr(pszLabel), this);
        pLabel->setBuddy(pEdit);
        pGrid->addWidget(pLabel, nRow, 0);
        pGrid->addWidget(pEdit, nRow, 1);
        ++nRow;
    }
    pGrid->addWidget(pSchemaLabel, nRow, 0);
    pGrid->addWidget(pSchema, nRow, 1);
    pGrid->addWidget(pListSchemas, nRow, 2);
    pGrid->setColumnStretch(1, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pTest);
    QVBoxLayout* pLayout = MakePageLayout();
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pButtons);
    pLayout->addStretch();

    Bind(CPmxConnectionDB2::IDC_HOST, pHost);
    Bind(CPmxConnectionDB2::IDC_PORT, pPort);
    Bind(CPmxConnectionDB2::IDC_USER, pUser);
    Bind(CPmxConnectionDB2::IDC_PASSWORD, pPassword);
    Bind(CPmxConnectionDB2::IDC_DATABASE, pDatabase);
    BindEditableCombo(CPmxConnectionDB2::IDC_SCHEMA, pSchema);
    Bind(CPmxConnectionDB2::IDC_SCHEMA_LABEL, pSchemaLabel);
    Bind(CPmxConnectionDB2::IDC_LIST_SCHEMAS, pListSchemas);
    Bind(CPmxConnectionDB2::IDC_TEST, pTest);
    SetTabChain({pHost, pPort, pUser, pPassword, pDatabase, pSchema, pListSchemas, pTest});
}
