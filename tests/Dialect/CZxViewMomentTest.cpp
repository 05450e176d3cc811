/*
 * Strings that hold a date or a time are checked on their way to the ISO form, first alone and
 * then inside a view. The first test calls the conversion directly with a product, a text and a
 * wanted shape. The second takes the whole path: typed columns are set up, a SQL Server view is
 * read against them, and a copy is rendered for DB2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CTestDatabaseInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "CZxDB2ViewDialect.h"
#include "CZxFieldInfo.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewMoment.h"
#include "CZxViewRenderer.h"
#include "CZxViewSyntax.h"
#include "query/SelectItem.h"

namespace
{
using Shape = CZxViewMoment::Shape;

// Each product's way of writing a moment as a string, read as that product reads it.
TEST(CZxViewMomentTest, EachProductsDateStringsBecomeTheIsoForm)
{
    // Product and shape decide together: '19970101' is a date or a midnight timestamp for SQL
    // Server, but no date for DB2. Missing seconds become 00 and the digits of a fraction are kept
    // as written. The empty results cover a form the product lacks, a text of another shape, a day
    // that does not exist (30 February) and a plain word.
    const struct
    {
        int nOrigin;
        const char* pszText;
        Shape nShape;
        const char* pszIso;   // empty: not a moment of that shape
    } cases[] = {
        {SelectItem::ORIGIN_MSSQL, "19970101", Shape::Date, "1997-01-01"},
        {SelectItem::ORIGIN_MSSQL, "19970101", Shape::Timestamp, "1997-01-01 00:00:00"},
        {SelectItem::ORIGIN_MSSQL, "19970101 10:30", Shape::Timestamp, "1997-01-01 10:30:00"},
        {SelectItem::ORIGIN_MSSQL, "2024-02-01T08:15:30.1234567", Shape::Timestamp, "2024-02-01 08:15:30.1234567"},
        {SelectItem::ORIGIN_MSSQL, "02/03/2024", Shape::Date, "2024-02-03"},
        // SQL Server reads dots as it reads slashes: month first.
        {SelectItem::ORIGIN_MSSQL, "02.03.2024", Shape::Date, "2024-02-03"},
        {SelectItem::ORIGIN_DB2, "02.03.2024", Shape::Date, "2024-03-02"},
        {SelectItem::ORIGIN_DB2, "2024-02-01-08.15.30.000123", Shape::Timestamp, "2024-02-01 08:15:30.000123"},
        {SelectItem::ORIGIN_DB2, "08.15.30", Shape::Time, "08:15:30"},
        {SelectItem::ORIGIN_DB2, "19970101", Shape::Date, ""},
        {SelectItem::ORIGIN_SQLITE, "2024-02-01 08:15:30.5", Shape::Timestamp, "2024-02-01 08:15:30.5"},
        {SelectItem::ORIGIN_MSSQL, "10:00", Shape::Time, "10:00:00"},
        {SelectItem::ORIGIN_MSSQL, "2024-02-01 10:00", Shape::Date, ""},
        {SelectItem::ORIGIN_MSSQL, "2024-02-01", Shape::Time, ""},
        {SelectItem::ORIGIN_MSSQL, "2024-02-30", Shape::Date, ""},
        {SelectItem::ORIGIN_MSSQL, "YES", Shape::Date, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(CZxViewMoment::ToIso(c.nOrigin, CString::FromUtf8(c.pszText), c.nShape).ToUtf8(), c.pszIso);
    }
}

// A string beside a date, timestamp or time column, or cast to such a type, is written as the
// ISO literal of its column's shape; a string beside a text column stays the string it was.
TEST(CZxViewMomentTest, StringsBesideMomentColumnsAreWrittenAsTheirIsoLiterals)
{
    CTestDatabaseInfo database;
    CZxTableInfo* pOrders = CTestTableBuilder::AddTable(
        database, u"orders",
        {{u"placed", DT_DATETIME}, {u"born", DT_DATETIME}, {u"at", DT_DATETIME}, {u"code", DT_TEXT}});
    // All three columns are DT_DATETIME, so the SQL type is what tells a timestamp from a date or
    // a time. It is set before AddTo, which reads the view against these columns.
    pOrders->GetFieldInfoBySrcName(u"placed")->SetSQLType(u"datetime");
    pOrders->GetFieldInfoBySrcName(u"born")->SetSQLType(u"date");
    pOrders->GetFieldInfoBySrcName(u"at")->SetSQLType(u"time");
    CZxViewDefinitions definitions(
        CZxViewSyntax::MSSQL, [] { return std::make_unique<CTestQueryInfo>(); },
        [](const std::vector<CString>& warnings) { ADD_FAILURE() << warnings.front().ToUtf8(); });
    // The strings stand on either side of a comparison, in BETWEEN, in an IN list and in a cast.
    // '19970101' occurs twice: beside placed it gains its dashes and midnight, beside the text
    // column code it stays as it is. '02/03/1990' is read month first and gives 1990-02-03.
    definitions.Add(u"v", u"CREATE VIEW v AS SELECT CAST('20240105 10:00' AS datetime) AS c FROM orders o WHERE "
                          u"o.placed >= '19970101' AND '02/03/1990' > born AND at BETWEEN '10:00' AND '11:30:15' AND "
                          u"born IN ('20000101', '20000102') AND code = '19970101'");
    definitions.AddTo(database);
    CZxQueryInfo* pView = database.FindQueryBySrcName(u"v");
    ASSERT_NE(pView, nullptr);
    CZxQueryInfo forDb2(*pView, 0);
    EXPECT_EQ(CZxViewRenderer(CZxDB2ViewDialect::Get()).RenderQuery(forDb2).ToUtf8(),
              "SELECT CAST('2024-01-05 10:00:00' AS TIMESTAMP) as \"c\" FROM \"orders\" as \"o\" WHERE \"o\".\"placed\" >= "
              "'1997-01-01 00:00:00' AND '1990-02-03' > \"born\" AND \"at\" BETWEEN '10:00:00' AND '11:30:15' AND \"born\" "
              "IN ('2000-01-01', '2000-01-02') AND \"code\" = '19970101'");
}
} // namespace
