/*
 * Takes the customization tree through loading, clicking and opening, and checks both what its
 * elements show and what becomes of the structure beneath. A fixture owns the connection,
 * database, recording view and tree. The tests build tables and preset their codes or selection
 * first and load afterwards, because loading creates the elements, applies or drops type mappings
 * and rolls the codes up. Clicks on elements write through to the objects' selection, which is
 * read back from both sides. The view's recorded calls tell which elements were drawn or opened.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gui/config/CPmxStepConfigTree.h"
#include "gui/CScriptedMessageBox.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "gui/config/IPmxStepConfigTreeView.h"
#include "OrvaneMessages.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The widget as the tree sees it: records what it is asked, by element name, and opens what it
// is asked to open.
class CRecordingConfigTreeView : public IPmxStepConfigTreeView
{
public:
    void BeginLoad() override { m_calls.push_back("begin"); }
    void EndLoad() override { m_calls.push_back("end"); }
    void InsertChildren(Element& parent) override
    {
        m_calls.push_back("insert " + parent.GetName().ToUtf8());
        // Marks the element as a widget would after creating the items; the tree goes by this mark
        // when it decides whether an element still has to be opened.
        parent.SetChildrenInserted(TRUE);
    }
    void DrawElement(Element& element) override { m_calls.push_back("draw " + element.GetName().ToUtf8()); }

    std::vector<std::string> m_calls;
};

// The target structure of a session and the customization tree over it. Every part's
// GetCorrect answers the code preset with SetCorrect, as a backend's check would.
class CTreeFixture
{
public:
    // The view is attached before any load, so that the begin and end of the first one are
    // recorded as well. The connection's database name is the text the top element shows.
    CTreeFixture()
    {
        m_connection.SetDatabaseName(u"sales");
        m_tree.SetView(&m_view);
    }

    // Name and source name are the same, since tests find a table by either: ChildNamed goes by
    // the name, FindTableBySrcName by the source name. The reference returned lets the caller add
    // fields, indexes and codes before Load.
    CZxTableInfo& AddTable(const char16_t* pszName)
    {
        auto* pTable = new CTestTableInfo;
        pTable->SetName(pszName);
        pTable->SetSrcName(pszName);
        m_database.AddTable(pTable);
        return *pTable;
    }

    // The source kind has to be set before the tree loads, because the load compares it with the
    // kind each field was last shown under. Calling this again builds the tree anew, so elements
    // are looked up afresh after each call.
    void Load(int nSrcKind = DB_DB2)
    {
        m_tree.SetSrcKind(nSrcKind);
        m_tree.Load(&m_database, &m_connection);
    }

    // These accessors follow fixed positions, from the root to its first child, the database, and
    // on to that one's first child, the tables group. Both exist only after Load.
    Element& Database() { return *m_tree.GetRoot().GetChild(0); }
    Element& Tables() { return *Database().GetChild(0); }
    Element& Table(const char16_t* pszName) { return ChildNamed(Tables(), pszName); }
    // The table's fields (TYPE_FIELDS), indexes or foreign-keys group.
    Element& Group(const char16_t* pszTable, int nType)
    {
        Element& table = Table(pszTable);
        for (int i = 0; i < table.GetChildCount(); ++i)
        {
            if (table.GetChild(i)->GetType() == nType)
                return *table.GetChild(i);
        }
        // The function returns a reference and so cannot answer that nothing was found; the
        // exception fails the test at this point instead.
        throw std::runtime_error("no such group");
    }
    Element& Member(const char16_t* pszTable, int nGroupType, const char16_t* pszName)
    {
        return ChildNamed(Group(pszTable, nGroupType), pszName);
    }

    // Compares the object's name and not the element's, because an element may show more than
    // that, as in "orders (filtered)" or "amount (DECIMAL(10,2))". The object of each child is
    // dereferenced, so the parent must be one whose children stand for objects, such as the tables
    // group or a fields group.
    static Element& ChildNamed(Element& parent, const char16_t* pszName)
    {
        for (int i = 0; i < parent.GetChildCount(); ++i)
        {
            if (parent.GetChild(i)->GetObject()->GetName() == pszName)
                return *parent.GetChild(i);
        }
        throw std::runtime_error("no element of that name");
    }

    // Every object's selection: per table "name[fields|indexes|keys]" with the selected ones.
    std::string Selection() const
    {
        // A table is listed whether or not it is selected itself, so the text tells about its
        // parts alone: with none of them selected it still gives "orders[||]".
        std::string strText;
        for (const CZxTableInfo* pTable : m_database.GetTableInfos())
        {
            strText += (strText.empty() ? "" : " ") + pTable->GetName().ToUtf8() + "[";
            // Generic because fields, indexes and keys come in lists of different types; their
            // entries all convert to CZxObjectInfo, which is enough to read name and selection.
            auto addSelected = [&strText](const auto& list) {
                // Starts anew with each list and changes only at a selected part, so skipping the
                // first part leaves no leading comma: with id deselected the text is
                // "amount,note".
                bool bFirst = true;
                for (const CZxObjectInfo* pPart : list)
                {
                    if (!pPart->GetSelected())
                        continue;
                    strText += (bFirst ? "" : ",") + pPart->GetName().ToUtf8();
                    bFirst = false;
                }
            };
            addSelected(pTable->GetFieldInfos());
            strText += "|";
            addSelected(pTable->GetIndexInfos());
            strText += "|";
            addSelected(pTable->GetForeignKeyInfos());
            strText += "]";
        }
        return strText;
    }

    // Collects the boxes the tree shows, so that a test can count them and compare text, caption
    // and type.
    CScriptedMessageBox m_boxes;
    CTestDatabaseConnectionInfo m_connection;
    CTestDatabaseInfo m_database;
    CRecordingConfigTreeView m_view;
    // Given pointers to the view, the database and the connection above. As the last member it is
    // destroyed first, while they still exist.
    CPmxStepConfigTree m_tree;
};

// --- the roll-up of check state, code and image

// A field of the table "orders": its preset code and whether it is selected.
struct CFieldSpec
{
    // 0 means no problem. Of the codes used in the cases, those below 100 act as errors and those
    // above 100 as warnings.
    int nCode;
    int bSelected;
};

// What an element shows.
struct CShown
{
    // Written as a number in the cases: 1 is unchecked, 2 partly checked, 3 checked.
    int nState;
    int nCode;
    // The units digit gives the kind of element (0 database, 2 table, 3 fields group) and the tens
    // its severity (0 none, 1 error, 2 warning). 23 is thus a fields group with a warning and 10 a
    // database with an error.
    int nImage;
};

bool operator==(const CShown& a, const CShown& b)
{
    return a.nState == b.nState && a.nCode == b.nCode && a.nImage == b.nImage;
}

// Google Test finds this function by its name and signature and uses it to print a mismatch as
// three readable numbers instead of the raw bytes of the struct.
void PrintTo(const CShown& shown, std::ostream* pStream)
{
    *pStream << "{state " << shown.nState << ", code " << shown.nCode << ", image " << shown.nImage << "}";
}

CShown ShownBy(const Element& element)
{
    return {element.GetCheckState(), element.GetCode(), element.GetImage()};
}

struct CRollUpCase
{
    const char* pszName;
    // The table's own code, weighed against what its groups report. An own error stays as it is (9
    // remains 9), an own warning stays over a child's warning (116 remains 116) but gives way to a
    // child's error, which makes it 2.
    int nTableCode;
    std::vector<CFieldSpec> fields;
    CShown fieldsGroup;
    CShown table;
    CShown database;
};

class CPmxStepConfigTreeRollUpTest : public ::testing::TestWithParam<CRollUpCase>
{
};

TEST_P(CPmxStepConfigTreeRollUpTest, GroupsTablesAndTheDatabaseSumUpTheirChildren)
{
    const CRollUpCase& test = GetParam();
    CTreeFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    // Codes and selection must be in place before Load, which reads them and rolls them up;
    // setting them afterwards would not show without another refresh.
    orders.SetCorrect(test.nTableCode);
    int nField = 0;
    for (const CFieldSpec& spec : test.fields)
    {
        // Gives the names f0, f1 and so on. A single character is counted up from '0', so a case
        // can have ten fields before the name stops ending in a digit.
        const std::u16string strName = u"f" + std::u16string(1, static_cast<char16_t>(u'0' + nField++));
        CTestFieldInfo* pField = CTestTableBuilder::AddField(orders, strName.c_str());
        pField->SetCorrect(spec.nCode);
        pField->SetSelected(spec.bSelected);
    }
    // A correct, checked table beside it changes nothing above.
    CTestTableBuilder::AddField(fixture.AddTable(u"customers"), u"id");
    fixture.Load();

    EXPECT_EQ(ShownBy(fixture.Group(u"orders", Element::TYPE_FIELDS)), test.fieldsGroup);
    EXPECT_EQ(ShownBy(fixture.Table(u"orders")), test.table);
    const CShown database = ShownBy(fixture.Database());
    EXPECT_EQ(database.nCode, test.database.nCode);
    EXPECT_EQ(database.nImage, test.database.nImage);
    // The tables group says what the database says.
    EXPECT_EQ(fixture.Tables().GetCode(), test.database.nCode);
}

// A fields group takes 2 if a selected child has an error, otherwise 102 if a selected child has a
// warning, otherwise 0. An unselected child counts only with code 115, which gives 102. So {107,
// 1}, {9, 1} gives 2 in either order, while {5, 0}, {0, 1} gives 0 and a partly checked group. The
// level above treats the group's code the same way, so 2 and 102 travel up to the database.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxStepConfigTreeRollUpTest,
    ::testing::Values(
        CRollUpCase{"AllCorrectAndChecked", 0, {{0, 1}, {0, 1}}, {3, 0, 3}, {3, 0, 2}, {3, 0, 0}},
        CRollUpCase{"UncheckedChildOf115WarnsAbove", 0, {{115, 0}, {0, 1}}, {2, 102, 23}, {2, 102, 22}, {2, 102, 20}},
        CRollUpCase{"UncheckedChildWithAnErrorLeavesNoError", 0, {{5, 0}, {0, 1}}, {2, 0, 3}, {2, 0, 2}, {2, 0, 0}},
        CRollUpCase{"UncheckedChildWithAnotherWarningLeavesNone", 0, {{107, 0}, {0, 1}}, {2, 0, 3}, {2, 0, 2},
                    {2, 0, 0}},
        CRollUpCase{"CheckedChildWithAnErrorGives2", 0, {{0, 1}, {5, 1}}, {3, 2, 13}, {3, 2, 12}, {3, 2, 10}},
        CRollUpCase{"CheckedChildOfCode51IsAnError", 0, {{51, 1}}, {3, 2, 13}, {3, 2, 12}, {3, 2, 10}},
        CRollUpCase{"CheckedChildWithAWarningGives102", 0, {{107, 1}, {0, 1}}, {3, 102, 23}, {3, 102, 22},
                    {3, 102, 20}},
        CRollUpCase{"AnErrorAfterAWarningWins", 0, {{107, 1}, {9, 1}}, {3, 2, 13}, {3, 2, 12}, {3, 2, 10}},
        CRollUpCase{"AnErrorBeforeAWarningWins", 0, {{9, 1}, {107, 1}}, {3, 2, 13}, {3, 2, 12}, {3, 2, 10}},
        // A wholly unchecked group is itself left out above, though it keeps its warning.
        CRollUpCase{"AllUncheckedWith115", 0, {{5, 0}, {115, 0}}, {1, 102, 23}, {1, 0, 2}, {2, 0, 0}},
        CRollUpCase{"TheTablesOwnErrorIsFinal", 9, {{107, 1}}, {3, 102, 23}, {3, 9, 12}, {3, 2, 10}},
        CRollUpCase{"TheTablesOwnWarningStaysOverAChildWarning", 116, {{107, 1}}, {3, 102, 23}, {3, 116, 22},
                    {3, 102, 20}},
        CRollUpCase{"AChildErrorOutweighsTheTablesOwnWarning", 116, {{5, 1}}, {3, 2, 13}, {3, 2, 12}, {3, 2, 10}}),
    [](const ::testing::TestParamInfo<CRollUpCase>& testCase) { return std::string(testCase.param.pszName); });

// Each member and group has its own picture for no problem, an error and a warning.
struct CImageCase
{
    const char* pszName;
    int nPart; // 0 field, 1 index, 2 primary key, 3 foreign key
    int nCode;
    // Without a problem a field shows 4, an index 6, a primary key 7 and a foreign key 9. An error
    // adds 10 and a warning 20, so a primary key with code 103 shows 27.
    int nMemberImage;
    // The group's picture goes by the group and not by the member: 3 for fields, 5 for indexes, 8
    // for foreign keys, with the same 10 or 20 added. An index and a primary key with a warning
    // both give 25.
    int nGroupImage;
};

class CPmxStepConfigTreeImageTest : public ::testing::TestWithParam<CImageCase>
{
};

TEST_P(CPmxStepConfigTreeImageTest, ImagesGoByTypeAndSeverity)
{
    const CImageCase& test = GetParam();
    CTreeFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    // In the first case this field is itself the part under test; in the others the index or key
    // is built over it.
    CTestTableBuilder::AddField(orders, u"id");
    CZxObjectInfo* pPart = nullptr;
    int nGroup = Element::TYPE_FIELDS;
    switch (test.nPart)
    {
    case 0:
        pPart = orders.GetFieldInfoByName(u"id");
        break;
    // Both are indexes in the same group. The last argument makes the part a primary key for 2
    // alone, which changes the member's picture but not the group's.
    case 1:
    case 2:
        pPart = CTestTableBuilder::AddIndex(orders, u"part", {u"id"}, test.nPart == 2);
        nGroup = Element::TYPE_INDEXES;
        break;
    default:
        // The key refers back to its own table, which saves building a second one; the picture
        // does not depend on the target.
        pPart = CTestTableBuilder::AddForeignKey(orders, u"part", orders, {u"id"});
        nGroup = Element::TYPE_FOREIGN_KEYS;
        break;
    }
    pPart->SetCorrect(test.nCode);
    fixture.Load();
    Element& group = fixture.Group(u"orders", nGroup);
    // The group holds nothing but the part under test, so that part is child 0.
    EXPECT_EQ(group.GetChild(0)->GetImage(), test.nMemberImage);
    EXPECT_EQ(group.GetImage(), test.nGroupImage);
}

INSTANTIATE_TEST_SUITE_P(Cases, CPmxStepConfigTreeImageTest,
                         ::testing::Values(CImageCase{"Field", 0, 0, 4, 3}, CImageCase{"FieldError", 0, 6, 14, 13},
                                           CImageCase{"FieldWarning", 0, 104, 24, 23}, CImageCase{"Index", 1, 0, 6, 5},
                                           CImageCase{"IndexError", 1, 53, 16, 15},
                                           CImageCase{"IndexWarning", 1, 103, 26, 25},
                                           CImageCase{"PrimaryKey", 2, 0, 7, 5},
                                           CImageCase{"PrimaryKeyError", 2, 55, 17, 15},
                                           CImageCase{"PrimaryKeyWarning", 2, 103, 27, 25},
                                           CImageCase{"ForeignKey", 3, 0, 9, 8},
                                           CImageCase{"ForeignKeyError", 3, 57, 19, 18},
                                           CImageCase{"ForeignKeyWarning", 3, 101, 29, 28}),
                         [](const ::testing::TestParamInfo<CImageCase>& testCase) {
                             return std::string(testCase.param.pszName);
                         });

// Under a root of the selected-tables kind the check results are left aside: the table object
// answers 5, yet its element keeps code 0 and the plain table picture 2, and the database above
// keeps 0.
TEST(CPmxStepConfigTreeTest, TheTableSelectionTreeComputesNoCodes)
{
    CTestDatabaseInfo database;
    auto* pTable = new CTestTableInfo;
    pTable->SetName(u"orders");
    database.AddTable(pTable);
    pTable->SetCorrect(5);
    Element root(Element::OWNER_SELECTED_TABLES);
    // Returns the tables group and not the database element, so tables can be added to it
    // directly. The database itself is then child 0 of the root.
    Element& tables = CPmxStepConfigTree::AddDatabase(root, &database, u"sales");
    Element& table = tables.AddChild(Element::TYPE_TABLE, pTable);
    root.Refresh(TRUE);
    EXPECT_EQ(table.GetCode(), 0);
    EXPECT_EQ(table.GetImage(), 2);
    EXPECT_EQ(root.GetChild(0)->GetImage(), 0);
}

// --- loading

TEST(CPmxStepConfigTreeTest, LoadsTheTargetWithoutTheHistoryTableWhichEndsDeselected)
{
    CTreeFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    CTestTableBuilder::AddField(orders, u"id");
    CTestTableBuilder::AddField(orders, u"amount");
    CTestTableBuilder::AddIndex(orders, u"pk_orders", {u"id"}, 1);
    // Nothing but its name sets this table apart. It stands between two ordinary tables, so the
    // group must close the gap and show orders and customers as neighbours.
    CZxTableInfo& history = fixture.AddTable(u"History_Store");
    CTestTableBuilder::AddField(history, u"id");
    CZxTableInfo& customers = fixture.AddTable(u"customers");
    CTestTableBuilder::AddForeignKey(orders, u"fk_customer", customers);
    fixture.Load();

    EXPECT_EQ(fixture.Database().GetName().ToUtf8(), "sales");
    EXPECT_EQ(fixture.Database().GetType(), Element::TYPE_DATABASE);
    EXPECT_EQ(fixture.Tables().GetName().ToUtf8(), "Tables");
    std::vector<std::string> tables;
    for (int i = 0; i < fixture.Tables().GetChildCount(); ++i)
        tables.push_back(fixture.Tables().GetChild(i)->GetName().ToUtf8());
    EXPECT_EQ(tables, (std::vector<std::string>{"orders", "customers"}));
    // Leaving the table out of the tree is not enough: it would stay selected, with no element
    // through which the user could uncheck it.
    EXPECT_FALSE(history.GetSelected());

    Element& table = fixture.Table(u"orders");
    // Asserted and not merely expected, because the loop below dereferences children 0 to 2.
    ASSERT_EQ(table.GetChildCount(), 3);
    const std::vector<std::pair<int, std::string>> groups = {
        {Element::TYPE_FIELDS, "Fields"},
        {Element::TYPE_INDEXES, "Indexes"},
        {Element::TYPE_FOREIGN_KEYS, "Foreign Keys"}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(table.GetChild(i)->GetType(), groups[i].first);
        EXPECT_EQ(table.GetChild(i)->GetName().ToUtf8(), groups[i].second);
    }
    EXPECT_EQ(table.GetChild(0)->GetChildCount(), 2);
    EXPECT_EQ(fixture.Member(u"orders", Element::TYPE_INDEXES, u"pk_orders").GetName().ToUtf8(), "pk_orders");
    EXPECT_EQ(fixture.Member(u"orders", Element::TYPE_FOREIGN_KEYS, u"fk_customer").GetName().ToUtf8(), "fk_customer");
    EXPECT_EQ(fixture.m_tree.GetFirstElement(), &fixture.Database());
    EXPECT_FALSE(fixture.m_tree.IsLoading());

    // Only the database and tables levels are open: the view gets the rest when it opens them.
    EXPECT_TRUE(fixture.Database().GetChildrenInserted());
    EXPECT_TRUE(fixture.Tables().GetChildrenInserted());
    EXPECT_FALSE(table.GetChildrenInserted());
    // The two open levels come with the load itself: between begin and end the view is asked
    // neither to insert nor to draw anything.
    EXPECT_EQ(fixture.m_view.m_calls, (std::vector<std::string>{"begin", "end"}));

    // Unchecking and checking the database reaches every table of it; the history stays out.
    fixture.m_tree.ClickCheck(fixture.Database(), nullptr);
    // The first click clears the selection and this one sets it again. The history table could
    // only be picked up by mistake here, since it was deselected before either click.
    fixture.m_tree.ClickCheck(fixture.Database(), nullptr);
    EXPECT_TRUE(orders.GetSelected());
    EXPECT_FALSE(history.GetSelected());
}

TEST(CPmxStepConfigTreeTest, AFilteredTableShowsTheNoteAfterItsName)
{
    CTreeFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    CTestFilterInfo filter;
    filter.SetSQLQuery(u"amount > 0");
    orders.SetFilter(&filter);
    fixture.AddTable(u"customers");
    fixture.Load();
    // The note belongs to the shown text; the table object keeps its plain name, by which it is
    // still looked up.
    EXPECT_EQ(fixture.Table(u"orders").GetName().ToUtf8(), "orders (filtered)");
    EXPECT_EQ(fixture.Table(u"customers").GetName().ToUtf8(), "customers");
}

TEST(CPmxStepConfigTreeTest, LoadingAgainShowsTheNewTargetAndTheViewStartsOver)
{
    CTreeFixture fixture;
    fixture.AddTable(u"orders");
    fixture.Load();
    // Drops the begin and end of the first load, so that the pair expected below must come from
    // the second.
    fixture.m_view.m_calls.clear();
    fixture.AddTable(u"customers");
    fixture.Load();
    // Two and not three: the second load replaces the elements of the first instead of adding to
    // them.
    EXPECT_EQ(fixture.Tables().GetChildCount(), 2);
    EXPECT_EQ(fixture.m_view.m_calls, (std::vector<std::string>{"begin", "end"}));
}

// --- a field's type text

struct CTypeTextCase
{
    const char* pszName;
    // The bare name of the mapped type. What the element shows for it is the full text stored with
    // the field, DECIMAL(10,2) and not DECIMAL.
    const char16_t* pszMapped;
    // The source kind the field was last shown under, 0 if it has not been shown yet. A mapped
    // type is used if this is 0 or equals the kind now loaded.
    int nSrcLast;
    const char* pszExpected;
};

class CPmxStepConfigTreeTypeTextTest : public ::testing::TestWithParam<CTypeTextCase>
{
};

TEST_P(CPmxStepConfigTreeTypeTextTest, AFieldShowsItsNameAndItsType)
{
    const CTypeTextCase& test = GetParam();
    CTreeFixture fixture;
    CTestFieldInfo* pField = CTestTableBuilder::AddField(fixture.AddTable(u"orders"), u"amount");
    // The mapped type's full text, then the SQL type text the field would be created with.
    pField->SetSQLTypeString(u"DECIMAL(10,2)");
    // Keeps the SQL type text of this moment as the mapped text, so the order matters:
    // DECIMAL(10,2) is stored here, and the next line replaces the SQL type alone. With two
    // different texts the result tells which of them was taken.
    pField->UpdateTypeMappedString();
    pField->SetSQLTypeString(u"NUMERIC(12,2)");
    pField->SetTypeMapped(test.pszMapped);
    pField->SetDbTypeSrcLast(test.nSrcLast);
    fixture.Load(DB_DB2);
    EXPECT_EQ(fixture.Member(u"orders", Element::TYPE_FIELDS, u"amount").GetName().ToUtf8(), test.pszExpected);
    // The tree records the source kind the field was shown under.
    EXPECT_EQ(pField->GetDbTypeSrcLast(), DB_DB2);
}

// The load runs under DB_DB2. A mapping last shown under DB_MSSQL is therefore out of date, and
// the field falls back to NUMERIC(12,2) although a mapped type is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxStepConfigTreeTypeTextTest,
    ::testing::Values(CTypeTextCase{"MappedTypeNeverShownBefore", u"DECIMAL", 0, "amount (DECIMAL(10,2))"},
                      CTypeTextCase{"MappedTypeUnderTheSameSource", u"DECIMAL", DB_DB2, "amount (DECIMAL(10,2))"},
                      CTypeTextCase{"NoMappedTypeShowsTheSqlType", u"", 0, "amount (NUMERIC(12,2))"},
                      CTypeTextCase{"MappedUnderAnotherSourceShowsTheSqlType", u"DECIMAL", DB_MSSQL,
                                    "amount (NUMERIC(12,2))"}),
    [](const ::testing::TestParamInfo<CTypeTextCase>& testCase) { return std::string(testCase.param.pszName); });

// Column definition parts are joined with spaces on both sides. The two spaces before DEFAULT
// become one, and the one at the end goes, so that the closing bracket follows the 0 directly.
TEST(CPmxStepConfigTreeTest, ATypeTextMadeForAColumnDefinitionReadsAsOnePhrase)
{
    CTreeFixture fixture;
    CTestFieldInfo* pField = CTestTableBuilder::AddField(fixture.AddTable(u"customers"), u"vip");
    // As the DB2 script's fields give it: " NOT NULL " and " DEFAULT " joined.
    pField->SetSQLTypeString(u"SMALLINT NOT NULL  DEFAULT 0 ");
    pField->SetTypeMapped(u"");
    fixture.Load(DB_DB2);
    EXPECT_EQ(fixture.Member(u"customers", Element::TYPE_FIELDS, u"vip").GetName().ToUtf8(),
              "vip (SMALLINT NOT NULL DEFAULT 0)");
}

TEST(CPmxStepConfigTreeTest, AMappedTypeBecomesTheFieldsSqlType)
{
    CTreeFixture fixture;
    CTestFieldInfo* pField = CTestTableBuilder::AddField(fixture.AddTable(u"orders"), u"id");
    // These three mapped values are copied into the field's real type, auto-increment and unsigned
    // values by the load. A load thus changes the structure and not just the text shown.
    pField->SetTypeMapped(u"BIGINT");
    pField->SetAutoIncrMapped(1);
    pField->SetUnsignedMapped(1);
    // The field has no earlier source kind, so its mapping counts as current and is applied rather
    // than dropped.
    fixture.Load();
    EXPECT_EQ(pField->GetSQLType().ToUtf8(), "BIGINT");
    EXPECT_EQ(pField->GetAutoIncrement(), 1);
    EXPECT_EQ(pField->GetUnsigned(), 1);
    // A field read without a source type takes its SQL type as that.
    EXPECT_EQ(pField->GetTypeName().ToUtf8(), "BIGINT");
}

// The user went back, chose another source kind and came back: each field's mapping made for
// the old source is dropped, and what the mapping had switched off is on again.
TEST(CPmxStepConfigTreeTest, AChangeOfSourceKindResetsTheMappingAndChecksTheFieldsIndexesAgain)
{
    CTreeFixture fixture;
    CZxTableInfo& orders = fixture.AddTable(u"orders");
    CTestTableBuilder::AddField(orders, u"id");
    CTestFieldInfo* pNote = CTestTableBuilder::AddField(orders, u"note");
    CTestIndexInfo* pByNote = CTestTableBuilder::AddIndex(orders, u"ix_note", {u"id", u"note"});
    CTestIndexInfo* pById = CTestTableBuilder::AddIndex(orders, u"ix_id", {u"id"});
    // This load records DB_MSSQL as the kind the fields were last shown under. Without it they
    // would count as never shown, and the later load would keep the mapping instead of resetting
    // it.
    fixture.Load(DB_MSSQL);

    // Under that source the mapping made the note a large object that cannot be indexed.
    pNote->SetSQLTypeString(u"CLOB(1M)");
    // CLOB(1M) is stored as the mapped text before the SQL type goes back to VARCHAR(50), the text
    // the field must show once the mapping is dropped.
    pNote->UpdateTypeMappedString();
    pNote->SetSQLTypeString(u"VARCHAR(50)");
    pNote->SetTypeMapped(u"CLOB");
    // From here on each value is set away from what a reset leaves, for example code 53 against 0
    // and state 0 against 3, so the checks after the load cannot pass by default.
    pNote->SetAutoIncrMapped(1);
    pNote->SetDataType(DT_BINARY);
    pNote->SetCorrect(53);
    pNote->SetState(0);
    pNote->SetSelected(FALSE);
    pNote->SetIndexOff(TRUE);
    // ix_note holds the mapped note, ix_id just the field id, whose mapping was not touched.
    // Switching both off shows that a field's last source kind is enough to bring its index back.
    for (CTestIndexInfo* pIndex : {pByNote, pById})
    {
        pIndex->SetState(0);
        pIndex->SetSelected(FALSE);
        pIndex->SetIndexOff(TRUE);
    }
    ASSERT_EQ(pNote->GetDbTypeSrcLast(), DB_MSSQL);
    // A table read since: its fields carry no source kind yet.
    CZxTableInfo& customers = fixture.AddTable(u"customers");
    CTestTableBuilder::AddField(customers, u"city");
    CTestIndexInfo* pByCity = CTestTableBuilder::AddIndex(customers, u"ix_city", {u"city"});
    // Switched off exactly as the two indexes above, so a different outcome can come only from its
    // field having no source kind yet.
    pByCity->SetState(0);
    pByCity->SetSelected(FALSE);
    pByCity->SetIndexOff(TRUE);

    fixture.Load(DB_DB2);
    Element& note = fixture.Member(u"orders", Element::TYPE_FIELDS, u"note");
    EXPECT_EQ(note.GetName().ToUtf8(), "note (VARCHAR(50))");
    EXPECT_EQ(pNote->GetTypeMapped().ToUtf8(), "");
    EXPECT_EQ(pNote->GetCorrect(), 0);
    EXPECT_EQ(pNote->GetState(), 3);
    EXPECT_TRUE(pNote->GetSelected());
    EXPECT_FALSE(pNote->GetIndexOff());
    EXPECT_EQ(pNote->GetAutoIncrMapped(), 0);
    // The qualified name calls the base class's version directly, passing by any override, so the
    // value stored there is what gets compared.
    EXPECT_EQ(pNote->CZxObjectInfo::GetDataType(), 0);
    EXPECT_EQ(note.GetCheckState(), Element::CHECK_CHECKED);
    EXPECT_EQ(note.GetCode(), 0);
    // The indexes holding a field mapped under the old source are checked again (id was shown
    // under it as well); an index of fields never shown keeps the user's choice.
    for (CTestIndexInfo* pIndex : {pByNote, pById})
    {
        EXPECT_TRUE(pIndex->GetSelected()) << pIndex->GetName().ToUtf8();
        EXPECT_FALSE(pIndex->GetIndexOff()) << pIndex->GetName().ToUtf8();
        EXPECT_EQ(pIndex->GetState(), 3) << pIndex->GetName().ToUtf8();
    }
    EXPECT_EQ(fixture.Member(u"orders", Element::TYPE_INDEXES, u"ix_note").GetCheckState(), Element::CHECK_CHECKED);
    EXPECT_FALSE(pByCity->GetSelected());
    EXPECT_TRUE(pByCity->GetIndexOff());
    EXPECT_EQ(pByCity->GetState(), 0);
    // The new kind is recorded along with the reset. Otherwise the next load under DB_DB2 would
    // see a change again and undo whatever was set in the meantime.
    EXPECT_EQ(pNote->GetDbTypeSrcLast(), DB_DB2);

    // Shown again under the same source, the field keeps what it has now.
    pNote->SetTypeMapped(u"VARCHAR");
    // A reset would clear the mapped type and select the field again, so finding both values
    // unchanged after the load shows that none took place.
    pNote->SetSelected(FALSE);
    fixture.Load(DB_DB2);
    EXPECT_FALSE(pNote->GetSelected());
    EXPECT_EQ(pNote->GetTypeMapped().ToUtf8(), "VARCHAR");
}

// --- clicks

// orders: fields id, amount, note; indexes pk_orders (id) and ix_note (note); key fk_customer.
// customers: field id.
class CPmxStepConfigTreeClickFixture : public CTreeFixture
{
public:
    CPmxStepConfigTreeClickFixture()
    {
        // Both tables are added before any part, because the foreign key of orders refers to
        // customers.
        CZxTableInfo& orders = AddTable(u"orders");
        CZxTableInfo& customers = AddTable(u"customers");
        for (const char16_t* pszField : {u"id", u"amount", u"note"})
            CTestTableBuilder::AddField(orders, pszField);
        CTestTableBuilder::AddField(customers, u"id");
        CTestTableBuilder::AddIndex(orders, u"pk_orders", {u"id"}, 1);
        CTestTableBuilder::AddIndex(orders, u"ix_note", {u"note"});
        CTestTableBuilder::AddForeignKey(orders, u"fk_customer", customers, {u"id"});
    }

    // Turns the text of a case into an element. The cases are made before any fixture exists, so
    // they can name an element but not point to one. Apart from the database and the tables group,
    // the names all refer to orders and its parts.
    Element& ByPath(const std::string& strPath)
    {
        if (strPath == "database")
            return Database();
        if (strPath == "tables")
            return Tables();
        if (strPath == "orders")
            return Table(u"orders");
        if (strPath == "fields")
            return Group(u"orders", Element::TYPE_FIELDS);
        if (strPath == "indexes")
            return Group(u"orders", Element::TYPE_INDEXES);
        if (strPath == "keys")
            return Group(u"orders", Element::TYPE_FOREIGN_KEYS);
        if (strPath == "amount")
            return Member(u"orders", Element::TYPE_FIELDS, u"amount");
        if (strPath == "ix_note")
            return Member(u"orders", Element::TYPE_INDEXES, u"ix_note");
        throw std::runtime_error("no such path");
    }
};

struct CClickCase
{
    const char* pszName;
    const char* pszElement;
    // The selection of the whole structure in the form Selection gives, so that an effect on a
    // part that was not clicked shows as well.
    const char* pszAfterOne;
    // Unchecked (1) in every case, since each element starts out checked.
    int nStateAfterOne;
};

class CPmxStepConfigTreeClickTest : public ::testing::TestWithParam<CClickCase>
{
};

TEST_P(CPmxStepConfigTreeClickTest, AClickUnchecksThroughTheStructureAndASecondChecksAgain)
{
    const CClickCase& test = GetParam();
    CPmxStepConfigTreeClickFixture fixture;
    fixture.Load();
    const std::string strAll = "orders[id,amount,note|pk_orders,ix_note|fk_customer] customers[id||]";
    // The expected texts assume a full selection at the start; from any other the clicks would
    // prove nothing.
    ASSERT_EQ(fixture.Selection(), strAll);

    Element& element = fixture.ByPath(test.pszElement);
    // The answer tells whether the click took effect; it is false when the element may not be
    // checked.
    EXPECT_TRUE(fixture.m_tree.ClickCheck(element, nullptr));
    EXPECT_EQ(fixture.Selection(), test.pszAfterOne);
    EXPECT_EQ(element.GetCheckState(), test.nStateAfterOne);

    EXPECT_TRUE(fixture.m_tree.ClickCheck(element, nullptr));
    EXPECT_EQ(fixture.Selection(), strAll);
    EXPECT_EQ(element.GetCheckState(), Element::CHECK_CHECKED);
    EXPECT_EQ(fixture.m_boxes.GetCount(), 0u);
}

// Unchecking goes down the tree but not sideways. The fields group clears id, amount and note yet
// leaves both indexes over them selected, and orders clears its own three lists while customers
// keeps its field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CPmxStepConfigTreeClickTest,
    ::testing::Values(CClickCase{"Field", "amount", "orders[id,note|pk_orders,ix_note|fk_customer] customers[id||]", 1},
                      CClickCase{"Index", "ix_note", "orders[id,amount,note|pk_orders|fk_customer] customers[id||]", 1},
                      CClickCase{"FieldsGroup", "fields", "orders[|pk_orders,ix_note|fk_customer] customers[id||]", 1},
                      CClickCase{"IndexesGroup", "indexes", "orders[id,amount,note||fk_customer] customers[id||]", 1},
                      CClickCase{"ForeignKeysGroup", "keys", "orders[id,amount,note|pk_orders,ix_note|] customers[id||]",
                                 1},
                      CClickCase{"TableCascadesToFieldsIndexesAndKeys", "orders", "orders[||] customers[id||]", 1},
                      CClickCase{"TablesGroup", "tables", "orders[||] customers[||]", 1},
                      CClickCase{"Database", "database", "orders[||] customers[||]", 1}),
    [](const ::testing::TestParamInfo<CClickCase>& testCase) { return std::string(testCase.param.pszName); });

TEST(CPmxStepConfigTreeTest, AClickOnAPartlyCheckedElementUnchecksAll)
{
    CPmxStepConfigTreeClickFixture fixture;
    fixture.Load();
    // One field out of three is enough to make the group partly checked and, through it, the
    // table.
    fixture.m_tree.ClickCheck(fixture.ByPath("amount"), nullptr);
    ASSERT_EQ(fixture.ByPath("fields").GetCheckState(), Element::CHECK_PARTLY);
    ASSERT_EQ(fixture.ByPath("orders").GetCheckState(), Element::CHECK_PARTLY);
    // A click on a partly checked element clears it instead of completing it, and takes along the
    // index and key groups, which were still fully checked.
    fixture.m_tree.ClickCheck(fixture.ByPath("orders"), nullptr);
    EXPECT_EQ(fixture.Selection(), "orders[||] customers[id||]");
    for (const char* pszPath : {"orders", "fields", "indexes", "keys", "amount", "ix_note"})
        EXPECT_EQ(fixture.ByPath(pszPath).GetCheckState(), Element::CHECK_UNCHECKED) << pszPath;
    // customers is still selected, so the level above both tables is partly checked and not
    // unchecked.
    EXPECT_EQ(fixture.ByPath("tables").GetCheckState(), Element::CHECK_PARTLY);
}

TEST(CPmxStepConfigTreeTest, AnObjectThatCannotBeIndexedIsNotCheckedAgainAndTheUserIsTold)
{
    CPmxStepConfigTreeClickFixture fixture;
    // Indexes stay in the order they were added, so the last one is ix_note.
    CZxIndexInfo* pIndex = fixture.m_database.FindTableBySrcName(u"orders")->GetIndexInfos().GetTail();
    // The object is deselected so that the coming click asks to check it; the flag on the next
    // line is what makes the tree refuse.
    pIndex->SetSelected(FALSE);
    pIndex->SetIndexOff(TRUE);
    fixture.Load();
    Element& index = fixture.ByPath("ix_note");
    ASSERT_EQ(index.GetCheckState(), Element::CHECK_UNCHECKED);
    fixture.m_view.m_calls.clear();

    EXPECT_FALSE(fixture.m_tree.ClickCheck(index, nullptr));
    ASSERT_EQ(fixture.m_boxes.GetCount(), 1u);
    const CScriptedMessageBox::CBox box = fixture.m_boxes.GetBoxes()[0];
    EXPECT_EQ(box.strText, OrvaneMessages::LoadString(OrvaneMessages::IDS_TABLE_CANNOT_BE_CHECKED));
    EXPECT_EQ(box.strCaption, OrvaneMessages::GetCaption());
    EXPECT_EQ(box.nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(pIndex->GetSelected());
    EXPECT_EQ(index.GetCheckState(), Element::CHECK_UNCHECKED);
    // A refused click changes nothing, so there is nothing to draw.
    EXPECT_TRUE(fixture.m_view.m_calls.empty());

    // Its group checks the others; the object stays out, without a word.
    Element& indexes = fixture.ByPath("indexes");
    // With pk_orders selected and ix_note not, the group starts out partly checked. This click
    // therefore clears it, and it takes the second one to check what may be checked.
    fixture.m_tree.ClickCheck(indexes, nullptr);
    ASSERT_EQ(indexes.GetCheckState(), Element::CHECK_UNCHECKED);
    EXPECT_TRUE(fixture.m_tree.ClickCheck(indexes, nullptr));
    EXPECT_FALSE(pIndex->GetSelected());
    EXPECT_EQ(indexes.GetCheckState(), Element::CHECK_PARTLY);
    EXPECT_EQ(fixture.m_boxes.GetCount(), 1u);
}

TEST(CPmxStepConfigTreeTest, ACheckedObjectThatCannotBeIndexedIsDeselectedWhenDrawn)
{
    CPmxStepConfigTreeClickFixture fixture;
    CZxFieldInfo* pNote = fixture.m_database.FindTableBySrcName(u"orders")->GetFieldInfoByName(u"note");
    // The field is still selected at this point, a contradiction that the load settles by
    // deselecting it.
    pNote->SetIndexOff(TRUE);
    ASSERT_TRUE(pNote->GetSelected());
    fixture.Load();
    // The correction reaches the object itself, and the levels above are brought into line with
    // it: the group and the database both end up partly checked.
    EXPECT_FALSE(pNote->GetSelected());
    EXPECT_EQ(fixture.Member(u"orders", Element::TYPE_FIELDS, u"note").GetCheckState(), Element::CHECK_UNCHECKED);
    EXPECT_EQ(fixture.ByPath("fields").GetCheckState(), Element::CHECK_PARTLY);
    EXPECT_EQ(fixture.ByPath("database").GetCheckState(), Element::CHECK_PARTLY);

    // A group click selects it with the others; drawing takes it out again.
    fixture.m_tree.ClickCheck(fixture.ByPath("fields"), nullptr);
    // The click before cleared the partly checked group. This one selects id, amount and note, and
    // note is dropped again at once, which leaves two of three and the group partly checked.
    fixture.m_tree.ClickCheck(fixture.ByPath("fields"), nullptr);
    EXPECT_FALSE(pNote->GetSelected());
    EXPECT_EQ(fixture.ByPath("fields").GetCheckState(), Element::CHECK_PARTLY);
}

TEST(CPmxStepConfigTreeTest, AfterAClickTheViewRedrawsExactlyTheElementsThatChanged)
{
    CPmxStepConfigTreeClickFixture fixture;
    fixture.Load();
    fixture.m_view.m_calls.clear();
    fixture.m_tree.ClickCheck(fixture.ByPath("ix_note"), nullptr);
    // Each ancestor of ix_note turns from checked to partly checked and is drawn, from the top
    // down. Elements whose state stays the same, such as Fields, are not drawn.
    EXPECT_EQ(fixture.m_view.m_calls,
              (std::vector<std::string>{"draw sales", "draw Tables", "draw orders", "draw Indexes", "draw ix_note"}));

    // An edit of the structure outside the tree shows after a refresh.
    fixture.m_view.m_calls.clear();
    // Only the shown name changes. The source name stays "customers", and no state above is
    // affected, so a single draw is enough.
    fixture.m_database.FindTableBySrcName(u"customers")->SetName(u"clients");
    fixture.m_tree.RefreshTree();
    EXPECT_EQ(fixture.m_view.m_calls, (std::vector<std::string>{"draw clients"}));
}

// --- opening

TEST(CPmxStepConfigTreeTest, AnElementDeepInsideGetsItsItemByOpeningItsAncestorsFromTheTop)
{
    CPmxStepConfigTreeClickFixture fixture;
    fixture.Load();
    fixture.m_view.m_calls.clear();
    Element& amount = fixture.ByPath("amount");
    fixture.m_tree.InsertAncestors(amount);
    // The database and tables levels are open since the load, which leaves two steps for a field.
    // A parent comes before its child, because the child's item does not exist until the parent is
    // opened. The field itself is not opened.
    EXPECT_EQ(fixture.m_view.m_calls, (std::vector<std::string>{"insert orders", "insert Fields"}));
    EXPECT_TRUE(fixture.ByPath("orders").GetChildrenInserted());
    EXPECT_TRUE(fixture.ByPath("fields").GetChildrenInserted());
    // Opening follows the path to the element; groups beside it wait until they are needed.
    EXPECT_FALSE(fixture.ByPath("indexes").GetChildrenInserted());

    // Open already: nothing more.
    fixture.m_view.m_calls.clear();
    fixture.m_tree.InsertAncestors(amount);
    // A direct request is checked against the same mark, so an open element does not have its
    // children inserted a second time.
    fixture.m_tree.InsertChildren(fixture.ByPath("orders"));
    EXPECT_TRUE(fixture.m_view.m_calls.empty());
}
} // namespace
