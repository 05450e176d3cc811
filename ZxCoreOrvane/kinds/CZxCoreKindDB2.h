#pragma once
#include "CZxCoreKind.h"

class CZxDB2DatabaseConnection;

// Kind 18, the live DB2 backend. Its descriptions name the DB2 client copy "quiltra"; DB2
// structures carry no views, so there is no view class. Running out of memory while a backend
// object is made becomes a CZxDB2Exception, like every other failure of the kind.
class CZxCoreKindDB2 : public CZxCoreKind
{
public:
    // The client copy every description made here names.
    static constexpr const char16_t* CLIENT_COPY_NAME = u"quiltra";

    DBTypes GetDBType() const override;

    std::unique_ptr<CZxDatabaseConnectionInfo> CreateDatabaseConnectionInfo() override;
    std::unique_ptr<CZxDatabaseInfo> CreateDatabaseInfo() override;
    std::unique_ptr<CZxTableInfo> CreateTableInfo() override;
    std::unique_ptr<CZxFieldInfo> CreateFieldInfo() override;
    std::unique_ptr<CZxIndexInfo> CreateIndexInfo() override;
    std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo() override;
    std::unique_ptr<CZxFilterInfo> CreateFilterInfo() override;
    std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo() override;

    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override;
    std::unique_ptr<CZxTableSet> CreateTableSet(CZxDatabaseConnection& connection) override;
    std::unique_ptr<CZxTable> CreateTable(const CString& strTableName, CZxTableSet& tableSet) override;
    std::unique_ptr<CZxField> CreateField(const CString& strFieldName, CZxTable& table) override;
    // A cursor over the whole table under the filter, which pages itself; with a chunk size, one
    // range of its rows (the filter editor's preview pages).
    std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int nFlag, long nChunkStart,
                                                  int nChunkSize, const CString& strExtra) override;

    // DB2 serves one database per connection: the list stays as it is.
    void GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override;
    void GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override;
    // A DB2 connection works inside the one database it names.
    BOOL CanCreateDatabase() const override { return FALSE; }

private:
    std::unique_ptr<CZxDB2DatabaseConnection> Connect(CZxDatabaseConnectionInfo& info);
    // Runs fnMake, turning an exhausted memory into the kind's exception.
    template <class F>
    static auto MakeObject(F&& fnMake);
};
