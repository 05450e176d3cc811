#include "CZxCoreConvertField.h"

#include <memory>

#include "CZxCoreConvertFieldType.h"
#include "CZxCoreConvertRoute.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2FieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

namespace
{
// Identity, names, type and the column's settings, the auto-increment flag last: the SQL
// Server classes rewrite their extra text when the flag is set, so any text copied afterwards
// is kept as the source has it.
void CopyColumn(CZxFieldInfo& source, CZxFieldInfo& target)
{
    target.SetName(source.GetName());
    target.SetID(source.GetID());
    target.SetSrcName(source.GetSrcName());
    target.SetSrcTypeString(source.GetSrcTypeString());
    target.SetSQLType(source.GetSQLType());
    target.SetSQLLength(source.GetSQLLength());
    target.SetSQLScale(source.GetSQLScale());
    target.SetNULLable(source.GetNULLable());
    target.SetDefault(source.GetDefault(), CString());
    target.SetAutoIncrement(source.GetAutoIncrement());
}

// A copy within the SQL Server family, with the three type texts and the identity's seed and
// step. A source of another class has none of them to give. A synonym takes its canonical
// spelling (INTEGER is INT), so that a key and the columns that reference it name one type.
template <class TTarget>
CZxFieldInfo* CopyMSSQLColumn(CZxFieldInfo* pField)
{
    CZxFieldInfo& source = CZxCoreConvertRoute::Require(pField);
    auto pTarget = std::make_unique<TTarget>();
    CopyColumn(source, *pTarget);
    pTarget->SetSQLType(CZxMSSQLTypes::CorrectSynonym(source.GetSQLType()));
    if (const auto* pSource = dynamic_cast<const CZxMSSQLFieldInfo*>(&source))
    {
        pTarget->SetSQLTypeExtra(pSource->GetSQLTypeExtra());
        pTarget->SetSQLTypeModifiers(pSource->GetSQLTypeModifiers());
        pTarget->SetSQLTypeValues(pSource->GetSQLTypeValues());
        pTarget->SetAutoIncrementStartValue(pSource->GetAutoIncrementStartValue());
        pTarget->SetAutoIncrementStepValue(pSource->GetAutoIncrementStepValue());
    }
    return pTarget.release();
}

// Whether the field is a column of its table's selected primary key.
bool IsInSelectedPrimaryKey(const CZxFieldInfo& field)
{
    const CZxTableInfo* pTable = field.GetTable();
    const CZxIndexInfo* pKey = pTable != nullptr ? pTable->GetPrimaryKeyIndex() : nullptr;
    return pKey != nullptr && pKey->GetSelected() && pKey->GetIndexFieldInfoByFieldName(field.GetName()) != nullptr;
}

// The type name the translation starts from. A DB2 character column that holds bytes (FOR BIT
// DATA) counts as the binary type of its kind, so that its bytes never pass through a code page.
CString TranslatedSourceType(const CZxFieldInfo& source)
{
    const auto* pDB2 = dynamic_cast<const CZxDB2FieldInfo*>(&source);
    if (pDB2 == nullptr || !pDB2->GetForBitData())
        return source.GetSQLType();
    CString strType = source.GetSQLType();
    strType.Trim();
    strType.MakeUpper();
    if (strType == u"CHARACTER" || strType == u"CHAR")
        return u"BINARY";
    if (strType == u"VARCHAR" || strType == u"LONG VARCHAR")
        return u"VARBINARY";
    return source.GetSQLType();
}

// A copy into the other family with the type translated by the destination's table. A live
// destination takes the columns of a selected primary key as NOT NULL, as its key requires; a
// script keeps the source's flag. A SQL Server column keeps the source length only where the
// DB2 type has one.
template <class TTarget>
CZxFieldInfo* TranslateColumn(CZxFieldInfo* pField, CZxCoreConvertFieldType::Table nTable)
{
    CZxFieldInfo& source = CZxCoreConvertRoute::Require(pField);
    const CZxCoreConvertFieldType::CType type =
        CZxCoreConvertFieldType::Translate(nTable, TranslatedSourceType(source), source.GetSQLLength(),
                                           source.GetSQLScale());
    int nLength = type.nLength;
    if (!CZxCoreConvertFieldType::IsToDB2(nTable))
        nLength = source.NeedLength() ? source.GetSQLLength() : 0;
    int bNullable = source.GetNULLable();
    if (CZxCoreConvertFieldType::IsToLive(nTable) && IsInSelectedPrimaryKey(source))
        bNullable = 0;

    auto pTarget = std::make_unique<TTarget>();
    pTarget->SetAutoIncrement(source.GetAutoIncrement());
    pTarget->SetID(source.GetID());
    pTarget->SetName(source.GetName());
    pTarget->SetSrcName(source.GetSrcName());
    pTarget->SetSrcTypeString(source.GetSrcTypeString());
    pTarget->SetSQLType(type.strType);
    pTarget->SetSQLLength(nLength);
    pTarget->SetSQLScale(type.nScale);
    pTarget->SetNULLable(bNullable);
    pTarget->SetDefault(source.GetDefault(), CString());
    return pTarget.release();
}

constexpr CZxCoreConvertRoute::CConverters<CZxFieldInfo> s_FieldConverters = {
    &CZxCoreConvertField::ConvertMSSQLToMSSQLDump, &CZxCoreConvertField::ConvertMSSQLAzureToMSSQL,
    &CZxCoreConvertField::ConvertMSSQLToMSSQLAzure, &CZxCoreConvertField::ConvertDB2ToMSSQL,
    &CZxCoreConvertField::ConvertMSSQLToDB2, &CZxCoreConvertField::ConvertDB2ToMSSQLDump,
    &CZxCoreConvertField::ConvertMSSQLToDB2Dump, &CZxCoreConvertField::ConvertDB2ToDB2Dump,
};
} // namespace

CZxFieldInfo* CZxCoreConvertField::Convert(CZxFieldInfo* pField, DBTypes nTarget)
{
    return CZxCoreConvertRoute::Dispatch(pField, nTarget, s_FieldConverters);
}

CZxFieldInfo* CZxCoreConvertField::ConvertMSSQLToMSSQLDump(CZxFieldInfo* pField)
{
    return CopyMSSQLColumn<CZxMSSQLDumpFieldInfo>(pField);
}

CZxFieldInfo* CZxCoreConvertField::ConvertMSSQLAzureToMSSQL(CZxFieldInfo* pField)
{
    return CopyMSSQLColumn<CZxMSSQLFieldInfo>(pField);
}

CZxFieldInfo* CZxCoreConvertField::ConvertMSSQLToMSSQLAzure(CZxFieldInfo* pField)
{
    return CopyMSSQLColumn<CZxMSSQLAzureFieldInfo>(pField);
}

CZxFieldInfo* CZxCoreConvertField::ConvertDB2ToDB2Dump(CZxFieldInfo* pField)
{
    CZxFieldInfo& source = CZxCoreConvertRoute::Require(pField);
    auto pTarget = std::make_unique<CZxDB2DumpFieldInfo>();
    CopyColumn(source, *pTarget);
    // The script has no FOR BIT DATA mark; its binary types keep the bytes. The default is read
    // again as one of the binary type.
    if (const CString strType = TranslatedSourceType(source); strType != source.GetSQLType())
    {
        pTarget->SetSQLType(strType);
        pTarget->SetDefault(source.GetDefault(), CString());
    }
    return pTarget.release();
}

CZxFieldInfo* CZxCoreConvertField::ConvertMSSQLToDB2(CZxFieldInfo* pField)
{
    return TranslateColumn<CZxDB2FieldInfo>(pField, CZxCoreConvertFieldType::TO_DB2);
}

CZxFieldInfo* CZxCoreConvertField::ConvertMSSQLToDB2Dump(CZxFieldInfo* pField)
{
    return TranslateColumn<CZxDB2DumpFieldInfo>(pField, CZxCoreConvertFieldType::TO_DB2_DUMP);
}

CZxFieldInfo* CZxCoreConvertField::ConvertDB2ToMSSQL(CZxFieldInfo* pField)
{
    return TranslateColumn<CZxMSSQLFieldInfo>(pField, CZxCoreConvertFieldType::TO_MSSQL);
}

CZxFieldInfo* CZxCoreConvertField::ConvertDB2ToMSSQLDump(CZxFieldInfo* pField)
{
    return TranslateColumn<CZxMSSQLDumpFieldInfo>(pField, CZxCoreConvertFieldType::TO_MSSQL_DUMP);
}
