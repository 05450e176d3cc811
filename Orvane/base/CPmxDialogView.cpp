/*
 * Joins a dialog's logic object, which holds the state of its controls, to the Qt widgets that
 * show them. User input travels from a widget's signal into the logic's Store methods and then to
 * a handler such as OnCommand; changes travel back through OnControlChanged and Refresh, with the
 * widget's signals blocked so they do not echo. The handlers run inside Guard, which turns an
 * exception into a message box. A form binds its widgets first, then Initialize runs, and only
 * then is it shown. Closing is left to the logic, which ends the dialog through EndDialog.
 */
#include "CPmxDialogView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimerEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <exception>

#include "controls/CPmxSliderWidget.h"
#include "gui/services/CPmxAddressOpener.h"
#include "gui/base/CPmxDialog.h"
#include "CPmxFormRegistry.h"
#include "CPmxQtText.h"
#include "CZxException.h"
#include "CZxMessageBox.h"
#include "OrvaneMessages.h"

namespace
{
// Returns 0 for a key the logic is not asked about. The main Enter key and the keypad's one both
// become VK_RETURN.
int ToKey(int nQtKey)
{
    switch (nQtKey)
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CPmxDialog::VK_RETURN;
    case Qt::Key_Escape:
        return CPmxDialog::VK_ESCAPE;
    case Qt::Key_Space:
        return CPmxDialog::VK_SPACE;
    case Qt::Key_F1:
        return CPmxDialog::VK_F1;
    default:
        return 0;
    }
}

// An MFC file filter ("Text files (*.txt)|*.txt|All files (*.*)|*.*||") as Qt writes it; one
// already in Qt's form ("SQL scripts (*.sql);;All files (*)") stays as it is.
QString ToQtFilter(const CString& strFilter)
{
    if (strFilter.View().find(u'|') == std::u16string_view::npos)
        return CPmxQtText::ToQt(strFilter);
    const QStringList parts = CPmxQtText::ToQt(strFilter).split(u'|');
    QStringList filters;
    // The parts alternate between label and pattern, and only labels are kept, since Qt reads the
    // pattern from the label's parentheses. "Text files (*.txt)|*.txt|All files (*.*)|*.*||"
    // splits into six parts; steps 0 and 2 give the two labels, step 4 finds an empty one and
    // skips it, and the result is "Text files (*.txt);;All files (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    {
        if (!parts[i].isEmpty())
            filters << parts[i];
    }
    return filters.join(u";;");
}

// The suffix of the filter's first pattern ("*.sql" gives "sql"): a save picker adds it to a name
// typed without one, before it asks whether to replace an existing file.
QString DefaultSuffix(const QString& strQtFilter)
{
    // The group needs word characters after the dot, so "*.*" is passed over: "All files
    // (*.*);;SQL scripts (*.sql)" gives "sql", and "All files (*.*)" alone gives an empty suffix,
    // with which the picker adds nothing.
    static const QRegularExpression kPattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = kPattern.match(strQtFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void ShowDatesWhole(QFileDialog& picker)
{
    // Qt's own picker (not a desktop's) sizes its files' dates' column, the last, for a short
    // American date, where the system's form is often longer: the column gets the room of today's
    // date in that form, and the picker opens wider by what the column gains.
    auto* pList = picker.findChild<QTreeView*>();
    if (pList == nullptr || pList->header()->count() == 0)
        return;
    QHeaderView& header = *pList->header();
    const int nDate = header.count() - 1;
    const QString strDate = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Two spaces and a header margin on either side keep the date from touching the column's
    // edges.
    const int nWanted = header.fontMetrics().horizontalAdvance(strDate + QStringLiteral("  ")) +
                        2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin);
    // With a wanted width of 150 and a column of 120 the gain is 30, and the picker opens 30 wider
    // than its size hint. A column that is already wide enough changes nothing.
    const int nGain = nWanted - header.sectionSize(nDate);
    if (nGain <= 0)
        return;
    header.resizeSection(nDate, nWanted);
    picker.resize(picker.sizeHint().width() + nGain, picker.sizeHint().height());
}
} // namespace

CPmxDialogView::CPmxDialogView(CPmxDialog& logic, QWidget* pParent, bool bEmbedded)
    : QDialog(pParent), m_logic(logic), m_bEmbedded(bEmbedded), m_self(this)
{
    // A QDialog is a window even when it has a parent. Qt::Widget takes that away, so isWindow()
    // is false and CreateChild places the form as a page instead of showing it as a window.
    if (m_bEmbedded)
        setWindowFlags(Qt::Widget);
    m_logic.AttachView(this);
}

CPmxDialogView::~CPmxDialogView()
{
    // A widget that reports as the form goes (an editable combo box finishing its edit) must
    // not reach a view that is no longer whole.
    for (const auto& [nId, pWidget] : m_controls)
        pWidget->disconnect(this);
    // The logic may have been given another view in the meantime; only a link to this one is
    // cleared. The logic must still exist at this point, so it has to outlive its view.
    if (m_logic.GetView() == this)
        m_logic.AttachView(nullptr);
}

// Returns null for an id that was never bound, which the callers take as nothing to do.
QWidget* CPmxDialogView::FindControl(UINT nId) const
{
    auto it = m_controls.find(nId);
    return it != m_controls.end() ? it->second : nullptr;
}

// Links neighbours pair by pair in list order: for a, b, c it sets a before b, then b before c. A
// list of one or none sets nothing.
void CPmxDialogView::SetTabChain(const QList<QWidget*>& chain)
{
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

// Makes the widget known under its id, for refreshes from the logic and for signals to it. An id
// belongs to one widget: a second Bind would replace the map entry, and the first widget would
// stay connected but no longer be refreshed.
void CPmxDialogView::Bind(UINT nId, QWidget* pWidget)
{
    pWidget->setObjectName(QStringLiteral("c%1").arg(nId));
    m_controls[nId] = pWidget;
    m_logic.GetControl(nId);
    if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
    {
        // Enter never presses a button the user did not choose.
        pButton->setAutoDefault(false);
    }
    Connect(nId, pWidget);
}

// The order of these calls becomes the tab order that Initialize sets up. A widget that is only
// bound stays out of that chain.
void CPmxDialogView::Enlist(UINT nId, QWidget* pWidget)
{
    Bind(nId, pWidget);
    m_tabOrder << pWidget;
}

// Adds typing to a combo box; choosing from its list is handled in Connect. NoInsert keeps Enter
// from adding the typed text as an item, because the items are the logic's and Refresh compares
// against them.
QComboBox* CPmxDialogView::MakeEditable(UINT nId, QComboBox* pCombo)
{
    pCombo->setEditable(true);
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    WatchFocus(nId, pCombo);
    connect(pCombo, &QComboBox::editTextChanged, this, [this, nId](const QString& strText) {
        Guard([&] {
            m_logic.StoreText(nId, CPmxQtText::FromQt(strText));
            m_logic.OnEditChange(nId);
        });
    });
    return pCombo;
}

// Picks the signals by widget class; classes without a branch, such as labels and progress bars,
// send nothing. The handlers store the new value before they notify the logic, so that
// OnEditChange, OnSelChange or OnCommand already reads the new state.
void CPmxDialogView::Connect(UINT nId, QWidget* pWidget)
{
    if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
    {
        connect(pCombo, &QComboBox::activated, this, [this, nId](int nIndex) {
            Guard([&] {
                m_logic.StoreCurSel(nId, nIndex);
                m_logic.OnSelChange(nId);
            });
        });
    }
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
    {
        WatchFocus(nId, pEdit);
        connect(pEdit, &QLineEdit::textEdited, this, [this, nId](const QString& strText) {
            Guard([&] {
                m_logic.StoreText(nId, CPmxQtText::FromQt(strText));
                m_logic.OnEditChange(nId);
            });
        });
    }
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
    {
        connect(pText, &QPlainTextEdit::textChanged, this, [this, nId, pText] {
            // A read-only text is changed by the program, not typed by the user, so there is no
            // input to hand to the logic.
            if (pText->isReadOnly())
                return;
            Guard([&] {
                m_logic.StoreText(nId, CPmxQtText::FromQt(pText->toPlainText()));
                m_logic.OnEditChange(nId);
            });
        });
    }
    else if (auto* pList = qobject_cast<QTreeWidget*>(pWidget))
    {
        // The row in hand is kept as the selection; a double-click on a row is its command
        // (Enter on it reaches the logic as the key).
        connect(pList, &QTreeWidget::currentItemChanged, this, [this, nId, pList](QTreeWidgetItem* pCurrent) {
            Guard([&] {
                // The index is -1 when no row is current, the same value RefreshList reads as no
                // selection.
                m_logic.StoreCurSel(nId, pCurrent != nullptr ? pList->indexOfTopLevelItem(pCurrent) : -1);
                m_logic.OnSelChange(nId);
            });
        });
        connect(pList, &QTreeWidget::itemDoubleClicked, this, [this, nId, pList](QTreeWidgetItem* pItem) {
            Guard([&] {
                m_logic.StoreCurSel(nId, pList->indexOfTopLevelItem(pItem));
                m_logic.OnCommand(nId);
            });
        });
    }
    else if (auto* pSlider = qobject_cast<CPmxSliderWidget*>(pWidget))
    {
        connect(pSlider, &CPmxSliderWidget::Applied, this, [this, nId](int nPosition) {
            Guard([&] {
                m_logic.StorePos(nId, nPosition);
                m_logic.OnCommand(nId);
            });
        });
    }
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
    {
        connect(pButton, &QAbstractButton::clicked, this, [this, nId, pButton] {
            Guard([&] {
                // The check state is stored first so that OnCommand sees it. A plain push button
                // has none and only sends its command.
                if (pButton->isCheckable())
                    m_logic.StoreCheck(nId, pButton->isChecked() ? 1 : 0);
                m_logic.OnCommand(nId);
            });
        });
    }
}

// The map lets eventFilter turn the watched object back into its control id, so the entry and the
// filter belong together.
void CPmxDialogView::WatchFocus(UINT nId, QWidget* pText)
{
    m_focusWatched[pText] = nId;
    pText->installEventFilter(this);
}

bool CPmxDialogView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::FocusOut)
        return QDialog::eventFilter(pWatched, pEvent);
    const auto it = m_focusWatched.find(pWatched);
    // The cast relies on the check above, which lets only FocusOut events through.
    const Qt::FocusReason nReason = static_cast<QFocusEvent*>(pEvent)->reason();
    // The text's own drop-down, a message box or another window is no leaving the field.
    if (it != m_focusWatched.end() && nReason != Qt::PopupFocusReason && nReason != Qt::ActiveWindowFocusReason)
    {
        // Told once the focus has moved: a refusal's message box then opens outside Qt's focus
        // change, and can give the focus back to the field.
        const UINT nId = it->second;
        Post([this, nId] { m_logic.OnKillFocus(nId); });
    }
    // The filter only observes: the base class's answer lets the field still handle its own loss
    // of focus.
    return QDialog::eventFilter(pWatched, pEvent);
}

// Copies the texts written in the form into the logic's state. Without this the RefreshAll at the
// end of Initialize would write the state's text over them. Combo boxes, lists and sliders are not
// read; they show what the logic holds.
void CPmxDialogView::ReadFormText(UINT nId, QWidget* pWidget)
{
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        m_logic.StoreText(nId, CPmxQtText::FromQt(pLabel->text()));
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
    {
        m_logic.StoreText(nId, CPmxQtText::FromQt(pButton->text()));
        m_logic.StoreCheck(nId, pButton->isChecked() ? 1 : 0);
    }
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        m_logic.StoreText(nId, CPmxQtText::FromQt(pEdit->text()));
}

// Runs after the form has bound its widgets. The order matters: the form's title and texts go into
// the logic first, OnInitDialog may then change them, and RefreshAll shows the result.
void CPmxDialogView::Initialize()
{
    QList<QWidget*> chain;
    for (QWidget* pWidget : m_tabOrder)
    {
        // Widgets that Tab cannot reach are left out so that their neighbours are linked directly:
        // edit, label, button becomes edit to button.
        if ((pWidget->focusPolicy() & Qt::TabFocus) != 0)
            chain << pWidget;
    }
    SetTabChain(chain);
    m_logic.StoreTitle(CPmxQtText::FromQt(windowTitle()));
    for (const auto& [nId, pWidget] : m_controls)
        ReadFormText(nId, pWidget);
    // When OnInitDialog throws, Guard shows the error and the form is still refreshed with the
    // state reached so far.
    Guard([&] { m_logic.OnInitDialog(); });
    RefreshAll();
}

// Qt does not support exceptions that leave a slot or an event handler, so calls into the logic
// are caught here. For a CZxException with an SQL state the box gets a second line, "SQLSTATE: "
// and the state; without one only the message is shown.
void CPmxDialogView::Guard(const std::function<void()>& fn)
{
    CString strText;
    try
    {
        fn();
        return;
    }
    catch (const CZxException& e)
    {
        strText = e.GetErrMessage();
        if (!e.GetSqlState().IsEmpty())
            strText += u"\nSQLSTATE: " + e.GetSqlState();
    }
    catch (const std::exception& e)
    {
        strText = CString::FromUtf8(e.what());
    }
    // Reached only after an exception. The box opens outside the catch blocks, so its event loop
    // runs when the exception has already been dealt with.
    CZxMessageBox::Show(GetWindowHandle(), strText, OrvaneMessages::GetCaption(), MB_OK | MB_ICONERROR);
}

void CPmxDialogView::OnControlChanged(UINT nId)
{
    // Id 0 stands for the whole form, title included. An id without a widget is ignored.
    if (nId == 0)
    {
        RefreshAll();
        return;
    }
    if (QWidget* pWidget = FindControl(nId))
        Refresh(nId, pWidget, m_logic.GetControl(nId));
}

void CPmxDialogView::RefreshAll()
{
    RefreshTitle();
    for (const auto& [nId, pWidget] : m_controls)
        Refresh(nId, pWidget, m_logic.GetControl(nId));
}

void CPmxDialogView::RefreshTitle()
{
    // A page has no title bar, so its title stays in the logic.
    if (!m_bEmbedded)
        setWindowTitle(CPmxQtText::ToQt(m_logic.GetTitle()));
}

void CPmxDialogView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    // Plain text edits and lists also signal when the program changes them. Without the blocker a
    // refresh would be stored back as user input and call OnEditChange or OnSelChange, which could
    // start the next refresh.
    const QSignalBlocker blocker(pWidget);
    pWidget->setVisible(state.m_bVisible);
    pWidget->setEnabled(state.m_bEnabled);
    QFont font = pWidget->font();
    // The font is set only on a change, which spares the widget a new layout at each refresh.
    if (font.bold() != static_cast<bool>(state.m_bBold))
    {
        font.setBold(state.m_bBold);
        pWidget->setFont(font);
    }
    const QString strText = CPmxQtText::ToQt(state.m_strText);
    // QLabel treats "&" as a mnemonic only when it has a buddy and would otherwise print it, so it
    // is removed for the other labels.
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(pLabel->buddy() != nullptr ? strText : CPmxQtText::ToQt(CPmxQtText::WithoutMnemonics(state.m_strText)));
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
    {
        pButton->setText(strText);
        auto* pBox = qobject_cast<QCheckBox*>(pButton);
        if (pBox != nullptr && pBox->isTristate())
            pBox->setCheckState(state.m_nCheck == 2 ? Qt::PartiallyChecked : state.m_nCheck != 0 ? Qt::Checked : Qt::Unchecked);
        else if (pButton->isCheckable())
            pButton->setChecked(state.m_nCheck != 0);
    }
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
    {
        // Setting the same text again would move the cursor to the end, which would disturb a user
        // whose typing led to this refresh.
        if (pEdit->text() != strText)
            pEdit->setText(strText);
        pEdit->setReadOnly(state.m_bReadOnly);
    }
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
    {
        if (pText->toPlainText() != strText)
            pText->setPlainText(strText);
        pText->setReadOnly(state.m_bReadOnly);
    }
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
    {
        // The items are rebuilt only when their number or a text differs: for A, B against A, C
        // the loop stops at the second item and the list is filled anew.
        bool bSame = pCombo->count() == static_cast<int>(state.m_items.size());
        for (int i = 0; bSame && i < pCombo->count(); ++i)
            bSame = pCombo->itemText(i) == CPmxQtText::ToQt(state.m_items[i].strText);
        if (!bSame)
        {
            pCombo->clear();
            for (const CPmxControlState::CItem& item : state.m_items)
                pCombo->addItem(CPmxQtText::ToQt(item.strText), QVariant::fromValue<qlonglong>(item.nData));
        }
        pCombo->setCurrentIndex(state.m_nIndex);
        // This comes after setCurrentIndex, which writes the chosen item's text into the field;
        // the stored text, perhaps typed by the user, has the last word.
        if (pCombo->isEditable() && pCombo->currentText() != strText)
            pCombo->setEditText(strText);
    }
    else if (auto* pList = qobject_cast<QTreeWidget*>(pWidget))
        RefreshList(nId, *pList, state);
    else if (auto* pBar = qobject_cast<QProgressBar*>(pWidget))
    {
        // The range goes first, because QProgressBar ignores a value that lies outside its current
        // range.
        pBar->setRange(state.m_nMin, state.m_nMax);
        pBar->setValue(state.m_nPos);
    }
    else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pWidget))
    {
        pSlider->setRange(state.m_nMin, state.m_nMax);
        pSlider->setSingleStep(state.m_nLineSize);
        pSlider->setPageStep(state.m_nPageSize);
        // A position outside the range shows at the nearer end.
        pSlider->setValue(state.m_nPos);
    }
}

// Relies on the signal blocker in Refresh: clearing the rows and setting the current one would
// otherwise report a new selection and overwrite the stored one.
void CPmxDialogView::RefreshList(UINT nId, QTreeWidget& list, const CPmxControlState& state)
{
    list.setHeaderLabels({CPmxQtText::ToQt(state.m_strText)});
    bool bSame = list.topLevelItemCount() == static_cast<int>(state.m_items.size());
    for (int i = 0; bSame && i < list.topLevelItemCount(); ++i)
    {
        const QTreeWidgetItem& item = *list.topLevelItem(i);
        // The image number is kept in the row's user data so that a row whose text stays but whose
        // image changes is noticed as well.
        bSame = item.text(0) == CPmxQtText::ToQt(state.m_items[i].strText) &&
                item.data(0, Qt::UserRole).toInt() == state.m_items[i].nImage;
    }
    if (!bSame)
    {
        list.clear();
        for (const CPmxControlState::CItem& entry : state.m_items)
        {
            // The list owns the row from its construction, and clear() deletes it.
            auto* pItem = new QTreeWidgetItem(&list, {CPmxQtText::ToQt(entry.strText)});
            pItem->setData(0, Qt::UserRole, entry.nImage);
            pItem->setIcon(0, GetItemIcon(nId, entry.nImage));
        }
    }
    // A null item clears the current row, both for a negative index and for one past the end,
    // where topLevelItem returns null.
    list.setCurrentItem(state.m_nIndex >= 0 ? list.topLevelItem(state.m_nIndex) : nullptr);
}

QIcon CPmxDialogView::GetItemIcon(UINT, int) const
{
    return QIcon();
}

// nResult becomes the return value of exec(), and so of DoModal. While the flag is set, accept()
// and reject() do QDialog's own work instead of asking the logic a second time.
void CPmxDialogView::EndDialog(int nResult)
{
    m_bEnding = true;
    done(nResult);
    m_bEnding = false;
}

void CPmxDialogView::SetFocus(UINT nId)
{
    // This reason is not one that eventFilter passes over, so a watched field losing the focus
    // here still gets its OnKillFocus.
    if (QWidget* pWidget = FindControl(nId))
        pWidget->setFocus(Qt::OtherFocusReason);
}

void CPmxDialogView::SetTimer(UINT nEvent, UINT nElapseMs)
{
    // An event number has one timer at a time. Without this the map would forget the old Qt timer,
    // which would keep firing with no entry to stop it by.
    KillTimer(nEvent);
    m_timers[nEvent] = startTimer(static_cast<int>(nElapseMs));
}

void CPmxDialogView::KillTimer(UINT nEvent)
{
    auto it = m_timers.find(nEvent);
    if (it == m_timers.end())
        return;
    killTimer(it->second);
    m_timers.erase(it);
}

void CPmxDialogView::timerEvent(QTimerEvent* pEvent)
{
    for (const auto& [nEvent, nTimer] : m_timers)
    {
        if (nTimer == pEvent->timerId())
        {
            // OnTimer may call KillTimer or SetTimer, which erases the entry nEvent refers to. The
            // number is therefore copied first, and the loop is left right after the call because
            // its iterator may no longer be valid.
            const UINT nFired = nEvent;
            Guard([&] { m_logic.OnTimer(nFired); });
            return;
        }
    }
    QDialog::timerEvent(pEvent);
}

int CPmxDialogView::DoModal(CPmxDialog& dialog)
{
    // A modal dialog without a form could never be answered: the registry refuses it by name.
    std::unique_ptr<CPmxDialogView> pView = CPmxFormRegistry::Get().Create(dialog, this);
    // The form is filled before exec() shows it. The view is destroyed on return and detaches
    // itself from the logic, whose state the caller can still read.
    pView->Initialize();
    return pView->exec();
}

BOOL CPmxDialogView::CreateChild(CPmxDialog& dialog)
{
    // A page whose form is not written yet keeps an empty place, as its logic answers without
    // one (the customization step's element dialogs); a form of another class is refused.
    const CPmxFormRegistry& registry = CPmxFormRegistry::Get();
    if (!registry.HasForm(dialog.GetTemplateID()))
        return FALSE;
    std::unique_ptr<CPmxDialogView> pView = registry.Create(dialog, this);
    // Qt's parent owns the page from here on.
    CPmxDialogView* pChild = pView.release();
    // Kept under the address of the logic object, which is how FindChildView gets from a dialog to
    // its page.
    m_children[&dialog] = pChild;
    if (pChild->isWindow())
    {
        // A form that is a window of its own is a modeless dialog over this one: it shows
        // without taking the focus from what the user is doing.
        pChild->Initialize();
        pChild->setAttribute(Qt::WA_ShowWithoutActivating);
        pChild->show();
        return TRUE;
    }
    PlaceChild(pChild);
    pChild->Initialize();
    return TRUE;
}

void CPmxDialogView::PlaceChild(CPmxDialogView* pChild)
{
    // A child widget appears together with its parent unless it was hidden explicitly, so this
    // keeps the page out of sight when the form is shown.
    pChild->hide();
}

CPmxDialogView* CPmxDialogView::FindChildView(const CPmxDialog& dialog) const
{
    auto it = m_children.find(&dialog);
    return it != m_children.end() ? it->second : nullptr;
}

CString CPmxDialogView::PickFolder(const CString& strTitle, const CString& strStart)
{
    // Cancelling gives an empty path.
    return CPmxQtText::FromQt(QFileDialog::getExistingDirectory(this, CPmxQtText::ToQt(strTitle), CPmxQtText::ToQt(strStart)));
}

CString CPmxDialogView::PickFile(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave)
{
    const QString strQtTitle = CPmxQtText::ToQt(strTitle);
    const QString strQtStart = CPmxQtText::ToQt(strStart);
    const QString strQtFilter = ToQtFilter(strFilter);
    // Opening accepts only an existing file. Here too, cancelling gives an empty name.
    if (!bSave)
        return CPmxQtText::FromQt(QFileDialog::getOpenFileName(this, strQtTitle, strQtStart, strQtFilter));
    // A new name is welcome; an existing file is confirmed by the picker.
    QFileDialog picker(this, strQtTitle, strQtStart, strQtFilter);
    picker.setAcceptMode(QFileDialog::AcceptSave);
    // Set before exec(), so the suffix is part of the name when the picker checks for an existing
    // file.
    picker.setDefaultSuffix(DefaultSuffix(strQtFilter));
    ShowDatesWhole(picker);
    return picker.exec() == QDialog::Accepted ? CPmxQtText::FromQt(picker.selectedFiles().value(0)) : CString();
}

void CPmxDialogView::OpenAddress(const CString& strAddress, std::function<void(int nExitCode)> fnDone)
{
    // The exit code reaches fnDone through Post, so fnDone runs from the event loop and inside
    // Guard rather than within the opener's callback.
    CPmxAddressOpener::Open(strAddress, [this, fnDone](int nExitCode) { Post([fnDone, nExitCode] { fnDone(nExitCode); }); });
}

// Runs the call later from the event loop, inside Guard. The QPointer copy becomes null once the
// view is destroyed, so a call still waiting when the form goes is dropped.
void CPmxDialogView::Post(std::function<void()> fnCall)
{
    QPointer<CPmxDialogView> pView = m_self;
    QMetaObject::invokeMethod(
        qApp,
        [pView, fnCall] {
            if (pView)
                pView->Guard(fnCall);
        },
        Qt::QueuedConnection);
}

HWND CPmxDialogView::GetWindowHandle()
{
    // The conversion to QWidget has to come first: CPmxQtFrontEnd::MessageBox casts the handle
    // straight back to QWidget, and the address of another base class could differ.
    return static_cast<QWidget*>(this);
}

void CPmxDialogView::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = ToKey(pEvent->key());
    BOOL bTaken = FALSE;
    // The logic sees the key before Qt does. If it throws, bTaken stays FALSE and the key goes on
    // as one that was not taken.
    if (nKey != 0)
        Guard([&] { bTaken = m_logic.PreTranslateKey(nKey); });
    if (bTaken)
        return;
    if (m_bEmbedded && (nKey == CPmxDialog::VK_ESCAPE || nKey == CPmxDialog::VK_RETURN))
    {
        // A page passes the keys on instead of closing itself.
        pEvent->ignore();
        return;
    }
    // For a key not taken, QDialog turns Escape into reject(), which leads to the logic's
    // OnCancel.
    QDialog::keyPressEvent(pEvent);
}

// Qt calls this for Escape, among others. The logic is asked instead of closing at once, and the
// dialog stays open until it calls EndDialog.
void CPmxDialogView::reject()
{
    if (m_bEnding)
    {
        QDialog::reject();
        return;
    }
    Guard([&] { m_logic.OnCancel(); });
}

// Works as reject() does, with OnOK as the question, so the logic can refuse, for example after
// checking the input, simply by not ending the dialog.
void CPmxDialogView::accept()
{
    if (m_bEnding)
    {
        QDialog::accept();
        return;
    }
    Guard([&] { m_logic.OnOK(); });
}

void CPmxDialogView::closeEvent(QCloseEvent* pEvent)
{
    // The logic decides: it ends the dialog itself when the window may close.
    pEvent->ignore();
    // A page is not a window the user can close, so its logic is not asked.
    if (!m_bEmbedded)
        Guard([&] { m_logic.OnClose(); });
}
