/*
 * Builds the database page of the configuration dialog as a scrolling column of framed groups and
 * keeps the frames in step with the logic. The constructor runs the Build methods, which make the
 * controls through CPmxLayout, bind them to their ids and note in m_groups and m_companions the
 * widgets that have no id of their own. Later each Refresh lets the base class update the control,
 * then uses those two lists to show or hide the frames and the loose label.
 */
#include "CPmxConfigDialogDatabaseView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <utility>

#include "gui/config/CPmxConfigDialogDatabase.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxSliderWidget.h"

namespace
{
using DbDialog = CPmxConfigDialogDatabase;

// The widest number a value text shows (the portion slider's 10000), so that the slider beside
// it keeps its length while the value changes.
constexpr const char* kDbWidestValue = "10000";
// A type name list is as wide as this many characters; longer names open whole in the list.
constexpr int kDbTypeListCharacters = 12;

QLabel* DbWrappedLabel(QLabel* pLabel)
{
    // The page never scrolls sideways, so a long text has to wrap to stay readable. The label is
    // returned so that the call can stand around the expression that makes it.
    pLabel->setWordWrap(true);
    return pLabel;
}

// A label of the form without an id, placed above the control its mnemonic reaches.
QLabel* DbPlaceLabel(CPmxLayout& layout, QWidget* pParent, const QString& strText)
{
    // The label is placed but not bound, so no control state reaches it. The caller sets its buddy
    // afterwards, because the control below it does not exist yet.
    auto* pLabel = DbWrappedLabel(new QLabel(strText, pParent));
    layout.Place(pLabel);
    return pLabel;
}

void DbReserveValueWidth(QLabel* pValue)
{
    // Measured in the label's own font. This is a minimum, so a longer text could still widen the
    // label and shorten the slider.
    pValue->setMinimumWidth(pValue->fontMetrics().horizontalAdvance(QString::fromLatin1(kDbWidestValue)));
    pValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void DbNarrowTypeList(QComboBox* pList)
{
    // The size hint now comes from the character count and not from the longest entry, so a long
    // type name cannot push the box past the page's edge.
    pList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pList->setMinimumContentsLength(kDbTypeListCharacters);
}
} // namespace

CPmxConfigDialogDatabaseView::CPmxConfigDialogDatabaseView(CPmxConfigDialogDatabase& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent, true)
{
    auto* pScroll = new QScrollArea(this);
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    // The page is as wide as the dialog area: its texts wrap instead of running off to the side.
    pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from control to control; the frame around them takes no stop of its own.
    pScroll->setFocusPolicy(Qt::NoFocus);
    auto* pOuter = new QVBoxLayout(this);
    pOuter->setContentsMargins(0, 0, 0, 0);
    pOuter->addWidget(pScroll);

    // Made before the Build calls, because the group boxes they create take it as their parent.
    m_pPage = new QWidget(this);
    auto* pPage = new QVBoxLayout(m_pPage);
    // The order of these calls is the order of the groups on the page and also the Tab order,
    // since each control is enlisted as it is made.
    BuildTarget(*pPage);
    BuildLogs(*pPage);
    BuildReading(*pPage);
    BuildThreads(*pPage);
    BuildNames(*pPage);
    BuildTriggers(*pPage);
    BuildRetyping(*pPage);
    // Takes the height left over, so that the groups stay together at the top of a tall window.
    pPage->addStretch(1);
    // Only once the page holds its layout, as QScrollArea asks.
    pScroll->setWidget(m_pPage);
}

QGroupBox* CPmxConfigDialogDatabaseView::AddGroup(QVBoxLayout& page, const QString& strTitle, std::vector<UINT> ids)
{
    auto* pBox = new QGroupBox(strTitle, m_pPage);
    page.addWidget(pBox);
    // The frame has no control id, so the logic cannot hide it by state. The ids kept with it are
    // the controls whose visibility decides for it in ShowGroups; they need not be all the
    // controls inside.
    m_groups.push_back({pBox, std::move(ids)});
    return pBox;
}

void CPmxConfigDialogDatabaseView::BuildTarget(QVBoxLayout& page)
{
    QGroupBox* pBox =
        AddGroup(page, tr("Target database"),
                 {DbDialog::IDC_OVERWRITE_DATABASE, DbDialog::IDC_CLOSE_CONNECTIONS, DbDialog::IDC_BULK_INSERT});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    group.Add<QCheckBox>(DbDialog::IDC_OVERWRITE_DATABASE, tr("O&verwrite the whole target database"));
    group.Add<QCheckBox>(DbDialog::IDC_CLOSE_CONNECTIONS, tr("Close existing connections first"));
    group.Add<QCheckBox>(DbDialog::IDC_BULK_INSERT, tr("Insert rows in bulk (&quicker)"));
}

void CPmxConfigDialogDatabaseView::BuildLogs(QVBoxLayout& page)
{
    // The logic enables the frame itself, which a template made a control of its own.
    CPmxLayout outer(*this, &page, m_pPage);
    // Bound to an id and therefore not entered in m_groups: its own state decides whether it
    // shows. The check boxes are its children, so Qt disables and hides them together with it.
    auto* pBox = outer.Add<QGroupBox>(DbDialog::IDC_LOGS_GROUP, tr("Logs"));
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    group.Add<QCheckBox>(DbDialog::IDC_CREATE_LOGS, tr("Create &logs of the run"));
    group.Add<QCheckBox>(DbDialog::IDC_CREATE_DIFF, tr("Create the d&ifference script"));
    group.Add<QCheckBox>(DbDialog::IDC_CREATE_UNDIFF, tr("Create the undo script"));
}

void CPmxConfigDialogDatabaseView::BuildReading(QVBoxLayout& page)
{
    QGroupBox* pBox = AddGroup(page, tr("Reading"),
                               {DbDialog::IDC_QUANT, DbDialog::IDC_QUANT_SLIDER, DbDialog::IDC_QUANT_TEXT,
                                DbDialog::IDC_UNUSED_SLIDER, DbDialog::IDC_UNUSED_TEXT});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    group.Add<QCheckBox>(DbDialog::IDC_QUANT, tr("Read the source in &portions"));
    CPmxLayout row = group.AddRow();
    // Stretch 1 against 0 for its neighbours gives the slider the width that the number and the
    // caption leave.
    row.AddPlaced<CPmxSliderWidget>({1}, DbDialog::IDC_QUANT_SLIDER);
    DbReserveValueWidth(row.Add<QLabel>(DbDialog::IDC_QUANT_TEXT, QString()));
    auto* pRows = new QLabel(tr("rows each"), pBox);
    row.Place(pRows);
    // The caption has no id, so it is tied to the slider's and Refresh hides or shows the two
    // together.
    m_companions.emplace_back(DbDialog::IDC_QUANT_SLIDER, pRows);
    // Kept from the template, never shown.
    row.Add<CPmxSliderWidget>(DbDialog::IDC_UNUSED_SLIDER)->hide();
    row.Add<QLabel>(DbDialog::IDC_UNUSED_TEXT, QString())->hide();
}

void CPmxConfigDialogDatabaseView::BuildThreads(QVBoxLayout& page)
{
    // The slider alone decides for this frame: when it is hidden the frame goes too, whatever the
    // state of the labels and numbers inside.
    QGroupBox* pBox = AddGroup(page, tr("Copy threads"), {DbDialog::IDC_THREADS_SLIDER});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    QLabel* pLabel =
        DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_THREADS_LABEL_1, tr("How man&y tables are copied at once:")));
    CPmxLayout row = group.AddRow();
    // The label is made first to stand above the row, and gets its buddy once the slider exists.
    // Its mnemonic then moves the focus to the slider.
    pLabel->setBuddy(row.AddPlaced<CPmxSliderWidget>({1}, DbDialog::IDC_THREADS_SLIDER));
    DbReserveValueWidth(row.Add<QLabel>(DbDialog::IDC_THREADS_TEXT, QString()));
    CPmxLayout most = group.AddRow();
    // With stretch 1 the label fills the row as the slider does above, so both numbers,
    // right-aligned in the same reserved width, line up at the right edge.
    DbWrappedLabel(most.AddPlaced<QLabel>({1}, DbDialog::IDC_THREADS_LABEL_2, tr("The most a run can use:")));
    DbReserveValueWidth(most.Add<QLabel>(DbDialog::IDC_THREADS_MAX_TEXT, QString()));
}

void CPmxConfigDialogDatabaseView::BuildNames(QVBoxLayout& page)
{
    // Only the symbols field decides for the frame, so hiding it also takes the clean-up button
    // and the letter case boxes off the page.
    QGroupBox* pBox = AddGroup(page, tr("Names"), {DbDialog::IDC_GARBAGE_SYMBOLS});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    QLabel* pSymbols = DbPlaceLabel(group, pBox, tr("Characters to &replace in names:"));
    pSymbols->setBuddy(group.Add<QLineEdit>(DbDialog::IDC_GARBAGE_SYMBOLS));
    QLabel* pReplace = DbPlaceLabel(group, pBox, tr("Replace with:"));
    pReplace->setBuddy(group.Add<QLineEdit>(DbDialog::IDC_GARBAGE_REPLACE));
    // The left alignment keeps the button at its natural width; without it the vertical box would
    // stretch it across the group.
    group.AddPlaced<QPushButton>({0, Qt::AlignLeft}, DbDialog::IDC_CLEAN_NAMES, tr("Clean up na&mes now"));
    DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_CASE_LABEL, tr("Letter case of every name:")));
    group.Add<QCheckBox>(DbDialog::IDC_UPPER_CASE, tr("UPPER case"));
    group.Add<QCheckBox>(DbDialog::IDC_LOWER_CASE, tr("lower case"));
    group.Add<QCheckBox>(DbDialog::IDC_SNAKE_CASE, tr("CamelCase to sna&ke_case"));
}

void CPmxConfigDialogDatabaseView::BuildTriggers(QVBoxLayout& page)
{
    // The explaining label is listed too, so it keeps the frame on the page even when the three
    // check boxes are hidden.
    QGroupBox* pBox = AddGroup(page, tr("Trigger synchronization"),
                               {DbDialog::IDC_TRIGGERS_LABEL, DbDialog::IDC_TRIGGER_SYNC, DbDialog::IDC_BIDIRECTIONAL,
                                DbDialog::IDC_TRIGGERS_ONLY_MASTER});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_TRIGGERS_LABEL,
                                     tr("Triggers record each change in the source; the run then copies the "
                                        "recorded changes.")));
    group.Add<QCheckBox>(DbDialog::IDC_TRIGGER_SYNC, tr("Synchroni&ze by triggers"));
    group.Add<QCheckBox>(DbDialog::IDC_BIDIRECTIONAL, tr("Bidirectional"));
    group.Add<QCheckBox>(DbDialog::IDC_TRIGGERS_ONLY_MASTER, tr("Tri&ggers on the master only"));
}

void CPmxConfigDialogDatabaseView::BuildRetyping(QVBoxLayout& page)
{
    QGroupBox* pBox = AddGroup(page, tr("Re-type every field of one type"),
                               {DbDialog::IDC_RETYPE_LABEL_1, DbDialog::IDC_RETYPE_LABEL_2, DbDialog::IDC_RETYPE_LABEL_3,
                                DbDialog::IDC_FROM_TYPE, DbDialog::IDC_TO_TYPE});
    CPmxLayout group(*this, new QVBoxLayout(pBox), pBox);
    // Stands first because the layout follows the order of the calls, not the numbers in the ids.
    DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_RETYPE_LABEL_3,
                                   tr("Every field of the first type, in every table, takes the second.")));
    QLabel* pFrom = DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_RETYPE_LABEL_1, tr("&From type:")));
    auto* pFromList = group.Add<QComboBox>(DbDialog::IDC_FROM_TYPE);
    pFrom->setBuddy(pFromList);
    DbNarrowTypeList(pFromList);
    QLabel* pTo = DbWrappedLabel(group.Add<QLabel>(DbDialog::IDC_RETYPE_LABEL_2, tr("To type:")));
    auto* pToList = group.Add<QComboBox>(DbDialog::IDC_TO_TYPE);
    pTo->setBuddy(pToList);
    DbNarrowTypeList(pToList);
}

void CPmxConfigDialogDatabaseView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    // The base class goes first, putting the state on the bound widget itself; what follows
    // handles the widgets that it has no id for.
    CPmxDialogView::Refresh(nId, pWidget, state);
    for (const auto& [nOwner, pCompanion] : m_companions)
    {
        if (nOwner == nId)
            pCompanion->setVisible(state.m_bVisible);
    }
    // Run after each control, since any of them may be the last visible one of its group or the
    // first to return. It reads the logic's states, so the order in which controls are refreshed
    // does not matter.
    ShowGroups();
}

void CPmxConfigDialogDatabaseView::ShowGroups()
{
    for (const CGroup& group : m_groups)
    {
        // Asks the logic and not the widgets: a widget inside a hidden frame reports itself as not
        // visible, so a hidden group could never come back. With the three ids of the target
        // group, one visible state is enough to show the frame and three hidden ones hide it. An
        // empty id list would hide its frame for good.
        const bool bShown = std::ranges::any_of(group.ids, [this](UINT nId) {
            const CPmxControlState* pState = GetLogic().FindControl(nId);
            // An id the logic keeps no state for counts as visible, so it holds its frame on the
            // page.
            return pState == nullptr || pState->m_bVisible;
        });
        group.pBox->setVisible(bShown);
    }
}
