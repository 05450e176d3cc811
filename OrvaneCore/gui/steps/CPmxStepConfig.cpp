#include "CPmxStepConfig.h"

#include <algorithm>
#include <utility>

#include "gui/config/CPmxConfigDialogDatabase.h"
#include "gui/config/CPmxConfigDialogFields.h"
#include "gui/config/CPmxConfigDialogFK.h"
#include "gui/config/CPmxConfigDialogFKS.h"
#include "gui/config/CPmxConfigDialogIndex.h"
#include "gui/config/CPmxConfigDialogIndexes.h"
#include "gui/config/CPmxConfigDialogField.h"
#include "gui/config/CPmxConfigDialogTable.h"
#include "gui/config/CPmxConfigDialogTables.h"
#include "gui/dialogs/CPmxPreviewRequests.h"
#include "settings/CPmxSettings.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxObjectInfo.h"
#include "OrvaneMessages.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

constexpr UINT kDialogTemplates[CPmxStepConfig::kTypeCount] = {1550, 1650, 1600, 1850, 1800, 1950, 1900, 2050, 2000};

template <class Dialog>
std::unique_ptr<CPmxConfigDialog> MakeTableOptionsDialog(CPmxStepConfig& step)
{
    auto pDialog = std::make_unique<Dialog>(&step);
    pDialog->SetOptionsHost(&step);
    return pDialog;
}

// A dialog that asks the step for nothing beyond the tree.
template <class Dialog>
std::unique_ptr<CPmxConfigDialog> MakePlainDialog(CPmxStepConfig& step)
{
    return std::make_unique<Dialog>(&step);
}

std::unique_ptr<CPmxConfigDialog> MakeDatabaseDialog(CPmxStepConfig& step)
{
    auto pDialog = std::make_unique<CPmxConfigDialogDatabase>(&step, &step);
    pDialog->SetRenamePrompt(&step.GetRenamePrompt());
    return pDialog;
}

// The field dialog keeps its only-safe-mappings choice in the program's settings.
std::unique_ptr<CPmxConfigDialog> MakeFieldDialog(CPmxStepConfig& step)
{
    return std::make_unique<CPmxConfigDialogField>(&step, step.GetSettings());
}

// The element types that have a dialog of their own, and how each is made.
struct CDialogMaker
{
    int nType;
    std::unique_ptr<CPmxConfigDialog> (*pfnMake)(CPmxStepConfig& step);
};
constexpr CDialogMaker kDialogMakers[] = {
    {Element::TYPE_DATABASE, &MakeDatabaseDialog},
    {Element::TYPE_TABLES, &MakeTableOptionsDialog<CPmxConfigDialogTables>},
    {Element::TYPE_TABLE, &MakeTableOptionsDialog<CPmxConfigDialogTable>},
    {Element::TYPE_FIELDS, &MakePlainDialog<CPmxConfigDialogFields>},
    {Element::TYPE_INDEXES, &MakePlainDialog<CPmxConfigDialogIndexes>},
    {Element::TYPE_INDEX, &MakePlainDialog<CPmxConfigDialogIndex>},
    {Element::TYPE_FOREIGN_KEYS, &MakePlainDialog<CPmxConfigDialogFKS>},
    {Element::TYPE_FOREIGN_KEY, &MakePlainDialog<CPmxConfigDialogFK>},
    {Element::TYPE_FIELD, &MakeFieldDialog},
};

std::unique_ptr<CZxDatabaseInfo> CloneStructure(const CZxDatabaseInfo* pStructure)
{
    return std::unique_ptr<CZxDatabaseInfo>(pStructure != nullptr ? static_cast<CZxDatabaseInfo*>(pStructure->Clone(FALSE))
                                                                   : nullptr);
}
} // namespace

CPmxStepConfig::CPmxStepConfig(CPmxSettings* pSettings, CPmxDialog* pParent) : CPmxWizardStep(pSettings, IDD, pParent)
{
}

CPmxStepConfig::~CPmxStepConfig() = default;

UINT CPmxStepConfig::GetDialogTemplate(int nType)
{
    return nType >= 1 && nType <= kTypeCount ? kDialogTemplates[nType - 1] : 0;
}

CString CPmxStepConfig::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_CONFIG);
}

UINT CPmxStepConfig::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepConfig::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_CONFIG_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_CONFIG;
}

UINT CPmxStepConfig::GetHelpContextID()
{
    return 0x20005;
}

BOOL CPmxStepConfig::OnInitDialog()
{
    CPmxWizardStep::OnInitDialog();
    CreateDialogs();
    return TRUE;
}

void CPmxStepConfig::CreateDialogs()
{
    if (!m_dialogs.empty())
        return;
    for (int nType = 1; nType <= kTypeCount; ++nType)
    {
        m_dialogs.push_back(CreateConfigDialog(nType));
        m_dialogs.back()->SetHost(this);
        // Hidden in the dialog area until its type's element is in hand; a dialog without a
        // form still answers the step.
        m_dialogs.back()->Create();
    }
}

CPmxConfigDialog* CPmxStepConfig::GetDialog(int nType) const
{
    return nType >= 1 && nType <= static_cast<int>(m_dialogs.size()) ? m_dialogs[nType - 1].get() : nullptr;
}

// --- activation and leaving

void CPmxStepConfig::OnActivate()
{
    CreateDialogs();
    // Shown again after its own refusal: the settings hold the target just handed back from the
    // copy, which stays as it is, with the tree the user opened.
    if (std::exchange(m_bKeepTree, FALSE) && m_pTarget != nullptr)
    {
        Changed(IDC_TREE);
        return;
    }
    // No handler (a focus loss, a pending edit) and no item of the view may reach the objects
    // about to be freed.
    ClearElement();
    m_tree.Load(nullptr, nullptr);
    MakeCopies();
    CPmxSettings& settings = *GetSettings();
    CheckTriggers(m_pSource.get(), settings.GetSourceConnection());
    CheckTriggers(m_pDestination.get(), settings.GetDestinationConnection());
    LoadTree(m_tree, m_pTarget.get(), m_pDestinationInfo.get(),
             m_pSource != nullptr ? static_cast<int>(m_pSource->GetDBType()) : 0);
    Element* pShown = GetDatabaseElement();
    Element* pError = std::exchange(m_bShowFirstError, FALSE) ? m_tree.FindFirstError() : nullptr;
    if (pError != nullptr)
    {
        m_tree.InsertAncestors(*pError);
        pShown = pError;
    }
    ShowElement(pShown);
    // The view shows the new tree with the element in hand selected.
    Changed(IDC_TREE);
}

void CPmxStepConfig::ClearElement()
{
    if (m_pShownDialog != nullptr)
        LoadDialogElement(*m_pShownDialog, nullptr);
    m_pShownDialog = nullptr;
    m_pElement = nullptr;
}

void CPmxStepConfig::MakeCopies()
{
    const CPmxSettings& settings = *GetSettings();
    m_pSource = CloneStructure(settings.GetSourceStructure());
    m_pTarget = CloneStructure(settings.GetTargetStructure());
    m_pDestination = CloneStructure(settings.GetDestinationStructure());
    // The target is written for the destination as it was read: its version and the characters
    // its names cannot hold.
    if (m_pTarget != nullptr && m_pDestination != nullptr)
    {
        m_pTarget->SetVersion(m_pDestination->GetVersion());
        m_pTarget->SetGarbageSymbols(m_pDestination->GetGarbageSymbols());
        m_pTarget->SetGarbageReplace(m_pDestination->GetGarbageReplace());
    }
    const CZxDatabaseConnectionInfo* pDestinationInfo = settings.GetDestinationConnection();
    m_pDestinationInfo.reset(pDestinationInfo != nullptr ? pDestinationInfo->Clone() : nullptr);
}

void CPmxStepConfig::CheckTriggers(const CZxDatabaseInfo* pStructure, CZxDatabaseConnectionInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    // The runner records, by kind, the triggers' version of its last successful run; an older
    // one means the triggers of that database must be renewed by the next run.
    CString strKind;
    strKind.Format(u"%d", static_cast<int>(pStructure != nullptr ? pStructure->GetDBType() : pInfo->GetDBType()));
    if (GetSettings()->GetStore().GetProfileInt(u"ModifiedTriggers", strKind, 0) < pInfo->GetTriggersVersion())
        pInfo->SetConnectionFlag(1);
}

BOOL CPmxStepConfig::OnNext(BOOL bInteractive)
{
    if (!IsCurrentStep())
    {
        // The wizard stops here on an error and shows the step, which opens on it.
        m_bShowFirstError = Element::IsError(EvaluateTarget());
        return !m_bShowFirstError;
    }
    Element* pError = m_tree.FindFirstError();
    if (pError == nullptr)
        return TRUE;
    RefuseNext(*pError, bInteractive);
    return FALSE;
}

void CPmxStepConfig::RefuseNext(Element& error, BOOL bInteractive)
{
    m_bKeepTree = TRUE;
    SelectElement(&error);
    if (!bInteractive)
        return;
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIG_REFUSED), DescribeObject(error).GetString(),
                   CPmxWarning::Evaluate(error).strText.GetString());
    MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

CString CPmxStepConfig::DescribeObject(const Element& element)
{
    const CZxObjectInfo* pObject = element.GetObject();
    CString strText;
    if (element.GetType() == Element::TYPE_DATABASE || pObject == nullptr)
    {
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_CONFIG_OBJECT_DATABASE), element.GetName().GetString());
        return strText;
    }
    static constexpr struct
    {
        int nType;
        int nTextId;
    } kKinds[] = {
        {Element::TYPE_FIELD, OrvaneMessages::IDS_CONFIG_OBJECT_FIELD},
        {Element::TYPE_INDEX, OrvaneMessages::IDS_CONFIG_OBJECT_INDEX},
        {Element::TYPE_FOREIGN_KEY, OrvaneMessages::IDS_CONFIG_OBJECT_FOREIGN_KEY},
    };
    int nTextId = OrvaneMessages::IDS_CONFIG_OBJECT_TABLE;
    for (const auto& kind : kKinds)
    {
        if (kind.nType == element.GetType())
            nTextId = kind.nTextId;
    }
    // A table's part names its table: the element two levels up, above the part's group.
    const Element* pGroup = element.GetParent();
    const Element* pTable = pGroup != nullptr ? pGroup->GetParent() : nullptr;
    const CZxObjectInfo* pTableObject = pTable != nullptr ? pTable->GetObject() : nullptr;
    strText.Format(OrvaneMessages::LoadString(nTextId), pObject->GetName().GetString(),
                   pTableObject != nullptr ? pTableObject->GetName().GetString() : u"");
    return strText;
}

BOOL CPmxStepConfig::CanLeave()
{
    return SaveShownDialog();
}

void CPmxStepConfig::OnDeactivate()
{
    if (m_pTarget != nullptr)
        GetSettings()->SetTargetStructure(CloneStructure(m_pTarget.get()));
}

BOOL CPmxStepConfig::StoreEdits()
{
    if (!SaveShownDialog())
        return FALSE;
    OnDeactivate();
    return TRUE;
}

// --- the tree

void CPmxStepConfig::LoadTree(CPmxStepConfigTree& tree, CZxDatabaseInfo* pTarget,
                              CZxDatabaseConnectionInfo* pDestinationInfo, int nSourceKind)
{
    // The kind first: a load under another kind than a field was last shown under resets its
    // mapping.
    tree.SetSrcKind(nSourceKind);
    tree.Load(pTarget, pDestinationInfo);
}

int CPmxStepConfig::RootCode(const CPmxStepConfigTree& tree)
{
    const Element* pDatabase = tree.GetFirstElement();
    return pDatabase != nullptr ? pDatabase->GetCode() : 0;
}

int CPmxStepConfig::EvaluateTarget() const
{
    CPmxSettings& settings = *GetSettings();
    std::unique_ptr<CZxDatabaseInfo> pCopy = CloneStructure(settings.GetTargetStructure());
    const CZxDatabaseInfo* pSource = settings.GetSourceStructure();
    // No view: nothing of this tree is shown.
    CPmxStepConfigTree tree;
    LoadTree(tree, pCopy.get(), settings.GetDestinationConnection(),
             pSource != nullptr ? static_cast<int>(pSource->GetDBType()) : 0);
    return RootCode(tree);
}

BOOL CPmxStepConfig::ClickCheck(Element& element)
{
    const int nBefore = element.GetCheckState();
    if (!m_tree.ClickCheck(element, GetWindowHandle()))
        return FALSE;
    // The tree has drawn what changed; the pane may speak otherwise now.
    UpdateWarning();
    return element.GetCheckState() != nBefore;
}

void CPmxStepConfig::RefreshTree()
{
    RedrawTree();
    UpdateWarning();
}

void CPmxStepConfig::RedrawTree()
{
    m_tree.RefreshTree();
    // The view keeps the element in hand selected.
    Changed(IDC_TREE);
}

void CPmxStepConfig::SelectElement(Element* pElement)
{
    Element* pWanted = pElement != nullptr ? pElement : GetDatabaseElement();
    if (pWanted == nullptr || pWanted == m_pElement || !CanLeaveElement(pWanted))
        return;
    // Its item exists before the view is asked to select it.
    m_tree.InsertAncestors(*pWanted);
    ShowElement(pWanted);
    // The view selects the element in hand.
    Changed(IDC_TREE);
}

BOOL CPmxStepConfig::CanLeaveElement(Element*)
{
    return SaveShownDialog();
}

BOOL CPmxStepConfig::SaveShownDialog()
{
    return m_pShownDialog == nullptr || SaveDialogChanges(*m_pShownDialog, TRUE);
}

void CPmxStepConfig::ShowElement(Element* pElement)
{
    CPmxConfigDialog* pDialog = pElement != nullptr ? GetDialog(pElement->GetType()) : nullptr;
    if (m_pShownDialog != nullptr && m_pShownDialog != pDialog)
        LoadDialogElement(*m_pShownDialog, nullptr);
    m_pElement = pElement;
    m_pShownDialog = pDialog;
    if (pDialog != nullptr)
        LoadDialogElement(*pDialog, pElement);
    UpdateWarning();
}

void CPmxStepConfig::UpdateWarning()
{
    m_warning.SetElement(m_pElement);
    Changed(IDC_WARNING);
}

// --- the configuration dialogs

std::unique_ptr<CPmxConfigDialog> CPmxStepConfig::CreateConfigDialog(int nType)
{
    for (const CDialogMaker& maker : kDialogMakers)
        if (maker.nType == nType)
            return maker.pfnMake(*this);
    return std::make_unique<CPmxConfigDialog>(GetDialogTemplate(nType), this);
}

BOOL CPmxStepConfig::SaveDialogChanges(CPmxConfigDialog& dialog, BOOL bFromDialog)
{
    return dialog.SaveChanges(bFromDialog);
}

void CPmxStepConfig::LoadDialogElement(CPmxConfigDialog& dialog, Element* pElement)
{
    dialog.LoadElement(pElement, m_pSource.get(), m_pDestination.get());
}

// --- the target copy's run options, for the tables dialog

int CPmxStepConfig::GetThreadsCount() const
{
    return m_pTarget != nullptr ? m_pTarget->GetThreadsCount() : 0;
}

int CPmxStepConfig::GetChunkSizeMax() const
{
    return m_pTarget != nullptr ? m_pTarget->GetChunkSizeMax() : 0;
}

void CPmxStepConfig::SetChunkSizeMax(int nChunkSizeMax)
{
    if (m_pTarget != nullptr)
        m_pTarget->SetChunkSizeMax(nChunkSizeMax);
}

BOOL CPmxStepConfig::IsScriptDestination() const
{
    return m_pDestinationInfo != nullptr && m_pDestinationInfo->IsFileWriter();
}

std::unique_ptr<IPmxPreviewRequests> CPmxStepConfig::MakePreviewRequests(const CString& strTable)
{
    CZxDatabaseConnectionInfo* pSource = GetSettings()->GetSourceConnection();
    return pSource != nullptr ? std::make_unique<CPmxPreviewRequests>(pSource, strTable) : nullptr;
}

int CPmxStepConfig::GetProcessorCount() const
{
    return m_processors.GetProcessorCount();
}
