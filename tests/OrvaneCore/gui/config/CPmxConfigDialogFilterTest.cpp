/*
 * Drives the filter editor dialog without a window or a server and checks the statement it shows,
 * the preview it asks for and the filter it hands back. A test builds a table, opens the dialog
 * over it and acts as the user by storing a control's state and then calling the handler for it.
 * Results are read from the control states, the scripted message boxes, the recording view and the
 * requests the fake has noted. Page reads take two steps: DeliverNext runs the callback as the
 * worker would, and RunPosted then runs what the dialog posted to its own thread. Row counts and
 * failures are set on the fake before the Refresh that should meet them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "CTestTableBuilder.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxFieldInfo.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMSSQLFilterItemInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/config/IPmxPreviewRequests.h"
#include "kinds/CZxCoreMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
using Filter = CPmxConfigDialogFilter;
using FilterRows = std::vector<std::vector<CString>>;

// The engine's preview requests as a test scripts them: what was sent is recorded, opening
// answers the rows of the test's table (or fails with its message), and page reads wait until
// the test delivers them, as a slow server would.
class CFilterFakeRequests : public IPmxPreviewRequests
{
public:
    explicit CFilterFakeRequests(std::unique_ptr<CZxDatabaseConnectionInfo> pSource) : m_pSource(std::move(pSource)) {}

    CZxDatabaseConnectionInfo* GetSource() const override { return m_pSource.get(); }
    // Answers without reading the statement's meaning, so a test may send a text that has nothing
    // to do with the table and still get rows back.
    BOOL Open(CPmxDialog&, const CZxFilterInfo& filter, const CString& strStatement, COpened& rOpened,
              CString& rstrError) override
    {
        // Noted before the failure check, so a statement that fails to open still counts as sent.
        m_opened.push_back(strStatement);
        m_conditionsSent.push_back(static_cast<int>(filter.GetConditions().GetCount()));
        if (!m_strFailure.IsEmpty())
        {
            // On failure only the message is filled in; rOpened stays as the caller passed it.
            rstrError = m_strFailure;
            return FALSE;
        }
        rOpened.nRows = m_nRows;
        // The preview has these two columns whatever the statement selects, so cell column 0 is
        // the number and column 1 the text.
        rOpened.titles = {u"id", u"name"};
        rOpened.firstPage = Page(0);
        return TRUE;
    }
    // Only queues the callback. m_reads keeps every start asked for, while m_waiting shrinks as
    // reads are delivered, so a test can still check the whole sequence afterwards.
    void ReadPage(long nStart, std::function<void(CZxCorePreviewPage page)> fnDeliver) override
    {
        m_reads.push_back(nStart);
        m_waiting.push_back({nStart, std::move(fnDeliver)});
    }

    // The rows of the table from nStart: "row <n>" in the second column.
    FilterRows Page(long nStart) const
    {
        FilterRows rows;
        // A page is at most 100 rows and stops at the table's end: with 3 rows Page(0) gives 3,
        // and a start at or past the end gives none. Indexes count from 0 but the texts from 1, so
        // index 250 reads "row 251".
        for (long n = nStart; n < m_nRows && n < nStart + 100; ++n)
        {
            CString strId;
            strId.Format(u"%ld", n + 1);
            rows.push_back({strId, u"row " + strId});
        }
        return rows;
    }
    // Delivers the oldest read waiting, on this thread as a worker would; bFail: with a message.
    void DeliverNext(bool bFail = false)
    {
        // The assertion leaves only this helper, not the test that called it, so the test goes on
        // after reporting the failure.
        ASSERT_FALSE(m_waiting.empty());
        // The entry is moved out and erased before the callback runs, so a read queued from inside
        // the callback could not disturb the one being delivered.
        auto [nStart, fnDeliver] = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        CZxCorePreviewPage page;
        // Set for a failed page too, so that the receiver can tell which page the failure belongs
        // to.
        page.nStart = nStart;
        if (bFail)
        {
            page.bFailed = TRUE;
            page.strError = u"connection lost";
        }
        else
            page.rows = Page(nStart);
        fnDeliver(std::move(page));
    }

    std::unique_ptr<CZxDatabaseConnectionInfo> m_pSource;
    // While this is empty Open succeeds; any text makes each following Open fail with it.
    CString m_strFailure;
    // Read on Open and again when a page is delivered, so it should stay the same between a
    // Refresh and the deliveries that follow it.
    long m_nRows = 3;
    std::vector<CString> m_opened;
    std::vector<int> m_conditionsSent;
    std::vector<long> m_reads;
    // Oldest first: the start row and the callback of each read not yet delivered.
    std::vector<std::pair<long, std::function<void(CZxCorePreviewPage)>>> m_waiting;
};

std::unique_ptr<CZxDatabaseConnectionInfo> FilterMSSQLSource(const CString& strSchema)
{
    auto pInfo = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
    pInfo->SetSchema(strSchema);
    return pInfo;
}

std::unique_ptr<CZxDatabaseConnectionInfo> FilterDB2Source(const CString& strSchema)
{
    auto pInfo = std::make_unique<CZxDB2DatabaseConnectionInfo>(u"quiltra");
    pInfo->SetSchema(strSchema);
    return pInfo;
}

// The editor over a table of five columns, one of each kind of value, as the table dialog
// opens it, with the recording view and the scripted user at the boxes.
class CPmxConfigDialogFilterTest : public testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs on a core that
    // did not start.
    void SetUp() override { ASSERT_NE(ZxCoreInit(CString()), 0); }

    // The order of the columns is a contract: tests select them by position, 0 picture, 1 paid, 2
    // name, 3 total, 4 ordered. Moving one changes what AddCondition(3, ...) means throughout.
    CZxTableInfo& MakeTable(const char16_t* pszName = u"Orders")
    {
        return *CTestTableBuilder::AddTable(m_database, pszName,
                                            {{u"picture", DT_BINARY},
                                             {u"paid", DT_BOOLEAN},
                                             {u"name", DT_TEXT},
                                             {u"total", DT_NUMBER},
                                             {u"ordered", DT_DATETIME}});
    }

    void Open(CZxTableInfo& table, DBTypes nKind, std::unique_ptr<CZxDatabaseConnectionInfo> pSource)
    {
        auto pRequests = std::make_unique<CFilterFakeRequests>(std::move(pSource));
        // The plain pointer has to be taken before the move below. The dialog owns the fake from
        // then on, so m_pRequests is valid only as long as m_pDialog lives.
        m_pRequests = pRequests.get();
        m_pDialog = std::make_unique<Filter>(nullptr, &table, nKind, std::move(pRequests));
        // The view is attached before OnInitDialog, so it is already in place while the dialog
        // fills its controls.
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        m_pDialog->OnInitDialog();
    }
    void OpenSqlServer(CZxTableInfo& table) { Open(table, DB_MSSQL, FilterMSSQLSource(u"dbo")); }

    Filter& Dialog() { return *m_pDialog; }
    // The selection is stored first because the handler is only told which control changed and has
    // to find the new position in the control's state.
    void Select(UINT nId, int nIndex)
    {
        Dialog().StoreCurSel(nId, nIndex);
        Dialog().OnSelChange(nId);
    }
    // Adds a condition as the user does: column, comparison by position, value, joiner.
    void AddCondition(int nColumn, int nComparison, const CString& strValue, int nJoiner = 0)
    {
        // The column goes first because choosing it refills the comparison list; a position chosen
        // earlier would refer to the previous column's list.
        Select(Filter::IDC_COLUMN, nColumn);
        Select(Filter::IDC_COMPARISON, nComparison);
        Select(Filter::IDC_JOINER, nJoiner);
        Dialog().StoreText(Filter::IDC_VALUE, strValue);
        Dialog().OnCommand(Filter::IDC_ADD);
    }
    void Type(const CString& strStatement)
    {
        Dialog().StoreText(Filter::IDC_STATEMENT, strStatement);
        // Storing the text alone tells the dialog nothing; this notification is what makes it a
        // hand edit and takes OK away.
        Dialog().OnEditChange(Filter::IDC_STATEMENT);
    }
    void Refresh() { Dialog().OnCommand(Filter::IDC_REFRESH); }
    BOOL OkEnabled() { return Dialog().IsControlEnabled(IDOK); }
    std::vector<std::string> Texts(UINT nId)
    {
        std::vector<std::string> texts;
        for (const CPmxControlState::CItem& item : Dialog().GetControl(nId).m_items)
            texts.push_back(item.strText.ToUtf8());
        return texts;
    }
    std::vector<INT_PTR> Codes(UINT nId)
    {
        std::vector<INT_PTR> codes;
        for (const CPmxControlState::CItem& item : Dialog().GetControl(nId).m_items)
            codes.push_back(item.nData);
        return codes;
    }
    // Expected labels come from the same message table as the dialog's, so a reworded message does
    // not break these tests.
    static std::string Text(int nId) { return OrvaneMessages::LoadString(nId).ToUtf8(); }

    // Members are destroyed from the last to the first, so the view goes before the dialog it
    // refers to, and the dialog before the database its table was added to. Keep this order when
    // adding members.
    CScriptedMessageBox m_boxes;
    CTestDatabaseInfo m_database{DB_MSSQL};
    CFilterFakeRequests* m_pRequests = nullptr;
    std::unique_ptr<Filter> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

// --- the comparisons per kind of value -----------------------------------------------------

TEST_F(CPmxConfigDialogFilterTest, EachKindOfValueOffersItsComparisonsWithTheNullTestsFirst)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    // The expected labels are in list order, and 5104 comes before 5103. A binary column gets just
    // these two, a boolean adds the two equality tests, and text, number and date get all eight.
    const std::vector<std::string> nullTests = {Text(5104), Text(5103)};
    const std::vector<std::string> equality = {Text(5104), Text(5103), Text(5105), Text(5106)};
    const std::vector<std::string> all = {Text(5104), Text(5103), Text(5105), Text(5106),
                                          Text(5107), Text(5108), Text(5109), Text(5110)};
    const std::vector<std::vector<std::string>> expected = {nullTests, equality, all, all, all};
    // Null tests and value comparisons are numbered separately, so 0 and 1 each occur twice in the
    // longer lists. A code alone therefore does not identify a comparison; its position decides
    // which group it belongs to.
    const std::vector<std::vector<INT_PTR>> codes = {{1, 0}, {1, 0, 0, 1}, {1, 0, 0, 1, 2, 3, 4, 5},
                                                     {1, 0, 0, 1, 2, 3, 4, 5}, {1, 0, 0, 1, 2, 3, 4, 5}};
    for (int nColumn = 0; nColumn < 5; ++nColumn)
    {
        Select(Filter::IDC_COLUMN, nColumn);
        EXPECT_EQ(Texts(Filter::IDC_COMPARISON), expected[nColumn]) << nColumn;
        EXPECT_EQ(Codes(Filter::IDC_COMPARISON), codes[nColumn]) << nColumn;
        for (int nComparison = 0; nComparison < static_cast<int>(codes[nColumn].size()); ++nComparison)
        {
            Select(Filter::IDC_COMPARISON, nComparison);
            // Positions 0 and 1 are the null tests, which need no value, so the edit opens from
            // position 2 on. For the binary column it stays disabled throughout.
            EXPECT_EQ(Dialog().IsControlEnabled(Filter::IDC_VALUE) != FALSE, nComparison > 1) << nColumn << nComparison;
        }
    }
    EXPECT_EQ(Texts(Filter::IDC_JOINER), (std::vector<std::string>{Text(5150), Text(5151)}));
}

TEST_F(CPmxConfigDialogFilterTest, ANullTestAddsANullValueWhateverTheValueEditHolds)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    // Position 1 is a null test. With a value comparison the same text would be refused for a
    // number column with message 4154.
    AddCondition(3, 1, u"not a number");

    EXPECT_EQ(m_boxes.GetCount(), 0u);
    ASSERT_EQ(Texts(Filter::IDC_CONDITIONS).size(), 1u);
    // A row is joiner, column, comparison and value with tabs between them. The first row has no
    // joiner and a null test no value, hence the tab at either end.
    EXPECT_EQ(Texts(Filter::IDC_CONDITIONS)[0], "\ttotal\t" + Text(5103) + "\t");
}

// --- the value checks ----------------------------------------------------------------------

struct CFilterValueCase
{
    int nColumn;
    const char16_t* pszValue;
    int nMessage;   // 0: taken
};

class CPmxConfigDialogFilterValueTest : public CPmxConfigDialogFilterTest,
                                         public testing::WithParamInterface<CFilterValueCase>
{
};

TEST_P(CPmxConfigDialogFilterValueTest, AValueIsTakenOrRefusedWithItsReasonAndTheFocusAtIt)
{
    const CFilterValueCase& test = GetParam();
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    // Position 2 is "equal", the first comparison that takes a value and one that boolean, number
    // and date columns all offer.
    AddCondition(test.nColumn, 2, test.pszValue);

    if (test.nMessage == 0)
    {
        EXPECT_EQ(m_boxes.GetCount(), 0u);
        ASSERT_EQ(Texts(Filter::IDC_CONDITIONS).size(), 1u);
        EXPECT_NE(Texts(Filter::IDC_CONDITIONS)[0].find(CString(test.pszValue).ToUtf8()), std::string::npos);
        return;
    }
    // A refusal must change nothing: one message, the focus back in the value edit, the typed text
    // still there to correct, and neither list nor statement touched.
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{Text(test.nMessage)});
    EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{Filter::IDC_VALUE});
    EXPECT_TRUE(Texts(Filter::IDC_CONDITIONS).empty());
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_VALUE), CString(test.pszValue));
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT), CString(u"SELECT * FROM [dbo].[Orders]"));
}

// Column positions in MakeTable's order; they have to follow it if it changes.
constexpr int kFilterNumber = 3;
constexpr int kFilterBoolean = 1;
constexpr int kFilterDate = 4;

// Numbers may have a sign, a decimal point and an exponent in either case, but no comma or blank.
// A boolean is exactly one digit, so "10" is refused though both its characters are valid. A date,
// a time or both with a blank between are taken; the hour may have one digit ("1:20") but the
// month may not ("2024-1-31").
INSTANTIATE_TEST_SUITE_P(
    Values, CPmxConfigDialogFilterValueTest,
    testing::Values(CFilterValueCase{kFilterNumber, u"12e3", 0}, CFilterValueCase{kFilterNumber, u"12E3", 0},
                    CFilterValueCase{kFilterNumber, u"-1.5", 0}, CFilterValueCase{kFilterNumber, u"12,5", 4154},
                    CFilterValueCase{kFilterNumber, u"1 000", 4154}, CFilterValueCase{kFilterNumber, u"1--", 4154},
                    CFilterValueCase{kFilterNumber, u"", 4154}, CFilterValueCase{kFilterBoolean, u"0", 0},
                    CFilterValueCase{kFilterBoolean, u"1", 0}, CFilterValueCase{kFilterBoolean, u"2", 4155},
                    CFilterValueCase{kFilterBoolean, u"10", 4155}, CFilterValueCase{kFilterBoolean, u"", 4155},
                    CFilterValueCase{kFilterDate, u"2024-01-31", 0}, CFilterValueCase{kFilterDate, u"10:20", 0},
                    CFilterValueCase{kFilterDate, u"2024-01-31 10:20:30", 0},
                    CFilterValueCase{kFilterDate, u"2024-01-31 1:20", 0},
                    CFilterValueCase{kFilterDate, u"2024-1-31", 4153},
                    CFilterValueCase{kFilterDate, u"31.01.2024", 4153},
                    CFilterValueCase{kFilterDate, u"2024-01-31T10:20:30", 4153},
                    CFilterValueCase{kFilterDate, u"10:20:30:40", 4153}));

// --- the statement per kind ----------------------------------------------------------------

TEST_F(CPmxConfigDialogFilterTest, ADB2SourceQuotesSchemaAndTableAndAddsTheConditionsBackendText)
{
    CZxTableInfo& table = MakeTable(u"SALES");
    Open(table, DB_DB2, FilterDB2Source(u"DB2ADMIN"));
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT), CString(u"SELECT * FROM \"DB2ADMIN\".\"SALES\""));

    AddCondition(3, 6, u"10");

    // The condition's text is built by the backend's own filter class, so the test pins that the
    // dialog uses that class and puts " WHERE " before its result, not the SQL wording itself.
    CZxDB2FilterInfo expected;
    expected.GetConditions().AddTail(
        new CZxDB2FilterItemInfo(u"total", CZxFilterItemInfo::COND_GREATER, CZxVariant(u"10", DT_NUMBER), 0));
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT),
              u"SELECT * FROM \"DB2ADMIN\".\"SALES\" WHERE " + expected.BuildQuery());
}

struct CFilterStatementCase
{
    DBTypes nKind;
    const char16_t* pszSchema;
    const char16_t* pszTable;
    const char16_t* pszStatement;
};

class CPmxConfigDialogFilterStatementTest : public CPmxConfigDialogFilterTest,
                                             public testing::WithParamInterface<CFilterStatementCase>
{
};

// Nothing is selected or typed after opening, so the text checked is the one the dialog builds
// while it initialises.
TEST_P(CPmxConfigDialogFilterStatementTest, TheNoConditionFormQuotesEachNameInTheSourcesWay)
{
    const CFilterStatementCase& test = GetParam();
    CZxTableInfo& table = MakeTable(test.pszTable);
    std::unique_ptr<CZxDatabaseConnectionInfo> pSource;
    // The source's class has to match the kind passed to Open; a kind that is neither DB2 nor
    // Azure gets the plain SQL Server source.
    if (test.nKind == DB_DB2)
        pSource = FilterDB2Source(test.pszSchema);
    else if (test.nKind == DB_MSSQL_AZURE)
    {
        auto pAzure = std::make_unique<CZxMSSQLAzureDatabaseConnectionInfo>();
        pAzure->SetSchema(test.pszSchema);
        pSource = std::move(pAzure);
    }
    else
        pSource = FilterMSSQLSource(test.pszSchema);
    Open(table, test.nKind, std::move(pSource));

    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT), CString(test.pszStatement));
}

// Only the closing quote character of the source's own style is doubled: "a]b" becomes [a]]b] on
// SQL Server, while a double quote stays single there and is doubled on DB2. The schema follows
// the same rule as the table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CPmxConfigDialogFilterStatementTest,
    testing::Values(CFilterStatementCase{DB_MSSQL, u"dbo", u"Orders", u"SELECT * FROM [dbo].[Orders]"},
                    CFilterStatementCase{DB_MSSQL_AZURE, u"sales", u"Orders", u"SELECT * FROM [sales].[Orders]"},
                    CFilterStatementCase{DB_MSSQL, u"dbo", u"a]b", u"SELECT * FROM [dbo].[a]]b]"},
                    CFilterStatementCase{DB_DB2, u"DB2ADMIN", u"a\"b", u"SELECT * FROM \"DB2ADMIN\".\"a\"\"b\""},
                    CFilterStatementCase{DB_MSSQL, u"x]y", u"a\"b", u"SELECT * FROM [x]]y].[a\"b]"}));

TEST_F(CPmxConfigDialogFilterTest, ASqlServerConditionUsesTheBackendsLiteral)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    AddCondition(2, 2, u"O'Brien");
    // Position 5 is "less or equal", and joiner 1 links this condition to the one before it.
    AddCondition(3, 5, u"5", 1);

    CZxMSSQLFilterInfo expected;
    expected.GetConditions().AddTail(
        new CZxMSSQLFilterItemInfo(u"name", CZxFilterItemInfo::COND_EQUAL, CZxVariant(u"O'Brien", DT_TEXT), 0));
    expected.GetConditions().AddTail(
        new CZxMSSQLFilterItemInfo(u"total", CZxFilterItemInfo::COND_LESS_EQUAL, CZxVariant(u"5", DT_NUMBER), 1));
    // The statement carries the backend's form of the value, while the list below shows O'Brien as
    // it was typed.
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT), u"SELECT * FROM [dbo].[Orders] WHERE " + expected.BuildQuery());
    // From the second row on the joiner stands before the column.
    EXPECT_EQ(Texts(Filter::IDC_CONDITIONS),
              (std::vector<std::string>{"\tname\t" + Text(5105) + "\tO'Brien", Text(5151) + "\ttotal\t" + Text(5108) + "\t5"}));
}

// --- the LIMIT rule ------------------------------------------------------------------------

struct CFilterLimitCase
{
    const char16_t* pszTyped;
    const char16_t* pszKept;
};

class CPmxConfigDialogFilterLimitTest : public CPmxConfigDialogFilterTest,
                                         public testing::WithParamInterface<CFilterLimitCase>
{
};

// Two texts come out of one Refresh: the preview gets the typed one, LIMIT included, and the
// filter gets the shortened one. Since the text was typed, the filter is marked to use its SQL and
// holds no conditions.
TEST_P(CPmxConfigDialogFilterLimitTest, ThePreviewReadsTheTextAsTypedAndTheFilterKeepsItWithoutATrailingLimit)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    Type(GetParam().pszTyped);
    Refresh();

    EXPECT_EQ(m_pRequests->m_opened, std::vector<CString>{GetParam().pszTyped});
    ASSERT_NE(Dialog().GetFilter(), nullptr);
    EXPECT_EQ(Dialog().GetFilter()->GetSQLQuery(), CString(GetParam().pszKept));
    EXPECT_EQ(Dialog().GetFilter()->GetUseSQLQuery(), 1);
    EXPECT_TRUE(Dialog().GetFilter()->GetConditions().IsEmpty());
}

// A LIMIT is cut only as a word of its own at the end of the outer statement, in any letter case,
// along with an OFFSET or semicolon after it. The word inside credit_limit, in a literal, in a
// bracketed name or in a subquery stays, because cutting there would change or break the
// statement.
INSTANTIATE_TEST_SUITE_P(
    Texts, CPmxConfigDialogFilterLimitTest,
    testing::Values(
        CFilterLimitCase{u"SELECT * FROM [dbo].[Orders] WHERE credit_limit > 5 limit 10",
                         u"SELECT * FROM [dbo].[Orders] WHERE credit_limit > 5"},
        CFilterLimitCase{u"SELECT * FROM [dbo].[Orders] WHERE total > 1 LIMIT 10 OFFSET 5",
                         u"SELECT * FROM [dbo].[Orders] WHERE total > 1"},
        CFilterLimitCase{u"SELECT * FROM [dbo].[Orders] WHERE total > 1 Limit 10;",
                         u"SELECT * FROM [dbo].[Orders] WHERE total > 1"},
        CFilterLimitCase{u"SELECT * FROM [dbo].[Orders] WHERE note = 'unlimited'",
                         u"SELECT * FROM [dbo].[Orders] WHERE note = 'unlimited'"},
        CFilterLimitCase{u"SELECT * FROM [dbo].[limit 10]", u"SELECT * FROM [dbo].[limit 10]"},
        CFilterLimitCase{u"SELECT * FROM [dbo].[Orders] WHERE id IN (SELECT id FROM t LIMIT 10)",
                         u"SELECT * FROM [dbo].[Orders] WHERE id IN (SELECT id FROM t LIMIT 10)"}));

// --- the one-statement rule ----------------------------------------------------------------

TEST_F(CPmxConfigDialogFilterTest, MoreThanOneStatementIsRefusedWithNothingSent)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    // The second text has no semicolon. Its unmatched parenthesis would close a derived table
    // wrapped around it and let the DELETE follow, so looking for semicolons alone is not enough.
    for (const char16_t* pszTyped : {u"SELECT 1; DELETE FROM t", u"SELECT 1 AS a) T DELETE FROM t --"})
    {
        Type(pszTyped);
        Refresh();
        EXPECT_FALSE(OkEnabled());
    }

    // The refusal comes before the request, so the fake never sees either text.
    EXPECT_TRUE(m_pRequests->m_opened.empty());
    const std::string strRefusal = LoadCoreString(CZxCoreMessages::IDS_PREVIEW_ONE_STATEMENT).ToUtf8();
    // Without this check, a message that failed to load could make the comparison below pass on
    // empty texts.
    EXPECT_FALSE(strRefusal.empty());
    EXPECT_EQ(m_boxes.GetTexts(), (std::vector<std::string>{strRefusal, strRefusal}));
    EXPECT_EQ(m_pView->m_focus, (std::vector<UINT>{Filter::IDC_STATEMENT, Filter::IDC_STATEMENT}));
}

// A LIMIT over the no-condition form keeps nothing: the filter would select every row.
TEST_F(CPmxConfigDialogFilterTest, ALimitOverTheWholeTableIsNoFilter)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    Type(u"SELECT * FROM [dbo].[Orders] LIMIT 2");
    Refresh();

    EXPECT_TRUE(OkEnabled());
    // With the LIMIT cut, the text equals the form without conditions. Null is a valid result here
    // and means no filter, which is why OK is enabled all the same.
    EXPECT_EQ(Dialog().GetFilter(), nullptr);
}

TEST_F(CPmxConfigDialogFilterTest, ASemicolonInALiteralOrAtTheEndIsOneStatement)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);

    // The order matters: the check on GetFilter after the loop sees only the second text, which
    // without its semicolon is the plain whole-table form and so gives no filter.
    for (const char16_t* pszTyped : {u"SELECT ';' AS id, 'x' AS name", u"SELECT * FROM [dbo].[Orders];"})
    {
        Type(pszTyped);
        Refresh();
        EXPECT_TRUE(OkEnabled()) << CString(pszTyped).ToUtf8();
    }

    EXPECT_EQ(m_pRequests->m_opened.size(), 2u);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
    // The statement's end stays out of what is kept: the backends put it inside a derived table.
    ASSERT_EQ(Dialog().GetFilter(), nullptr);
}

// --- OK and the filter accepted ------------------------------------------------------------

TEST_F(CPmxConfigDialogFilterTest, OkIsEnabledExactlyWhileTheLastRefreshSucceededAndNothingChanged)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    // Opening the editor does not count as a refresh, so OK starts disabled even though a
    // statement is already shown.
    EXPECT_FALSE(OkEnabled());

    Refresh();
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_ROW_COUNT), CString(u"3"));
    // Each kind of change is tried in turn, adding a condition, typing and deleting a condition,
    // and each must disable OK until the next Refresh.
    AddCondition(3, 6, u"10");
    EXPECT_FALSE(OkEnabled());
    Refresh();
    EXPECT_TRUE(OkEnabled());
    Type(Dialog().GetDlgItemText(Filter::IDC_STATEMENT) + u" AND 1 = 1");
    EXPECT_FALSE(OkEnabled());
    Refresh();
    EXPECT_TRUE(OkEnabled());
    Select(Filter::IDC_CONDITIONS, 0);
    Dialog().OnCommand(Filter::IDC_DELETE);
    EXPECT_FALSE(OkEnabled());
    Refresh();
    EXPECT_TRUE(OkEnabled());

    // From here on Open fails, so the refusal comes from the server's side and its message must
    // reach the box unchanged.
    m_pRequests->m_strFailure = u"Invalid column name 'nope'.";
    Type(u"SELECT nope FROM [dbo].[Orders]");
    Refresh();
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Invalid column name 'nope'."});
    EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{Filter::IDC_STATEMENT});
    // The rows of the last good refresh must go as well, or the grid would show data that does not
    // belong to the failed statement.
    EXPECT_EQ(Dialog().GetPreview().GetRowCount(), 0);
    EXPECT_EQ(Dialog().GetPreview().GetColumnCount(), 0);
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_ROW_COUNT), CString());
    // OK does nothing while disabled.
    Dialog().OnCommand(IDOK);
    EXPECT_TRUE(m_pView->m_endResults.empty());
}

TEST_F(CPmxConfigDialogFilterTest, ConditionsPreviewedAreKeptWithTheirStatement)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    AddCondition(3, 6, u"10");
    // Read before the Refresh, so the checks below compare with the generated text rather than
    // with whatever the edit holds later.
    const CString strStatement = Dialog().GetDlgItemText(Filter::IDC_STATEMENT);

    Refresh();
    Dialog().OnCommand(IDOK);

    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDOK});
    ASSERT_NE(Dialog().GetFilter(), nullptr);
    ASSERT_EQ(Dialog().GetFilter()->GetConditions().GetCount(), 1);
    EXPECT_EQ(Dialog().GetFilter()->GetConditions().GetHead()->GetFieldID(), CString(u"total"));
    EXPECT_EQ(Dialog().GetFilter()->GetSQLQuery(), strStatement);
    // A single entry after both Refresh and OK shows that OK accepts the previewed result without
    // opening the statement again.
    EXPECT_EQ(m_pRequests->m_opened, std::vector<CString>{strStatement});
}

TEST_F(CPmxConfigDialogFilterTest, AHandEditedStatementIsKeptAloneWithoutTheConditions)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    AddCondition(3, 6, u"10");
    // It still contains the condition on total, yet the text as a whole can no longer be expressed
    // by the list, so the conditions are dropped rather than kept beside SQL they do not match.
    const CString strEdited = u"SELECT * FROM [dbo].[Orders] WHERE total > 10 OR name = 'x'";

    Type(strEdited);
    Refresh();

    // GetFilter already answers after a successful Refresh; OK does not have to be pressed first.
    ASSERT_NE(Dialog().GetFilter(), nullptr);
    EXPECT_TRUE(Dialog().GetFilter()->GetConditions().IsEmpty());
    EXPECT_EQ(Dialog().GetFilter()->GetSQLQuery(), strEdited);
    // The preview reads the text shown, whatever conditions the working filter holds.
    EXPECT_EQ(m_pRequests->m_opened, std::vector<CString>{strEdited});
}

TEST_F(CPmxConfigDialogFilterTest, RemovingEveryConditionOfAnExistingFilterGivesNoFilter)
{
    CZxTableInfo& table = MakeTable();
    CZxMSSQLFilterInfo old;
    old.GetConditions().AddTail(
        new CZxMSSQLFilterItemInfo(u"total", CZxFilterItemInfo::COND_GREATER, CZxVariant(u"10", DT_NUMBER), 0));
    // Set before the dialog opens, because opening is when the table's filter is loaded into the
    // list.
    table.SetFilter(&old);
    OpenSqlServer(table);
    ASSERT_EQ(Texts(Filter::IDC_CONDITIONS).size(), 1u);

    Select(Filter::IDC_CONDITIONS, 0);
    Dialog().OnCommand(Filter::IDC_DELETE);
    // With the last row gone there is nothing left to select, so Delete has to be disabled.
    EXPECT_FALSE(Dialog().IsControlEnabled(Filter::IDC_DELETE));
    EXPECT_EQ(Dialog().GetDlgItemText(Filter::IDC_STATEMENT), CString(u"SELECT * FROM [dbo].[Orders]"));
    Refresh();

    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(Dialog().GetFilter(), nullptr);
    // The editor worked on its own copy.
    ASSERT_NE(table.GetFilter(), nullptr);
    EXPECT_EQ(table.GetFilter()->GetConditions().GetCount(), 1);
}

TEST_F(CPmxConfigDialogFilterTest, ADeletedRowGivesItsPlaceToTheNextAndTheNewFirstRowShowsNoJoiner)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    // The rows have joiners 0, 1 and 0. Once the first is deleted, the row with value 2 leads and
    // its joiner 1 is no longer shown, while the row with value 3 still shows its own.
    AddCondition(3, 6, u"1");
    AddCondition(3, 6, u"2", 1);
    AddCondition(3, 6, u"3", 0);

    Select(Filter::IDC_CONDITIONS, 0);
    Dialog().OnCommand(Filter::IDC_DELETE);

    EXPECT_EQ(Texts(Filter::IDC_CONDITIONS),
              (std::vector<std::string>{"\ttotal\t" + Text(5109) + "\t2", Text(5150) + "\ttotal\t" + Text(5109) + "\t3"}));
    EXPECT_EQ(Dialog().GetCurSel(Filter::IDC_CONDITIONS), 0);
    // Deleting the last row leaves no next one to take its place, so the selection moves up to row
    // 0.
    Select(Filter::IDC_CONDITIONS, 1);
    Dialog().OnCommand(Filter::IDC_DELETE);
    EXPECT_EQ(Dialog().GetCurSel(Filter::IDC_CONDITIONS), 0);
}

// --- the preview's pages -------------------------------------------------------------------

TEST_F(CPmxConfigDialogFilterTest, ARowOfAPageNotHeldIsBlankUntilItsPageArrivesOnTheGuiThread)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    // Changed before Refresh because the row count and the first page are taken when the statement
    // opens.
    m_pRequests->m_nRows = 1000;
    Refresh();
    CPmxFilterPreview& preview = Dialog().GetPreview();
    std::vector<std::pair<long, long>> arrived;
    preview.SetRowsArrived([&](long nFirst, long nLast) { arrived.emplace_back(nFirst, nLast); });

    EXPECT_EQ(preview.GetCell(99, 1), CString(u"row 100"));
    // Row 250 lies in the page starting at 200. Asking for its cell answers blank at once and
    // starts the read; row 251 is in the same page and must not start another.
    EXPECT_EQ(preview.GetCell(250, 1), CString());
    EXPECT_EQ(preview.GetCell(251, 0), CString());
    EXPECT_EQ(m_pRequests->m_reads, std::vector<long>{200});
    m_pRequests->DeliverNext();
    // Still blank after the delivery: the callback only posts the page, and the preview takes it
    // in when the posted call runs.
    EXPECT_EQ(preview.GetCell(250, 1), CString());
    EXPECT_EQ(m_pView->RunPosted(), 1);

    EXPECT_EQ(preview.GetCell(250, 1), CString(u"row 251"));
    // The range names the first and last row of the page, both included, so that only those need
    // repainting.
    EXPECT_EQ(arrived, (std::vector<std::pair<long, long>>{{200, 299}}));
}

TEST_F(CPmxConfigDialogFilterTest, WhileOnePageIsReadOnlyThePageAskedForLastWaits)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    // One row more than a whole number of pages, so the last page starts at 100000 and holds a
    // single row.
    m_pRequests->m_nRows = 100001;
    Refresh();
    CPmxFilterPreview& preview = Dialog().GetPreview();

    // Scrolling to the end passes many pages while the first read runs.
    for (long nRow = 500; nRow <= 100000; nRow += 5000)
        preview.GetCell(nRow, 0);
    // Row 500 starts the running read. The rows from 5500 to 95500 each replace the one waiting,
    // and this last request replaces 95500, so just two reads reach the server.
    preview.GetCell(100000, 0);
    m_pRequests->DeliverNext();
    m_pView->RunPosted();
    m_pRequests->DeliverNext();
    m_pView->RunPosted();

    EXPECT_EQ(m_pRequests->m_reads, (std::vector<long>{500, 100000}));
    EXPECT_EQ(preview.GetCell(100000, 1), CString(u"row 100001"));
    // Index 100001 is one past the end; it gives a blank cell and no further read.
    EXPECT_EQ(preview.GetCell(100001, 1), CString());
}

TEST_F(CPmxConfigDialogFilterTest, APageOfAnEarlierRefreshIsDropped)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    m_pRequests->m_nRows = 1000;
    Refresh();
    // Leaves a read of page 500 open across the second Refresh, so its answer arrives when the
    // preview already belongs to the newer one.
    Dialog().GetPreview().GetCell(500, 1);
    Refresh();

    m_pRequests->DeliverNext();
    m_pView->RunPosted();

    // Checked before GetCell, since asking for the cell starts a new read. That is the second 500
    // in the list below, and it shows that the dropped page does not block its row.
    EXPECT_FALSE(Dialog().GetPreview().IsRowKnown(500));
    EXPECT_EQ(Dialog().GetPreview().GetCell(500, 1), CString());
    EXPECT_EQ(m_pRequests->m_reads, (std::vector<long>{500, 500}));
}

TEST_F(CPmxConfigDialogFilterTest, APageThatCannotBeReadShowsEmptyCellsAndItsMessageOnce)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    m_pRequests->m_nRows = 1000;
    Refresh();
    CPmxFilterPreview& preview = Dialog().GetPreview();

    preview.GetCell(300, 0);
    m_pRequests->DeliverNext(true);
    m_pView->RunPosted();
    // A different page fails this time; it must leave its cells empty too, but without a second
    // box.
    preview.GetCell(400, 0);
    m_pRequests->DeliverNext(true);
    m_pView->RunPosted();

    // A failed page counts as known. Otherwise every repaint of its rows would ask the server
    // again.
    EXPECT_TRUE(preview.IsRowKnown(300));
    EXPECT_EQ(preview.GetCell(300, 1), CString());
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"connection lost"});
    EXPECT_EQ(m_pView->m_focus, std::vector<UINT>{Filter::IDC_PREVIEW});
    // Not asked again.
    EXPECT_EQ(m_pRequests->m_reads, (std::vector<long>{300, 400}));
}

TEST_F(CPmxConfigDialogFilterTest, AtMostTenPagesAreHeld)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    m_pRequests->m_nRows = 5000;
    Refresh();
    CPmxFilterPreview& preview = Dialog().GetPreview();

    // Each page is delivered before the next is asked for, because requests made during a read
    // replace one another. The 19 pages read here and the first page from Refresh make 20, twice
    // what may be held.
    for (long nStart = 100; nStart < 2000; nStart += 100)
    {
        preview.GetCell(nStart, 0);
        m_pRequests->DeliverNext();
        m_pView->RunPosted();
    }

    EXPECT_EQ(preview.GetPagesHeld(), CPmxFilterPreview::kMaxPages);
    EXPECT_TRUE(preview.IsRowKnown(1900));
    // The first page came with the Refresh rather than from a read, yet it is given up like the
    // others.
    EXPECT_FALSE(preview.IsRowKnown(0));
}

TEST_F(CPmxConfigDialogFilterTest, APageArrivingAfterTheEditorEndedFindsNobody)
{
    CZxTableInfo& table = MakeTable();
    OpenSqlServer(table);
    m_pRequests->m_nRows = 1000;
    Refresh();
    Dialog().GetPreview().GetCell(500, 0);

    Dialog().OnCommand(IDCANCEL);
    // Cancel has ended the editor but the dialog object still exists, so m_pRequests can still be
    // used. The late callback has to notice the end by itself and post nothing.
    m_pRequests->DeliverNext();

    EXPECT_EQ(m_pView->PostedCount(), 0u);
    EXPECT_EQ(m_pView->m_endResults, std::vector<int>{IDCANCEL});
}
} // namespace
