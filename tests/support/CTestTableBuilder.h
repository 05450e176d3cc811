#pragma once
#include <initializer_list>
#include <utility>

#include "DBTypes.h"

class CZxDatabaseInfo;
class CZxTableInfo;
class CTestFieldInfo;
class CTestIndexInfo;
class CTestForeignKeyInfo;

// Adds parts of DB_TEST_KIND to a table as a backend reading a database would: each part is
// named (name and source name alike), and index columns and key pairs name their columns, with
// the field IDs resolved from those names where the tables already have such fields.
class CTestTableBuilder
{
public:
    // A new table of the database with these columns and their kinds of value.
    static CZxTableInfo* AddTable(CZxDatabaseInfo& database, const char16_t* pszName,
                                  std::initializer_list<std::pair<const char16_t*, DataTypes>> columns);
    static CTestFieldInfo* AddField(CZxTableInfo& table, const char16_t* pszName, int bNullable = 1);
    static CTestIndexInfo* AddIndex(CZxTableInfo& table, const char16_t* pszName,
                                    std::initializer_list<const char16_t*> columns, int bPrimaryKey = 0,
                                    int bUnique = 0);
    // A key on the columns of table referencing the same-named columns of refTable.
    static CTestForeignKeyInfo* AddForeignKey(CZxTableInfo& table, const char16_t* pszName, CZxTableInfo& refTable,
                                              std::initializer_list<const char16_t*> columns = {});
};
