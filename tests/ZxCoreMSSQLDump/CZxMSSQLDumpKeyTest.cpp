/*
 * Checks the clauses written for primary keys, indexes and foreign keys, the warnings given when
 * one is left out, and the correctness codes that tell why a key is wrong. The fixture builds two
 * small tables in one database; keys point to tables and columns by ID and find them through that
 * database. Most tests therefore change a column or a key in place and ask for the clause again. A
 * clause that cannot be written comes back as an empty string, with its reason added to the list
 * of warnings if one is passed.
 */
#include <gtest/gtest.h>

#include "CMSSQLDumpTestFamily.h"

namespace
{
// Table t with columns a and b and table r with column id, in one database.
class CMSSQLDumpKeyTest : public ::testing::Test
{
protected:
    CMSSQLDumpKeyTest()
    {
        // Loads the texts that the expected warnings are compared with.
        ZxMSSQLDumpInit(CString());
        m_database.SetGarbageSymbols(u"|");
        m_pTable = AddTable(u"t");
        // Both columns are NOT NULL, as a primary key over them needs; a test that wants a faulty
        // key sets one of them nullable.
        m_pA = CMSSQLDumpWorkedExample::AddField(*m_pTable, u"a", u"INT", 0, 0, 0);
        m_pB = CMSSQLDumpWorkedExample::AddField(*m_pTable, u"b", u"INT", 0, 0, 0);
        m_pRefTable = AddTable(u"r");
        m_pRefId = CMSSQLDumpWorkedExample::AddField(*m_pRefTable, u"id", u"INT", 0, 0, 0);
    }
    CZxMSSQLDumpTableInfo* AddTable(const char16_t* pszName)
    {
        auto* pTable = new CZxMSSQLDumpTableInfo();
        pTable->SetName(pszName);
        m_database.AddTable(pTable);
        return pTable;
    }
    // The helper creates the index over a, and b is appended by its ID, so the clauses list
    // [a],[b] in that order.
    CZxMSSQLDumpIndexInfo& AddIndex(const char16_t* pszName, int bPrimaryKey, int bUnique)
    {
        CZxMSSQLDumpIndexInfo* pIndex = CMSSQLDumpWorkedExample::AddIndex(*m_pTable, pszName, bPrimaryKey, bUnique, *m_pA);
        pIndex->AddIndexFieldInfo(new CZxMSSQLDumpIndexFieldInfo(m_pB->GetID(), 1, 0, 0));
        return *pIndex;
    }
    // The column IDs must belong to the tables passed in: column to the table that holds the key,
    // refColumn to the one it refers to. Every key made here is named FK, and the returned
    // reference lets the test change it after it was added.
    CZxMSSQLDumpForeignKeyInfo& AddKey(CZxMSSQLDumpTableInfo& table, CZxMSSQLDumpTableInfo& refTable,
                                       const CZxFieldInfo& column, const CZxFieldInfo& refColumn)
    {
        auto* pKey = new CZxMSSQLDumpForeignKeyInfo();
        pKey->SetName(u"FK");
        pKey->SetRefTableName(refTable.GetName());
        // The reference is resolved by this ID; with a wrong ID no clause is written, even though
        // the name set above it is right.
        pKey->SetRefTableID(refTable.GetID());
        pKey->AddForeignKeyFieldInfo(new CZxMSSQLDumpForeignKeyFieldInfo(column.GetID(), refColumn.GetID()));
        table.AddForeignKey(pKey);
        return *pKey;
    }

    // Holds both tables; the pointers below lead into it and are of use only while it lives.
    CZxMSSQLDumpDatabaseInfo m_database;
    CZxMSSQLDumpTableInfo* m_pTable = nullptr;
    CZxMSSQLDumpTableInfo* m_pRefTable = nullptr;
    CZxMSSQLDumpFieldInfo* m_pA = nullptr;
    CZxMSSQLDumpFieldInfo* m_pB = nullptr;
    CZxMSSQLDumpFieldInfo* m_pRefId = nullptr;
};
} // namespace

// Key names get the table name in front, so PK_t on table t becomes t_PK_t. The primary key is
// written as CLUSTERED without being told so, while the unique index has its flag cleared first.
// The same index can be written as a clause inside CREATE TABLE or as a CREATE INDEX statement of
// its own.
TEST_F(CMSSQLDumpKeyTest, IndexClauses)
{
    CZxMSSQLDumpIndexInfo& primaryKey = AddIndex(u"PK_t", 1, 0);
    EXPECT_EQ(primaryKey.BuildIndexInfo(), CString(u"CONSTRAINT [t_PK_t]  PRIMARY KEY  CLUSTERED  ([a],[b])"));
    EXPECT_EQ(primaryKey.BuildQuery(), CString(u"CONSTRAINT  [t_PK_t]  PRIMARY KEY  ([a],[b])"));
    CZxMSSQLDumpIndexInfo& unique = AddIndex(u"i", 0, 1);
    unique.SetClustered(0);
    EXPECT_EQ(unique.CreateCommandIndex(),
              CString(u"\n CREATE  UNIQUE  NONCLUSTERED  INDEX [t_i] ON [t] ([a],[b]);"));
    EXPECT_EQ(unique.BuildIndexInfo(), CString(u"CONSTRAINT [t_i]  UNIQUE  NONCLUSTERED  ([a],[b])"));
}

TEST_F(CMSSQLDumpKeyTest, IndexOverAColumnThatCannotBeAKeyIsLeftOutWithAWarning)
{
    const struct
    {
        const char16_t* pszType;
        int nLength;
    } cases[] = {{u"NTEXT", 0}, {u"TEXT", 0}, {u"IMAGE", 0}, {u"XML", 0}, {u"NVARCHAR", 0}, {u"VARBINARY", 9000}};
    // Only b is changed in the cases, while a stays an INT: one unfit column is enough to leave
    // out the whole index.
    CZxMSSQLDumpIndexInfo& index = AddIndex(u"PK", 1, 0);
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(CString(testCase.pszType).ToUtf8());
        m_pB->SetSQLType(testCase.pszType);
        // Set along with the type in each round, since the length decides too: a VARBINARY of 9000
        // is too long for a key, and so is an NVARCHAR without a length.
        m_pB->SetSQLLength(testCase.nLength);
        // A new list for each case, so that the count of two stands for the two calls below, each
        // of which adds the warning once.
        CStringList warnings;
        EXPECT_EQ(index.BuildIndexInfo(&warnings), CString());
        EXPECT_EQ(index.CreateCommandIndex(CString(), &warnings), CString());
        ASSERT_EQ(warnings.GetCount(), 2);
        EXPECT_EQ(warnings.GetHead(), CString(u"the key PK of table t is left out: its column b cannot be a key column."));
        EXPECT_EQ(index.GetCorrect(), 2);
    }
}

// A foreign key to a key the script leaves out would stop its table being made: it is left out
// too, with its own warning; another written key on the same columns keeps it.
TEST_F(CMSSQLDumpKeyTest, AForeignKeyToAKeyLeftOutIsLeftOut)
{
    CZxMSSQLDumpIndexInfo* pKey = CMSSQLDumpWorkedExample::AddIndex(*m_pRefTable, u"PK_r", 1, 0, *m_pRefId);
    const CZxMSSQLDumpForeignKeyInfo& key = AddKey(*m_pTable, *m_pRefTable, *m_pA, *m_pRefId);
    // As an NTEXT column cannot be a key column, PK_r is no longer written, and the foreign key
    // that needs it goes with it.
    m_pRefId->SetSQLType(u"NTEXT");
    CStringList warnings;
    EXPECT_EQ(key.BuildConstraint(CString(), &warnings), CString());
    ASSERT_EQ(warnings.GetCount(), 1);
    EXPECT_EQ(warnings.GetHead(),
              CString(u"the foreign key FK of table t is left out: the key PK_r of table r it references is left out."));
    // Not selected, the key is left out as well.
    m_pRefId->SetSQLType(u"INT");
    // The type is valid again at this point, so the missing selection is the only reason left.
    pKey->SetSelected(0);
    EXPECT_EQ(key.BuildConstraint(CString()), CString());
    // A written unique key on the same column keeps the foreign key.
    CMSSQLDumpWorkedExample::AddIndex(*m_pRefTable, u"UQ_r", 0, 1, *m_pRefId);
    EXPECT_NE(key.BuildConstraint(CString()), CString());
}

// The states overlap on purpose to show which code wins. A nullable column in the primary key
// gives 4 and a garbage symbol in the name gives 3. With the name still wrong, an unselected
// column gives 4 again, so column faults are reported before the name.
TEST_F(CMSSQLDumpKeyTest, IndexCorrectnessCodes)
{
    CZxMSSQLDumpIndexInfo& index = AddIndex(u"PK", 1, 0);
    EXPECT_EQ(index.GetCorrect(), 0);
    m_pB->SetNULLable(1);
    EXPECT_EQ(index.GetCorrect(), 4);
    m_pB->SetNULLable(0);
    index.SetName(u"P|K");
    EXPECT_EQ(index.GetCorrect(), 3);
    m_pB->SetSelected(0);
    EXPECT_EQ(index.GetCorrect(), 4);
}

// All 25 pairs of update and delete actions are tried. SQL Server has no RESTRICT, so it is
// written as NO ACTION, which refuses the change as well.
TEST_F(CMSSQLDumpKeyTest, ForeignKeyClauseIsBracketedWithEveryActionSqlServerHas)
{
    const struct
    {
        ForeignActions nAction;
        const char16_t* pszText;
    } cases[] = {{FA_NO_ACTION, u"NO ACTION"},
                 {FA_RESTRICT, u"NO ACTION"},
                 {FA_CASCADE, u"CASCADE"},
                 {FA_SET_NULL, u"SET NULL"},
                 {FA_SET_DEFAULT, u"SET DEFAULT"}};
    CZxMSSQLDumpForeignKeyInfo& key = AddKey(*m_pTable, *m_pRefTable, *m_pA, *m_pRefId);
    for (const auto& update : cases)
    {
        for (const auto& remove : cases)
        {
            key.SetActionUpdate(update.nAction);
            key.SetActionDelete(remove.nAction);
            CStringList warnings;
            // The first argument does not show up in the clause, hence the word passed for it.
            EXPECT_EQ(key.BuildConstraint(u"ignored", &warnings),
                      u"CONSTRAINT [t_FK] FOREIGN KEY ([a]) REFERENCES [r] ( [id] ) ON UPDATE " + CString(update.pszText) +
                          u" ON DELETE " + remove.pszText);
            EXPECT_TRUE(warnings.IsEmpty());
        }
    }
    // Runs on the state the loops left behind, SET DEFAULT for both actions.
    EXPECT_EQ(key.MSSQLBuildQuery(), key.BuildConstraint(CString()));
    // The flag was not set by the test, so 1 is what a new key starts with.
    EXPECT_EQ(key.GetEnforceIntegrity(), 1);
}

TEST_F(CMSSQLDumpKeyTest, UnresolvableForeignKeyGivesNoClause)
{
    CZxMSSQLDumpForeignKeyInfo& key = AddKey(*m_pTable, *m_pRefTable, *m_pA, *m_pRefId);
    // Without the referenced column in the script the clause would name something that is not
    // there; one warning is given and the key reports 5.
    m_pRefId->SetSelected(0);
    CStringList warnings;
    EXPECT_EQ(key.BuildConstraint(CString(), &warnings), CString());
    EXPECT_EQ(warnings.GetCount(), 1);
    EXPECT_EQ(key.GetCorrect(), 5);
    // Puts the column back, so that the unknown table ID alone makes the next call fail.
    m_pRefId->SetSelected(1);
    key.SetRefTableID(u"{none}");
    EXPECT_EQ(key.BuildConstraint(CString()), CString());
}

TEST_F(CMSSQLDumpKeyTest, ForeignKeyCorrectnessCodes)
{
    CZxMSSQLDumpForeignKeyInfo& key = AddKey(*m_pTable, *m_pRefTable, *m_pA, *m_pRefId);
    EXPECT_EQ(key.GetCorrect(), 0);
    // An INT that refers to a BIGINT gives 52, as SQL Server wants the same type on both sides.
    // The lower-case int below matches again, since type names compare without regard to case.
    m_pRefId->SetSQLType(u"BIGINT");
    EXPECT_EQ(key.GetCorrect(), 52);
    m_pRefId->SetSQLType(u"int");
    key.SetName(u"F|K");
    EXPECT_EQ(key.GetCorrect(), 3);
    key.SetName(u"FK");
    // A key from r back to t closes a circle between the two tables, which gives 6 on the first
    // key.
    CZxMSSQLDumpFieldInfo* pRefToT = CMSSQLDumpWorkedExample::AddField(*m_pRefTable, u"t_a", u"INT", 0, 0, 0);
    AddKey(*m_pRefTable, *m_pTable, *pRefToT, *m_pA);
    EXPECT_EQ(key.GetCorrect(), 6);
    // A key from t to t itself has its own code, 9, and is not reported as a circle, although the
    // circle through r still exists.
    CZxMSSQLDumpForeignKeyInfo& self = AddKey(*m_pTable, *m_pTable, *m_pB, *m_pA);
    EXPECT_EQ(self.GetCorrect(), 9);
}
