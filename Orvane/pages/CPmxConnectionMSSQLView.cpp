#include "CPmxConnectionMSSQLView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "CPmxConnectionMSSQL.h"

CPmxConnectionMSSQLView::CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent)
    : CPmxConnectionMSSQLView(page, pParent, false)
{
}

CPmxConnectionMSSQLView::CPmxConnectionMSSQLView(CPmxConnectionMSSQL& page, QWidget* pParent, bool bEncryption)
    : CPmxConnectionView(page, pParent)
{
    auto* pConnectionType = new QComboBox(this);
    auto* pHost = new QLineEdit(this);
    auto* pPort = new QLineEdit(this);
    auto* pIntegrated = new QCheckBox(tr("Integrated login (&Kerberos)"), this);
    auto* pUser = new QLineEdit(this);
    auto* pPassword = new QLineEdit(this);
    pPassword->setEchoMode(QLineEdit::Password);
    auto* pEncrypt = bEncryption ? new QCheckBox(tr("&Force encryption"), this) : nullptr;
    auto* pTLS = new QCheckBox(tr("Use TLS &1.2"), this);
    // Editable from the start, so that their edits take their places in the Tab order.
    auto* pDatabase = new QComboBox(this);
    pDatabase->setEditable(true);
    auto* pSchema = new QComboBox(this);
    pSchema->setEditable(true);
    auto* pListDatabases = new QPushButton(tr("&List databases"), this);
    auto* pTest = new QPushButton(tr("Test connect&ion"), this);

    auto* pGrid = new QGridLayout;
    int nRow = 0;
    auto addRow = [&](const char* pszLabel, QWidget* pField) {
        auto* pLabel = new QLabel(tr(pszLabel), this);
        pLabel->setBuddy(pField);
        pGrid->addWidget(pLabel, nRow, 0);
        pGrid->addWidget(pField, nRow, 1);
        ++nRow;
    };
    addRow("Connection type:", pConnectionType);
    addRow("Ser&ver:", pHost);
    addRow("&Port:", pPort);
    pGrid->addWidget(pIntegrated, nRow++, 1);
    addRow("Lo&gin:", pUser);
    addRow("Passwo&rd:", pPassword);
    if (pEncrypt != nullptr)
        pGrid->addWidget(pEncrypt, nRow++, 1);
    pGrid->addWidget(pTLS, nRow++, 1);
    pGrid->addWidget(pListDatabases, nRow, 2);
    addRow("Databa&se:", pDatabase);
    addRow("Sche&ma:", pSchema);
    pGrid->setColumnStretch(1, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pTest);
    QVBoxLayout* pLayout = MakePageLayout();
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pButtons);
    pLayout->addStretch();

    Bind(CPmxConnectionMSSQL::IDC_CONNECTION_TYPE, pConnectionType);
    Bind(CPmxConnectionMSSQL::IDC_HOST, pHost);
    Bind(CPmxConnectionMSSQL::IDC_PORT, pPort);
    Bind(CPmxConnectionMSSQL::IDC_INTEGRATED_LOGIN, pIntegrated);
    Bind(CPmxConnectionMSSQL::IDC_USER, pUser);
    Bind(CPmxConnectionMSSQL::IDC_PASSWORD, pPassword);
    if (pEncrypt != nullptr)
        Bind(CPmxConnectionMSSQL::IDC_ENCRYPT, pEncrypt);
    // The TLS box's id is the Source step's own box too: it is bound here, inside the page.
    Bind(CPmxConnectionMSSQL::IDC_TLS_1_2, pTLS);
    BindEditableCombo(CPmxConnectionMSSQL::IDC_DATABASE, pDatabase);
    BindEditableCombo(CPmxConnectionMSSQL::IDC_SCHEMA, pSchema);
    Bind(CPmxConnectionMSSQL::IDC_LIST_DATABASES, pListDatabases);
    Bind(CPmxConnectionMSSQL::IDC_TEST, pTest);

    std::vector<QWidget*> order = {pConnectionType, pHost, pPort, pIntegrated, pUser, pPassword};
    if (pEncrypt != nullptr)
        order.push_back(pEncrypt);
    for (QWidget* pWidget : {static_cast<QWidget*>(pTLS), static_cast<QWidget*>(pDatabase),
                             static_cast<QWidget*>(pListDatabases), static_cast<QWidget*>(pSchema),
                             static_cast<QWidget*>(pTest)})
        order.push_back(pWidget);
    SetTabChain(QList<QWidget*>(order.begin(), order.end()));
}
