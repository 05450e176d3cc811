/*
 * Answers the family-dependent questions of a dialect by forwarding each override to a constant,
 * type or static function of TFamily, fixed at compile time. The class adds no data of its own, so
 * the results depend on TFamily and the arguments alone. Shared code works through the base class:
 * it asks for names and messages, lets the dialect throw the family's exception, and has it create
 * objects whose concrete classes it never names. The overrides for view text go to the object that
 * TFamily::ViewDialect::Get() gives.
 */
#pragma once
#include "CZxDumpDialect.h"
#include "CZxDumpException.h"

// The part of a dialect that only names its family: the database kind, the message module, the
// session sections, the script's server version, the exception and the classes the shared code
// creates. TFamily gives them:
//   DB_TYPE, SECTION_NAME, LIVE_SECTION_NAME, SERVER_VERSION, Messages();
//   ViewDialect (the product's view rules, which write a view's SELECT text), Exception, DatabaseInfo, DatabaseConnectionInfo, TableInfo, FieldInfo, IndexInfo,
//   ForeignKeyInfo, Field, Index, ForeignKey (CZxMSSQLDumpFamily, CZxDB2DumpFamily).
// The members are instantiated once, in the dialect's own source, where the classes are complete;
// the dialect's header declares that instantiation extern.
template <class TFamily>
class CZxDumpFamilyDialect : public CZxDumpDialect
{
public:
    DBTypes GetDBType() const override;
    const CZxDumpMessages& GetMessages() const override;
    CString GetSectionName() const override;
    CString GetLiveSectionName() const override;
    CString GetServerVersion() const override;
    // Callers rely on this not returning: CZxDumpField::SetFieldInfo uses its cast pointer right
    // after the call, and RequireInfo dereferences m_pInfo. An override that returned would let
    // them go on with a null pointer.
    [[noreturn]] void ThrowError(int nCode) const override;
    [[noreturn]] void ThrowError(int nCode, const CString& strDetail) const override;
    // The errno value comes in as an argument, so library calls made between the failure and this
    // call cannot change which error is reported.
    [[noreturn]] void ThrowFileError(int nErrno, const CString& strFileName) const override;
    // This and the other New methods return a plain pointer from new, so the caller takes over the
    // object and has to delete it or pass it on. Each TFamily class must derive from the returned
    // base and have a default constructor.
    CZxDumpDatabaseInfo* NewDatabaseInfo() const override;
    CZxDumpDatabaseConnectionInfo* NewConnectionInfo() const override;
    CZxDumpTableInfo* NewTableInfo() const override;
    CZxDumpFieldInfo* NewFieldInfo() const override;
    CZxDumpIndexInfo* NewIndexInfo() const override;
    CZxDumpForeignKeyInfo* NewForeignKeyInfo() const override;
    CZxDumpField* NewField() const override;
    CZxDumpIndex* NewIndex() const override;
    CZxDumpForeignKey* NewForeignKey() const override;

    // A view's SELECT text as the product's live backend writes it.
    CString FormatViewConstant(const CString& strText) const override;
    CString BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const override;
    CString BuildViewLimit(bool bTop, int nCount, bool bPercent) const override;
    bool WritesJoinConditionAlone() const override;
    bool WritesThirdOperand() const override;
    bool WritesColumnAliases() const override;
    CString ConcatOperator() const override;
    int GetOrigin() const override;
    CString OrderNulls(const CString& strItem, const CString& strExpression, bool bNullsFirst) const override;
};

template <class TFamily>
DBTypes CZxDumpFamilyDialect<TFamily>::GetDBType() const
{
    return TFamily::DB_TYPE;
}

template <class TFamily>
const CZxDumpMessages& CZxDumpFamilyDialect<TFamily>::GetMessages() const
{
    // Returned by reference, so Messages() must give an object that lives on after the call; a
    // temporary would dangle.
    return TFamily::Messages();
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::GetSectionName() const
{
    return TFamily::SECTION_NAME;
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::GetLiveSectionName() const
{
    return TFamily::LIVE_SECTION_NAME;
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::GetServerVersion() const
{
    return TFamily::SERVER_VERSION;
}

template <class TFamily>
void CZxDumpFamilyDialect<TFamily>::ThrowError(int nCode) const
{
    // The family's exception takes no message module here, so its constructor has to add the one
    // that CZxDumpException requires. Throwing the family's own type lets a handler catch that
    // type or one of its bases.
    throw typename TFamily::Exception(nCode);
}

template <class TFamily>
void CZxDumpFamilyDialect<TFamily>::ThrowError(int nCode, const CString& strDetail) const
{
    throw typename TFamily::Exception(nCode, strDetail);
}

template <class TFamily>
void CZxDumpFamilyDialect<TFamily>::ThrowFileError(int nErrno, const CString& strFileName) const
{
    // The first argument is a FileCause and not an int, which is what selects the file constructor
    // over the one for codes. ENOSPC, for example, becomes CAUSE_DISK_FULL (13); passed as a plain
    // int, 13 would be taken for a library code, and kCodeMessages has no such code.
    throw typename TFamily::Exception(CZxDumpException::CauseFromErrno(nErrno),
                                      CZxDumpException::DescribeFileError(nErrno, strFileName));
}

template <class TFamily>
CZxDumpDatabaseInfo* CZxDumpFamilyDialect<TFamily>::NewDatabaseInfo() const
{
    return new typename TFamily::DatabaseInfo();
}

template <class TFamily>
CZxDumpDatabaseConnectionInfo* CZxDumpFamilyDialect<TFamily>::NewConnectionInfo() const
{
    return new typename TFamily::DatabaseConnectionInfo();
}

template <class TFamily>
CZxDumpTableInfo* CZxDumpFamilyDialect<TFamily>::NewTableInfo() const
{
    return new typename TFamily::TableInfo();
}

template <class TFamily>
CZxDumpFieldInfo* CZxDumpFamilyDialect<TFamily>::NewFieldInfo() const
{
    // CZxDumpFieldInfo cannot be built without a dialect, so the default constructor of the
    // family's class must pass its own.
    return new typename TFamily::FieldInfo();
}

template <class TFamily>
CZxDumpIndexInfo* CZxDumpFamilyDialect<TFamily>::NewIndexInfo() const
{
    return new typename TFamily::IndexInfo();
}

template <class TFamily>
CZxDumpForeignKeyInfo* CZxDumpFamilyDialect<TFamily>::NewForeignKeyInfo() const
{
    return new typename TFamily::ForeignKeyInfo();
}

template <class TFamily>
CZxDumpField* CZxDumpFamilyDialect<TFamily>::NewField() const
{
    // The new field is bound to no column. Until Create is called, its getters for column
    // properties throw std::logic_error.
    return new typename TFamily::Field();
}

template <class TFamily>
CZxDumpIndex* CZxDumpFamilyDialect<TFamily>::NewIndex() const
{
    return new typename TFamily::Index();
}

template <class TFamily>
CZxDumpForeignKey* CZxDumpFamilyDialect<TFamily>::NewForeignKey() const
{
    return new typename TFamily::ForeignKey();
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::FormatViewConstant(const CString& strText) const
{
    return TFamily::ViewDialect::Get().FormatViewConstant(strText);
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::BuildViewTop(bool bTop, int nCount, bool bPercent, bool bOrdered) const
{
    // Unlike BuildViewLimit, this call also passes on whether the view is ordered, so a rule that
    // depends on ordering can only be applied here.
    return TFamily::ViewDialect::Get().BuildViewTop(bTop, nCount, bPercent, bOrdered);
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::BuildViewLimit(bool bTop, int nCount, bool bPercent) const
{
    return TFamily::ViewDialect::Get().BuildViewLimit(bTop, nCount, bPercent);
}

template <class TFamily>
bool CZxDumpFamilyDialect<TFamily>::WritesJoinConditionAlone() const
{
    return TFamily::ViewDialect::Get().WritesJoinConditionAlone();
}

template <class TFamily>
bool CZxDumpFamilyDialect<TFamily>::WritesThirdOperand() const
{
    return TFamily::ViewDialect::Get().WritesThirdOperand();
}

template <class TFamily>
bool CZxDumpFamilyDialect<TFamily>::WritesColumnAliases() const
{
    return TFamily::ViewDialect::Get().WritesColumnAliases();
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::ConcatOperator() const
{
    return TFamily::ViewDialect::Get().ConcatOperator();
}

template <class TFamily>
int CZxDumpFamilyDialect<TFamily>::GetOrigin() const
{
    return TFamily::ViewDialect::Get().GetOrigin();
}

template <class TFamily>
CString CZxDumpFamilyDialect<TFamily>::OrderNulls(const CString& strItem, const CString& strExpression,
                                                  bool bNullsFirst) const
{
    // Both the finished sort item and its bare expression are passed on, so the view rules can
    // build on either one.
    return TFamily::ViewDialect::Get().OrderNulls(strItem, strExpression, bNullsFirst);
}
