/*
 * Turns the code of a tree element into one message with a text and a severity. The search goes by
 * code and element type first and falls back to the code alone; a code found in neither table
 * means no problem. A table element also needs its children's codes, to say which of its nodes
 * carries the trouble. The overloads for tree elements copy types and codes into plain values for
 * the same lookup, and the setters store its result before they ask for a redraw.
 */
#include "CPmxWarning.h"

#include "CPmxStepConfigTreeElement.h"
#include "OrvaneMessages.h"

namespace
{
using Element = CPmxStepConfigTreeElement;
using M = OrvaneMessages;

// The codes the tree gives a group or table above a child with an error or a warning.
constexpr int kChildError = Element::CODE_CHILD_ERROR;
constexpr int kChildWarning = Element::CODE_CHILD_WARNING;

// The element's own code: a catalogue text, or a fixed English one where nTextId is 0.
struct OwnCode
{
    int nCode;
    int nTextId;
    // Read only where nTextId is 0, so it stays null in the rows that name a catalogue text.
    const char16_t* pszText;
    // Comes from the row, not from the text or the code's range: 59 and 103 share one text, the
    // first as an error and the second as a warning.
    UINT nSeverity;
};

constexpr UINT kError = CPmxWarning::SEVERITY_ERROR;
constexpr UINT kWarning = CPmxWarning::SEVERITY_WARNING;

// Code 51 lies in the error range but only warns here, where the user reads it.
constexpr OwnCode kOwnCodes[] = {
    {1, M::IDS_ERR_NOT_CONVERTIBLE, nullptr, kError},
    {3, M::IDS_ERR_NAME_CHARACTERS, nullptr, kError},
    {4, M::IDS_ERR_INDEX_COLUMN, nullptr, kError},
    {5, M::IDS_ERR_KEY_COLUMN, nullptr, kError},
    {6, M::IDS_ERR_CIRCULAR_KEYS, nullptr, kError},
    {7, M::IDS_ERR_NAME_TOO_LONG, nullptr, kError},
    {8, M::IDS_ERR_NAME_INVALID, nullptr, kError},
    {9, M::IDS_ERR_SELF_REFERENCE, nullptr, kError},
    {12, M::IDS_ERR_NOT_SUPPORTED, nullptr, kError},
    {50, M::IDS_ERR_DEFINITION_INVALID, nullptr, kError},
    {51, M::IDS_WARN_MAY_NOT_BE_CREATED, nullptr, kWarning},
    {52, 0,
     u"Some fields in the Foreign Key have different types. Change field type for corresponding Foreign Key.", kError},
    {53, 0, u"Columns that are of the large object (LOB) data types cannot be specified as columns for an index.",
     kError},
    {54, 0, u"Incorrect relation error: field length doesn\u2019t match Index length for this field.", kError},
    {55, 0, u"Incorrect index error: Table doesn't allow to create keys indicating the same field.", kError},
    {56, 0, u"Incorrect index error: Index name is match with one of reserved words.", kError},
    {57, 0, u"Incorrect foreign key error: There is no index or it's unchecked for field in referenced table.", kError},
    {58, 0, u"Incorrect foreign key error: Referenced column is not a unique or primary index.", kError},
    {59, M::IDS_WARN_IDENTITY_NOT_INDEXED, nullptr, kError},
    {60, 0, u"There can be only one autoincrement field.", kError},
    {61, 0,
     u"Incorrect foreign key error: Introducing FOREIGN KEY constraint on table may cause cycles or multiple cascade "
     u"paths.",
     kError},
    {62, 0, u"Unsupported data type.", kError},
    {63, 0, u"The column cannot be a column of a primary key or unique key constraint because it can contain null values.",
     kError},
    {101, M::IDS_WARN_CONVERTED_WITH_CHANGES, nullptr, kWarning},
    {103, M::IDS_WARN_IDENTITY_NOT_INDEXED, nullptr, kWarning},
    {104, M::IDS_WARN_SETTINGS_CHANGED, nullptr, kWarning},
    {105, M::IDS_WARN_DEFINITION_NOT_KEPT, nullptr, kWarning},
    {106, M::IDS_WARN_ACTION_REPLACED, nullptr, kWarning},
    {109, M::IDS_WARN_VALUES_IN_OTHER_FORM, nullptr, kWarning},
    {111, M::IDS_WARN_DEFAULT_TOO_LONG, nullptr, kWarning},
    {116, M::IDS_WARN_CHECK_AFTER_RUN, nullptr, kWarning},
    {117, 0, u"Tables without a clustered index. Please create a clustered index or primary key and try again.",
     kWarning},
};

// A code seen by the element's type; 0 leaves the first table's result. A table names the node
// of its own that carries nChildCode, or the several-nodes text when two or more do.
struct CodeByType
{
    int nCode;
    int nDatabase;
    int nTables;
    int nFields;
    int nField;
    int nIndexes;
    int nForeignKeys;
    // The code looked for in the table's children, which need not be the row's own: a table with
    // 107 looks for nodes carrying kChildWarning.
    int nChildCode;
    int nTableFields;
    int nTableIndexes;
    int nTableForeignKeys;
    int nTableSeveral;
    UINT nSeverity;
};

// The values are filled in by position and nearly all are int, so a value left out of a row shifts
// the later ones without a compile error.
constexpr CodeByType kCodesByType[] = {
    {107, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_TYPE_NARROWER, 0, 0,
     kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {108, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_AUTOINCREMENT_LOST, 0,
     0, kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {112, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_GROUP_CHANGED, 0, 0,
     kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {113, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW,
     M::IDS_WARN_GROUP_CHANGED_AUTOINCREMENT_LOST, 0, 0, kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0,
     M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {114, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_GROUP_CHANGED_SHORTER,
     0, 0, kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {115, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_NOT_NULL_LEFT_OUT, 0,
     0, kChildWarning, M::IDS_WARN_ITEMS_BELOW, 0, 0, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {kChildWarning, M::IDS_WARN_DATABASE, M::IDS_WARN_ITEMS_BELOW, M::IDS_WARN_FIELDS, 0, M::IDS_WARN_INDEXES,
     M::IDS_WARN_FOREIGN_KEYS, kChildWarning, M::IDS_WARN_TABLE_FIELDS, M::IDS_WARN_TABLE_INDEXES,
     M::IDS_WARN_TABLE_FOREIGN_KEYS, M::IDS_WARN_TABLE_SEVERAL, kWarning},
    {kChildError, M::IDS_ERR_DATABASE, M::IDS_ERR_TABLES, M::IDS_ERR_FIELDS, 0, M::IDS_ERR_INDEXES,
     M::IDS_ERR_FOREIGN_KEYS, kChildError, M::IDS_ERR_TABLE_FIELDS, M::IDS_ERR_TABLE_INDEXES,
     M::IDS_ERR_TABLE_FOREIGN_KEYS, M::IDS_ERR_TABLE_SEVERAL, kError},
};

CPmxWarning::Message FromCatalogue(int nTextId, UINT nSeverity)
{
    return {nTextId, OrvaneMessages::LoadString(nTextId), nSeverity};
}

// Stops at the first row with the code. A code without a row, such as 0, gives the no-problem text
// with SEVERITY_NONE, so a new code stays silent until one of the tables has a row for it.
CPmxWarning::Message ByOwnCode(int nCode)
{
    for (const OwnCode& row : kOwnCodes)
    {
        if (row.nCode != nCode)
            continue;
        if (row.nTextId == 0)
            return {0, CString(row.pszText), row.nSeverity};
        return FromCatalogue(row.nTextId, row.nSeverity);
    }
    return FromCatalogue(M::IDS_WARN_NO_PROBLEM, CPmxWarning::SEVERITY_NONE);
}

// The table's nodes in their order, a later match replacing an earlier one; a table whose nodes
// name nothing keeps the no-problem text but the row's severity.
int TableText(const CodeByType& row, const std::vector<CPmxWarning::Child>& children)
{
    int nTextId = M::IDS_WARN_NO_PROBLEM;
    // Counts matching children, even those whose type has no text in this row. In the 107 row
    // nTableIndexes is 0, so a fields node and an indexes node both carrying kChildWarning make 2
    // and give nTableSeveral, while the indexes node alone leaves the no-problem text.
    int nMatches = 0;
    for (const CPmxWarning::Child& child : children)
    {
        if (child.nCode != row.nChildCode)
            continue;
        ++nMatches;
        const int nNodeText = child.nType == Element::TYPE_FIELDS         ? row.nTableFields
                              : child.nType == Element::TYPE_INDEXES      ? row.nTableIndexes
                              : child.nType == Element::TYPE_FOREIGN_KEYS ? row.nTableForeignKeys
                                                                          : 0;
        if (nNodeText != 0)
            nTextId = nNodeText;
    }
    return nMatches >= 2 ? row.nTableSeveral : nTextId;
}

// A 0 means the row has no text for this type and sends Evaluate on to the own codes. TYPE_TABLE
// would get 0 too, but Evaluate answers tables before it calls this.
int TextByType(const CodeByType& row, int nType)
{
    switch (nType)
    {
    case Element::TYPE_DATABASE:
        return row.nDatabase;
    case Element::TYPE_TABLES:
        return row.nTables;
    case Element::TYPE_FIELDS:
        return row.nFields;
    case Element::TYPE_FIELD:
        return row.nField;
    case Element::TYPE_INDEXES:
        return row.nIndexes;
    case Element::TYPE_FOREIGN_KEYS:
        return row.nForeignKeys;
    default:
        return 0;
    }
}
} // namespace

// With code 107 a field gets its text from nField as a warning. An indexes node finds 0 there,
// goes on to ByOwnCode and, as 107 has no row in that table, ends with no problem.
CPmxWarning::Message CPmxWarning::Evaluate(int nCode, int nType, const std::vector<Child>& children)
{
    for (const CodeByType& row : kCodesByType)
    {
        if (row.nCode != nCode)
            continue;
        if (nType == Element::TYPE_TABLE)
            return FromCatalogue(TableText(row, children), row.nSeverity);
        const int nTextId = TextByType(row, nType);
        if (nTextId != 0)
            return FromCatalogue(nTextId, row.nSeverity);
    }
    return ByOwnCode(nCode);
}

CPmxWarning::CPmxWarning() : m_message(FromCatalogue(M::IDS_WARN_NO_PROBLEM, SEVERITY_NONE))
{
}

void CPmxWarning::SetElement(int nCode, int nType, const std::vector<Child>& children)
{
    // Stored before the callback runs, so that a repaint reads the new text and severity. A
    // std::function without a target throws when called, hence the test.
    m_message = Evaluate(nCode, nType, children);
    if (m_fnRedraw)
        m_fnRedraw();
}

CPmxWarning::Message CPmxWarning::Evaluate(const CPmxStepConfigTreeElement& element)
{
    // Takes the direct children only; trouble further down counts through the codes these children
    // carry themselves.
    std::vector<Child> children;
    for (int i = 0; i < element.GetChildCount(); ++i)
    {
        // Each index below GetChildCount must give an element, as the pointer is dereferenced
        // untested.
        const CPmxStepConfigTreeElement& child = *element.GetChild(i);
        children.push_back({child.GetType(), child.GetCode()});
    }
    return Evaluate(element.GetCode(), element.GetType(), children);
}

void CPmxWarning::SetElement(const CPmxStepConfigTreeElement* pElement)
{
    // Null becomes code 0, which has no row in either table, so the pane says there is no problem
    // and still redraws. The element is not kept: a later change of its code shows only after
    // another call.
    m_message = pElement != nullptr ? Evaluate(*pElement) : Evaluate(0, 0, {});
    if (m_fnRedraw)
        m_fnRedraw();
}
