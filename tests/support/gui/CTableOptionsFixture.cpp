/*
 * Builds a small tree by hand, root to database to tables, and hangs each table added to the
 * target under the tables element. A test adds a table first and then asks for its element.
 */
#include "gui/CTableOptionsFixture.h"

#include <stdexcept>

#include "CTestTableBuilder.h"
#include "CZxTableInfo.h"

CTableOptionsFixture::CTableOptionsFixture(DBTypes nSrcKind, DBTypes nDestKind)
    : m_source(nSrcKind), m_destination(nDestKind)
{
    m_pDatabaseElement = &m_root.AddChild(CPmxStepConfigTreeElement::TYPE_DATABASE, &m_target, u"sales");
    m_pTablesElement = &m_pDatabaseElement->AddChild(CPmxStepConfigTreeElement::TYPE_TABLES, nullptr);
}

CZxTableInfo& CTableOptionsFixture::AddTable(const char16_t* pszName, bool bParts)
{
    CZxTableInfo* pTable = CTestTableBuilder::AddTable(m_target, pszName, {{u"id", DT_NUMBER}});
    if (bParts)
    {
        CTestTableBuilder::AddIndex(*pTable, u"pk", {u"id"}, 1, 1);
        // The key refers to its own table, so no second table is needed in the target.
        CTestTableBuilder::AddForeignKey(*pTable, u"fk", *pTable, {u"id"});
    }
    // Read with every part chosen, as a backend gives it.
    pTable->SetCopyStructure(0);
    pTable->SetCopyStructure(1);
    m_pTablesElement->AddChild(CPmxStepConfigTreeElement::TYPE_TABLE, pTable);
    return *pTable;
}

CPmxStepConfigTreeElement& CTableOptionsFixture::Element(const CZxTableInfo& table)
{
    // Tables are matched by address, not by name, so pass the very object AddTable returned.
    for (int i = 0; i < m_pTablesElement->GetChildCount(); ++i)
        if (m_pTablesElement->GetChild(i)->GetObject() == &table)
            return *m_pTablesElement->GetChild(i);
    throw std::runtime_error("no element for the table");
}
