/*
 * Carries values both ways between the trigger controls and the logic. Each Wire overload connects
 * a control's signals to handlers that first store the new value in the logic and then call its
 * notification, all inside Guard. Refresh goes the other way, writing the logic's state into the
 * control with its signals blocked, so that an update does not come back as a user's edit.
 */
#include "CTriggerFormView.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimeEdit>

#include "CTriggerSpinBox.h"
#include "base/CPmxQtText.h"
#include "gui/base/CPmxDialog.h"

namespace
{
// Used for display, for storing and for parsing in Refresh, so the text written is the text read
// back.
const QString kTriggerDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTriggerTimeFormat = QStringLiteral("HH:mm");
} // namespace

CTriggerFormView::CTriggerFormView(CPmxDialog& logic, QWidget* pParent, bool bEmbedded)
    : CPmxDialogView(logic, pParent, bEmbedded)
{
}

// The handlers hold the logic by reference, so it has to stay alive as long as the box can send
// signals.
CTriggerSpinBox* CTriggerFormView::Wire(UINT nId, CTriggerSpinBox* pSpin)
{
    CPmxDialog& logic = GetLogic();
    connect(pSpin, &CTriggerSpinBox::Stepped, this, [this, &logic, nId, pSpin] {
        Guard([&] {
            // Text and position are both stored before OnCommand, so its handler finds the new
            // number in either form.
            logic.StoreText(nId, CPmxQtText::FromQt(pSpin->cleanText()));
            logic.StorePos(nId, pSpin->value());
            logic.OnCommand(nId);
        });
    });
    // Listens to the spin box's inner line edit: textEdited comes only from the user's typing, not
    // from setValue. Only the text is stored here, as the number may be half typed.
    connect(pSpin->findChild<QLineEdit*>(), &QLineEdit::textEdited, this, [this, &logic, nId, pSpin] {
        Guard([&] {
            logic.StoreText(nId, CPmxQtText::FromQt(pSpin->cleanText()));
            logic.OnEditChange(nId);
        });
    });
    connect(pSpin, &QAbstractSpinBox::editingFinished, this, [this, &logic, nId, pSpin] {
        Guard([&] {
            // The box has put a value out of its range back by now: that is what is taken.
            logic.StoreText(nId, CPmxQtText::FromQt(pSpin->cleanText()));
            logic.StorePos(nId, pSpin->value());
            logic.OnKillFocus(nId);
        });
    });
    return pSpin;
}

QDateEdit* CTriggerFormView::Wire(UINT nId, QDateEdit* pDate)
{
    pDate->setDisplayFormat(kTriggerDateFormat);
    pDate->setCalendarPopup(true);
    // Holds dateChanged back while the user types; otherwise a date passed through on the way to
    // the intended one would be reported too.
    pDate->setKeyboardTracking(false);
    CPmxDialog& logic = GetLogic();
    connect(pDate, &QDateEdit::dateChanged, this, [this, &logic, nId](const QDate& date) {
        Guard([&] {
            logic.StoreText(nId, CPmxQtText::FromQt(date.toString(kTriggerDateFormat)));
            logic.OnEditChange(nId);
        });
    });
    return pDate;
}

QTimeEdit* CTriggerFormView::Wire(UINT nId, QTimeEdit* pTime)
{
    pTime->setDisplayFormat(kTriggerTimeFormat);
    pTime->setKeyboardTracking(false);
    CPmxDialog& logic = GetLogic();
    connect(pTime, &QTimeEdit::timeChanged, this, [this, &logic, nId](const QTime& time) {
        Guard([&] {
            logic.StoreText(nId, CPmxQtText::FromQt(time.toString(kTriggerTimeFormat)));
            logic.OnEditChange(nId);
        });
    });
    return pTime;
}

QListWidget* CTriggerFormView::Wire(UINT nId, QListWidget* pList)
{
    CPmxDialog& logic = GetLogic();
    connect(pList, &QListWidget::currentRowChanged, this, [this, &logic, nId](int nRow) {
        Guard([&] {
            // Qt gives row -1 when no item is current, and that is stored like any other row.
            logic.StoreCurSel(nId, nRow);
            logic.OnSelChange(nId);
        });
    });
    return pList;
}

void CTriggerFormView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    const QSignalBlocker blocker(pWidget);
    const QString strText = CPmxQtText::ToQt(state.m_strText);
    if (auto* pSpin = qobject_cast<QSpinBox*>(pWidget))
    {
        // The range goes first because setValue clamps to it: with an old range of 1 to 31, a
        // position of 60 would become 31.
        pSpin->setRange(state.m_nMin, state.m_nMax);
        pSpin->setValue(state.m_nPos);
    }
    else if (auto* pTime = qobject_cast<QTimeEdit*>(pWidget))
    {
        const QTime time = QTime::fromString(strText, kTriggerTimeFormat);
        // Text that does not parse, such as an empty one, leaves the time shown as it was; dates
        // below follow the same rule.
        if (time.isValid())
            pTime->setTime(time);
    }
    else if (auto* pDate = qobject_cast<QDateEdit*>(pWidget))
    {
        const QDate date = QDate::fromString(strText, kTriggerDateFormat);
        if (date.isValid())
            pDate->setDate(date);
    }
    else if (auto* pList = qobject_cast<QListWidget*>(pWidget))
    {
        QStringList texts;
        for (const CPmxControlState::CItem& item : state.m_items)
            texts << CPmxQtText::ToQt(item.strText);
        // The list is refilled only if its count or a text differs, so merely choosing a row does
        // not rebuild the items.
        bool bSame = pList->count() == texts.size();
        for (int i = 0; bSame && i < pList->count(); ++i)
            bSame = pList->item(i)->text() == texts[i];
        if (!bSame)
        {
            pList->clear();
            pList->addItems(texts);
        }
        // Set even when the items are unchanged; -1 leaves no current row.
        pList->setCurrentRow(state.m_nIndex);
    }
}
