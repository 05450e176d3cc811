/*
 * Asks a yes/no question with a warning icon and an opt-out box. The answers carry the ids IDOK
 * and IDCANCEL. The icon is set once during construction and again after each refresh of its
 * control, both times through the same helper.
 */
#include "CPelmixExitView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "gui/dialogs/CPelmixExit.h"
#include "base/CPmxLayout.h"

CPelmixExitView::CPelmixExitView(CPelmixExit& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    CPmxLayout question = form.AddRow();
    ShowIcon(question.AddPlaced<QLabel>({0, Qt::AlignTop}, CPelmixExit::IDC_ICON));
    auto* pText = question.AddPlaced<QLabel>({1}, CPelmixExit::IDC_TEXT, QStringLiteral("Do you really want to exit %s?"));
    pText->setWordWrap(true);
    pText->setMinimumWidth(360);
    form.Add<QCheckBox>(CPelmixExit::IDC_DO_NOT_ASK_AGAIN, QStringLiteral("&Do not ask again"));
    CPmxLayout buttons = form.AddRow();
    // The layout holds the dialog at its size hint, so it follows the wrapped text and the user
    // cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    buttons.AddStretch();
    auto* pYes = buttons.Add<QPushButton>(IDOK, QStringLiteral("&Yes"));
    auto* pNo = buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("&No"));
    // Enter answers Yes, or the button the user moved the focus to.
    pYes->setAutoDefault(true);
    pNo->setAutoDefault(true);
    pYes->setDefault(true);
}

void CPelmixExitView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    // The base class must run first: setting a text on a QLabel drops its pixmap, so an icon set
    // earlier would be lost.
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId == CPelmixExit::IDC_ICON)
        ShowIcon(pWidget);
}

void CPelmixExitView::ShowIcon(QWidget* pWidget)
{
    const int nSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    // The cast is unchecked and relies on the constructor having created the icon control as a
    // QLabel.
    static_cast<QLabel*>(pWidget)->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(nSize, nSize));
}
