#pragma once
#include <vector>

#include "CInsertionOrderedMap.h"
#include "CList.h"
#include "CMapStringToString.h"
#include "CZxSourceInfo.h"

class CZxDatabaseInfo;
class CZxSourceFildInfo;
class CZxUnionEntry;
class CFieldObject;
class SelectItem;
class SelectItemField;

// One view of a database: its definition text, its clauses as expression trees, its sources
// (tables and views of the same database), the column references it makes and its output
// columns. The view owns all of them and its union parts. It belongs to one CZxDatabaseInfo.
// A script writer derives its own view class whose BuildQuerySQL renders the trees after
// ResolveNames has rewritten the column references in place (so on the copy that is rendered).
class CZxQueryInfo : public CZxSourceInfo
{
public:
    using CColumnMap = CInsertionOrderedMap<CZxSourceFildInfo*>;
    using CFieldRefMap = CInsertionOrderedMap<CFieldObject*>;

    CZxQueryInfo();
    // Deep copy of the base part, the copied texts and ints, the columns, sources, references,
    // trees, nested queries and union parts; keeps the same database. bOnlySelected is unused.
    CZxQueryInfo(const CZxQueryInfo& other, int bOnlySelected);
    CZxQueryInfo(const CZxQueryInfo&) = delete;
    ~CZxQueryInfo() override;

    // 0 when every reference and every source checks out (the view flag is then set),
    // 1 to 100 for an error, above 100 for a warning.
    ZxTypeErrors GetCorrect() override;
    // A view saves only its object-info part, so the base's Serialize and UnSerialize serve.
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Views are never told apart by content.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    // 1 when a column reference is qualified by a source that is a view.
    int UsesQuerySource() override;
    // A view has no columns of its own by ID or name.
    CZxSourceFildInfo* GetFieldInfoByID(const CString& strID) override;
    CZxSourceFildInfo* GetFieldInfoByName(const CString& strName) override;
    // Through the sources when the view selects "*", else among the output columns.
    CZxSourceFildInfo* GetFieldInfoBySrcName(const CString& strSrcName) override;
    ZxTypeErrors GetCorrectAll(int bCheckSelected) override;
    // The view's SELECT text; empty here, each script writer renders its dialect.
    virtual CString BuildQuerySQL();
    virtual CString BuildQueryExtra();
    // The object-info part only, whatever a subclass adds to Serialize.
    virtual void SerializeBase(CZxSerializer* pSerializer);
    virtual void CopyBaseFrom(CZxObjectInfo& other);
    virtual void SetDatabaseInfo(CZxDatabaseInfo* pDatabaseInfo);

    CZxDatabaseInfo* GetDatabaseInfo() const { return m_pDatabaseInfo; }
    const CString& GetQueryText() const { return m_strQueryText; }
    // Stores the definition on one line: each CR LF becomes a blank; trailing white space goes.
    void SetQueryText(const CString& strText);
    DBTypes GetTargetDBType() const { return m_nTargetDBType; }
    void SetTargetDBType(DBTypes nDBType) { m_nTargetDBType = nDBType; }
    int HasTop() const { return m_bTop; }
    void SetTop(int nExpr, int nValue);
    void GetTop(int& nExpr, int& nValue) const;
    // 1 ALL, 2 or 3 DISTINCT, 0 none.
    int GetQuantifier() const { return m_nQuantifier; }
    void SetQuantifier(int nQuantifier) { m_nQuantifier = nQuantifier; }
    // 4 = TOP ... PERCENT.
    int GetTopKind() const { return m_nTopKind; }
    void SetTopKind(int nTopKind) { m_nTopKind = nTopKind; }
    int GetQueryOption() const { return m_nQueryOption; }
    void SetQueryOption(int nOption) { m_nQueryOption = nOption; }
    int GetUserValue() const { return m_nUserValue; }
    void SetUserValue(int nValue) { m_nUserValue = nValue; }

    // Hands the database to the queries nested in the trees.
    void PropagateDatabaseInfo();
    // Rewrites every column reference of the trees in place to the destination names: a
    // reference qualified by a source gets that source's name, column and schema (GetTable,
    // GetColumn, GetText8 of SelectItemField); an unqualified one, or one qualified by an
    // alias, keeps its qualifier and gets the column name of the first source that has it. A
    // source view gives the name it outputs the column under, resolving its own item first.
    // A reference that resolves nowhere is left as written. A source node of the FROM list (a
    // column item with a qualifier and no column) gets its source's destination name.
    void ResolveNames();
    // The database's table with that source name, else its view with that source name, or null.
    CZxSourceInfo* FindSourceByName(const CString& strName) const;

    // --- the model, filled by the structure readers
    // Output columns by name; owned. AddColumn replaces (and deletes) a column of that name.
    const CColumnMap& GetColumns() const { return m_Columns; }
    void AddColumn(const CString& strName, CZxSourceFildInfo* pColumn);
    // Sources: source name -> source ID.
    CMapStringToString& GetSources() { return m_Sources; }
    const CMapStringToString& GetSources() const { return m_Sources; }
    // Column references, one per qualifier and column; owned. AddFieldRef gives the existing
    // reference when the pair is already known.
    const CFieldRefMap& GetFieldRefs() const { return m_FieldRefs; }
    CFieldObject* AddFieldRef(const CString& strTable, const CString& strColumn);
    // Nested queries, owned.
    CList<CZxQueryInfo*>& GetSubQueries() { return m_SubQueries; }
    const CList<CZxQueryInfo*>& GetSubQueries() const { return m_SubQueries; }
    // The clause trees, owned; entries may be null.
    CList<SelectItem*>& GetSelectList() { return m_SelectList; }
    const CList<SelectItem*>& GetSelectList() const { return m_SelectList; }
    CList<SelectItem*>& GetFromList() { return m_FromList; }
    const CList<SelectItem*>& GetFromList() const { return m_FromList; }
    CList<SelectItem*>& GetOrderByList() { return m_OrderByList; }
    const CList<SelectItem*>& GetOrderByList() const { return m_OrderByList; }
    CList<SelectItem*>& GetGroupByList() { return m_GroupByList; }
    const CList<SelectItem*>& GetGroupByList() const { return m_GroupByList; }
    // Items holding a nested query (kinds 6 and 8), walked by the dependency test.
    CList<SelectItem*>& GetNestedItems() { return m_NestedItems; }
    const CList<SelectItem*>& GetNestedItems() const { return m_NestedItems; }
    CList<SelectItem*>& GetOtherItems() { return m_OtherItems; }
    const CList<SelectItem*>& GetOtherItems() const { return m_OtherItems; }
    // The WHERE condition, whose children are its parts; null when none.
    SelectItem* GetWhere() const { return m_pWhere; }
    // Replaces (and deletes) the condition; takes ownership.
    void SetWhere(SelectItem* pWhere);
    // The UNION parts, owned; deleted with the view.
    CList<CZxUnionEntry*>& GetUnions() { return m_Unions; }
    const CList<CZxUnionEntry*>& GetUnions() const { return m_Unions; }

protected:
    CColumnMap m_Columns;
    CMapStringToString m_Sources;
    CFieldRefMap m_FieldRefs;
    CList<CZxQueryInfo*> m_SubQueries;
    CList<SelectItem*> m_SelectList;
    CList<SelectItem*> m_FromList;
    CList<SelectItem*> m_OrderByList;
    CList<SelectItem*> m_GroupByList;
    CList<SelectItem*> m_NestedItems;
    CList<SelectItem*> m_OtherItems;
    SelectItem* m_pWhere = nullptr;
    CList<CZxUnionEntry*> m_Unions;
    CZxDatabaseInfo* m_pDatabaseInfo = nullptr;
    CString m_strQueryText;
    int m_nUserValue = 0;
    int m_bTop = 0;
    int m_nQueryOption = 0;
    int m_nTopExpr = 0;
    int m_nTopValue = 0;
    int m_nQuantifier = 0;
    int m_nTopKind = 0;
    DBTypes m_nTargetDBType = DB_UNKNOWN;

private:
    // The answer of a search for a column among items: the text that matched and the column
    // item found, when one was.
    struct CMatch
    {
        CString strAnswer;
        SelectItemField* pFound = nullptr;
    };
    // What a search of the sources found for a column.
    enum FieldState
    {
        FIELD_MISSING,
        FIELD_UNSELECTED,
        FIELD_SELECTED
    };

    void CopyModelFrom(const CZxQueryInfo& other);
    // The clause lists in the order they are propagated and resolved (the WHERE node's
    // children in fourth place).
    std::vector<CList<SelectItem*>*> ClauseLists();
    void PropagateItem(SelectItem* pItem);
    void ResolveItem(SelectItem* pItem);
    void ResolveField(SelectItemField& ref);
    // Rewrites ref to pSource's output name of its column (and to pSource itself when bQualify
    // is set) with the schema; FALSE when pSource has no such column.
    BOOL ResolveThroughSource(SelectItemField& ref, CZxSourceInfo* pSource, BOOL bQualify);
    // The destination name under which pSource outputs the column ref names, or empty.
    static CString SourceOutputName(CZxSourceInfo* pSource, const SelectItemField& ref, BOOL bResolve);
    // The same for this view: an output column, else a column its select list outputs.
    CString FindOutputName(const SelectItemField& ref, BOOL bResolve);
    // The first item of the list that outputs the column ref names; a column item found is
    // resolved in this view when bResolve is set.
    CMatch FindInList(const CList<SelectItem*>& list, const SelectItemField& ref, BOOL bResolve);
    CMatch MatchItem(SelectItem* pItem, const SelectItemField& ref, BOOL bResolve);
    CMatch MatchField(SelectItemField& item, const SelectItemField& ref, BOOL bResolve);
    // Whether this view outputs a column of that name, without resolving anything.
    BOOL OutputsColumn(const CString& strColumn);
    CZxSourceFildInfo* FindColumnBySrcName(const CString& strSrcName) const;
    // A source by its ID: the database's table, else its view.
    CZxSourceInfo* FindSourceByID(const CString& strID) const;
    // The sources of m_Sources that exist in the database, in map order.
    std::vector<CZxSourceInfo*> ExistingSources() const;
    std::vector<CZxQueryInfo*> SourceViews() const;
    // Whether some column reference is "*".
    BOOL HasStarRef() const;
    // The column of that source name in the first of the sources that has it.
    static FieldState FindInSources(const std::vector<CZxSourceInfo*>& sources, const CString& strColumn);
    // The second look-up of the check: lower-cased among the output columns, then in the
    // source views.
    BOOL FindElsewhere(const CString& strName);
    BOOL CheckFieldRef(const CFieldObject& ref);
    BOOL CheckFieldRefs();
    ZxTypeErrors CheckSources();
    ZxTypeErrors CheckSubQueries();
    void DeleteAll() noexcept;

    // Set while this view is searched or checked, so that views using each other in a circle
    // end the walk instead of recursing for ever.
    int m_bVisiting = 0;
};
