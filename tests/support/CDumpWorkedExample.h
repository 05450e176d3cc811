#pragma once
#include <memory>

#include "CString.h"
#include "DBTypes.h"

// The small structure the script-writer tests write in both dialects: a customer table with an
// identity key, a text with a default, a decimal with a default, a nullable timestamp, binary
// data and an index on the name, and an orders table whose foreign key references it.
// TFamily names the classes of one script family and its type names:
//   DatabaseInfo, TableInfo, FieldInfo, IndexInfo, IndexFieldInfo, ForeignKeyInfo,
//   ForeignKeyFieldInfo; INTEGER, TEXT, DECIMAL, TIMESTAMP, BINARY (type names).
// Header only: it is compiled with the test program of the family.
template <class TFamily>
class CDumpWorkedExample
{
public:
    using DatabaseInfo = typename TFamily::DatabaseInfo;
    using TableInfo = typename TFamily::TableInfo;
    using FieldInfo = typename TFamily::FieldInfo;
    using IndexInfo = typename TFamily::IndexInfo;
    using IndexFieldInfo = typename TFamily::IndexFieldInfo;
    using ForeignKeyInfo = typename TFamily::ForeignKeyInfo;
    using ForeignKeyFieldInfo = typename TFamily::ForeignKeyFieldInfo;

    CDumpWorkedExample()
        : m_pDatabase(std::make_unique<DatabaseInfo>())
    {
        m_pDatabase->SetName(u"shop");
        BuildCustomer();
        BuildOrders();
    }

    DatabaseInfo& GetDatabase() { return *m_pDatabase; }
    TableInfo& GetCustomer() { return *m_pCustomer; }
    TableInfo& GetOrders() { return *m_pOrders; }
    ForeignKeyInfo& GetOrdersKey() { return *m_pOrdersKey; }
    IndexInfo& GetNameIndex() { return *m_pNameIndex; }

    // A column appended to the table; the caller sets what else it needs.
    static FieldInfo* AddField(TableInfo& table, const CString& strName, const CString& strType, int nLength,
                               int nScale, int bNullable)
    {
        auto* pField = new FieldInfo();
        pField->SetName(strName);
        pField->SetSQLType(strType);
        pField->SetSQLLength(nLength);
        pField->SetSQLScale(nScale);
        pField->SetNULLable(bNullable);
        table.AddField(pField);
        return pField;
    }

    static IndexInfo* AddIndex(TableInfo& table, const CString& strName, int bPrimaryKey, int bUnique,
                               const FieldInfo& column)
    {
        auto* pIndex = new IndexInfo(strName, bPrimaryKey, bUnique, 0, CString());
        pIndex->SetClustered(bPrimaryKey);
        pIndex->AddIndexFieldInfo(new IndexFieldInfo(column.GetID(), 1, column.GetNULLable(), 0));
        table.AddIndex(pIndex);
        return pIndex;
    }

private:
    void BuildCustomer()
    {
        m_pCustomer = new TableInfo();
        m_pCustomer->SetName(u"customer");
        m_pDatabase->AddTable(m_pCustomer);
        m_pCustomerId = AddField(*m_pCustomer, u"id", TFamily::INTEGER, 0, 0, 0);
        m_pCustomerId->SetAutoIncrement(1);
        m_pCustomerId->SetAutoIncrementStartValue(1);
        m_pCustomerId->SetAutoIncrementStepValue(1);
        FieldInfo* pName = AddField(*m_pCustomer, u"name", TFamily::TEXT, 100, 0, 0);
        pName->SetDefault(CString(u"('O''Brien')"), CString());
        FieldInfo* pBalance = AddField(*m_pCustomer, u"balance", TFamily::DECIMAL, 10, 2, 0);
        pBalance->SetDefault(CString(u"((0))"), CString());
        AddField(*m_pCustomer, u"created", TFamily::TIMESTAMP, 0, 0, 1);
        AddField(*m_pCustomer, u"photo", TFamily::BINARY, 0, 0, 1);
        AddIndex(*m_pCustomer, u"PK", 1, 0, *m_pCustomerId);
        m_pNameIndex = AddIndex(*m_pCustomer, u"name", 0, 0, *pName);
    }

    void BuildOrders()
    {
        m_pOrders = new TableInfo();
        m_pOrders->SetName(u"orders");
        m_pDatabase->AddTable(m_pOrders);
        FieldInfo* pId = AddField(*m_pOrders, u"id", TFamily::INTEGER, 0, 0, 0);
        pId->SetAutoIncrement(1);
        FieldInfo* pCustomerId = AddField(*m_pOrders, u"customer_id", TFamily::INTEGER, 0, 0, 0);
        AddIndex(*m_pOrders, u"PK", 1, 0, *pId);
        m_pOrdersKey = new ForeignKeyInfo();
        m_pOrdersKey->SetName(u"FK_customer");
        m_pOrdersKey->SetRefTableName(m_pCustomer->GetName());
        m_pOrdersKey->SetRefTableID(m_pCustomer->GetID());
        m_pOrdersKey->SetActionDelete(FA_CASCADE);
        m_pOrdersKey->AddForeignKeyFieldInfo(new ForeignKeyFieldInfo(pCustomerId->GetID(), m_pCustomerId->GetID()));
        m_pOrders->AddForeignKey(m_pOrdersKey);
    }

    std::unique_ptr<DatabaseInfo> m_pDatabase;
    TableInfo* m_pCustomer = nullptr;
    TableInfo* m_pOrders = nullptr;
    FieldInfo* m_pCustomerId = nullptr;
    IndexInfo* m_pNameIndex = nullptr;
    ForeignKeyInfo* m_pOrdersKey = nullptr;
};
