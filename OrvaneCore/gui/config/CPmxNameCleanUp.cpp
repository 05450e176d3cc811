/*
 * Walks through the names of a database and replaces unwanted characters, asking the user about
 * each affected name until an answer is applied to all. From then on proposals are taken without
 * asking, and those that the name check refuses are gathered and shown in one message at the end.
 * The same check serves the prompt and the silent path, so both follow the same rules on empty and
 * repeated names.
 */
#include "CPmxNameCleanUp.h"

#include "CPmxSiblings.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/base/CPmxDialog.h"
#include "query/CZxQueryInfo.h"

CPmxNameCleanUp::CPmxNameCleanUp(CPmxDialog& owner, IPmxRenamePromptPort& prompt, const CString& strSymbols,
                                 const CString& strReplace)
    : m_owner(owner), m_prompt(prompt), m_strSymbols(strSymbols), m_strReplace(strReplace)
{
}

void CPmxNameCleanUp::Run(CZxDatabaseInfo& database)
{
    // Each run starts by asking again, even if the last one ended with an answer for all.
    m_bApplyToAll = 0;
    m_left.clear();
    // Tables and queries share the database's one namespace.
    std::vector<CZxObjectInfo*> databaseObjects = CPmxSiblings::OfDatabase(database);
    for (CZxTableInfo* pTable : database.GetTableInfos())
    {
        if (pTable == nullptr)
            continue;
        // The table is checked against tables and queries together, while its fields, indexes and
        // foreign keys are each checked within their own group.
        Visit(*pTable, databaseObjects);
        VisitGroup(CPmxSiblings::Of(pTable->GetFieldInfos()));
        VisitGroup(CPmxSiblings::Of(pTable->GetIndexInfos()));
        VisitGroup(CPmxSiblings::Of(pTable->GetForeignKeyInfos()));
    }
    for (CZxQueryInfo* pQuery : database.GetQueryInfos())
    {
        if (pQuery != nullptr)
            Visit(*pQuery, databaseObjects);
    }
    if (m_left.empty())
        return;
    CString strText = OrvaneMessages::LoadString(OrvaneMessages::IDS_CLEANUP_LEFT);
    for (const CString& strLeft : m_left)
    {
        strText += u"\n";
        strText += strLeft;
    }
    m_owner.MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// With the symbols '-' and '#' and the replacement '_', A-B#1 becomes A_B_1. An empty replacement
// drops the characters, so a name made only of symbols gives an empty proposal, which GetRefusal
// turns down.
CString CPmxNameCleanUp::Propose(const CString& strName) const
{
    CString strProposal;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const char16_t ch = strName.GetAt(i);
        if (m_strSymbols.Find(ch) >= 0)
            strProposal += m_strReplace;
        else
            strProposal += ch;
    }
    return strProposal;
}

void CPmxNameCleanUp::VisitGroup(const std::vector<CZxObjectInfo*>& siblings)
{
    for (CZxObjectInfo* pObject : siblings)
        Visit(*pObject, siblings);
}

void CPmxNameCleanUp::Visit(CZxObjectInfo& object, const std::vector<CZxObjectInfo*>& siblings)
{
    const CString strName = object.GetName();
    // Names without any of the symbols are left alone and bring up no prompt.
    if (m_strSymbols.IsEmpty() || strName.FindOneOf(m_strSymbols.GetString()) < 0)
        return;
    const CString strProposal = Propose(strName);
    if (m_bApplyToAll)
    {
        const CString strRefusal = GetRefusal(strProposal, object, siblings);
        if (strRefusal.IsEmpty())
            object.SetName(strProposal);
        else
        {
            CString strLeft;
            strLeft.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CLEANUP_LEFT_ITEM), strName, strRefusal);
            m_left.push_back(strLeft);
        }
        return;
    }
    // The prompt gets the check as a callback, so that it can test what the user types and not
    // just the proposal.
    const IPmxRenamePromptPort::CAnswer answer =
        m_prompt.Ask(m_owner, strName, strProposal, [&object, &siblings](const CString& strTyped) {
            return GetRefusal(strTyped, object, siblings);
        });
    // A declined prompt keeps this name only; the walk goes on with the next object.
    if (!answer.bOk)
        return;
    // Takes effect from the next object on: this one gets the name from the answer, later ones get
    // their proposals.
    m_bApplyToAll = answer.bApplyToAll;
    object.SetName(answer.strName);
}

CString CPmxNameCleanUp::GetRefusal(const CString& strName, const CZxObjectInfo& object,
                                    const std::vector<CZxObjectInfo*>& siblings)
{
    if (strName.IsEmpty())
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_NAME_WOULD_BE_EMPTY);
    for (const CZxObjectInfo* pSibling : siblings)
    {
        // The object itself is passed over, so its own present name does not count against it.
        // Siblings' names are read afresh, so renames made earlier in the run count: once A-B has
        // become A_B, a sibling a#b is refused a_b.
        if (pSibling != &object && pSibling->GetName().CompareNoCase(strName) == 0)
        {
            CString strRefusal;
            strRefusal.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_NAME_OF_SIBLING), pSibling->GetName());
            return strRefusal;
        }
    }
    return CString();
}
