#pragma once
#include <memory>

#include "CFakeDatabase.h"

class CTestTableInfo;
class CZxFieldInfo;
class CZxForeignKeyInfo;
class CZxIndexInfo;
class CZxTableInfo;

// Translates between the fake's catalog entries and metadata: what a table description asks to
// create (its selected parts), and what the fake reports back as the table's current description
// (metadata of the test kind).
class CFakeCatalog
{
public:
    // The selected fields, indexes and keys of the description; names of index and key columns
    // come from the field IDs (a key's referenced columns from the referenced table of the
    // description's database, else by the same names).
    static CFakeTable Describe(const CZxTableInfo& table);
    static CFakeColumn DescribeColumn(const CZxFieldInfo& field);
    static CFakeIndex DescribeIndex(const CZxTableInfo& table, const CZxIndexInfo& index);
    static CFakeForeignKey DescribeKey(const CZxTableInfo& table, const CZxForeignKeyInfo& key);
    // The table as a test-kind description, IDs resolved within the table.
    static std::unique_ptr<CTestTableInfo> Read(const CFakeTable& table);
};
