/*
 * Looks through an element's siblings in the tree for an object of the same type that already has
 * a given name.
 */
#include "CPmxNamesake.h"

#include "CZxObjectInfo.h"
#include "gui/config/CPmxStepConfigTreeElement.h"

const CZxObjectInfo* CPmxNamesake::Find(const CPmxStepConfigTreeElement& element, const CString& strName)
{
    const CPmxStepConfigTreeElement* pParent = element.GetParent();
    if (pParent == nullptr)
        return nullptr;
    for (int i = 0; i < pParent->GetChildCount(); ++i)
    {
        const CPmxStepConfigTreeElement* pSibling = pParent->GetChild(i);
        // Skipping the element itself lets a rename that changes only the letter case pass.
        if (pSibling == &element || pSibling->GetType() != element.GetType() || pSibling->GetObject() == nullptr)
            continue;
        if (pSibling->GetObject()->GetName().CompareNoCase(strName) == 0)
            return pSibling->GetObject();
    }
    return nullptr;
}
