/*
 * Shows a link as a label and feeds the mouse and the Space key to its logic, each call wrapped in
 * Guard. The logic answers through the redraw callback, which brings colour, underline, cursor,
 * width policy and tooltip up to date in UpdateLook. The callback is set in the constructor and
 * cleared in the destructor.
 */
#include "CPmxHyperLinkWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "gui/controls/CPmxHyperLink.h"
#include "CPmxQtColor.h"
#include "base/CPmxQtText.h"

CPmxHyperLinkWidget::CPmxHyperLinkWidget(CPmxHyperLink& link, QWidget* pParent) : QLabel(pParent), m_link(link)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::TabFocus);
    m_link.SetRedraw([this] { UpdateLook(); });
    UpdateLook();
}

CPmxHyperLinkWidget::~CPmxHyperLinkWidget()
{
    m_link.SetRedraw(nullptr);
}

void CPmxHyperLinkWidget::UpdateLook()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, CPmxQtColor::ToQt(m_link.GetColor()));
    setPalette(palette);
    QFont font = this->font();
    // HasOption's result is turned into a bool so that any nonzero value matches a set underline;
    // the font is set only when the two differ.
    if (font.underline() != static_cast<bool>(m_link.HasOption(CPmxHyperLink::kUnderline)))
    {
        font.setUnderline(!font.underline());
        setFont(font);
    }
    if (m_link.HasOption(CPmxHyperLink::kNoHandCursor))
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // Fitted to its text, the link takes clicks on its text only.
    const QSizePolicy::Policy policy = m_link.HasOption(CPmxHyperLink::kFitToText) ? QSizePolicy::Fixed : QSizePolicy::Preferred;
    if (sizePolicy().horizontalPolicy() != policy)
        setSizePolicy(policy, QSizePolicy::Fixed);
    setToolTip(CPmxQtText::ToQt(m_link.GetURL()));
    update();
}

bool CPmxHyperLinkWidget::event(QEvent* pEvent)
{
    // A link without an address of its own opens its text, which the view may have changed.
    if (pEvent->type() == QEvent::ToolTip)
        setToolTip(CPmxQtText::ToQt(m_link.GetURL()));
    return QLabel::event(pEvent);
}

void CPmxHyperLinkWidget::enterEvent(QEnterEvent* pEvent)
{
    Guard([&] { m_link.OnMouseEnter(); });
    QLabel::enterEvent(pEvent);
}

void CPmxHyperLinkWidget::leaveEvent(QEvent* pEvent)
{
    Guard([&] { m_link.OnMouseLeave(); });
    QLabel::leaveEvent(pEvent);
}

void CPmxHyperLinkWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QLabel::mousePressEvent(pEvent);
        return;
    }
    Guard([&] { m_link.OnMousePress(); });
    // An ignored press would go on to the parent widget, and the release with it; accepted, both
    // come here.
    pEvent->accept();
}

void CPmxHyperLinkWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
    {
        QLabel::mouseReleaseEvent(pEvent);
        return;
    }
    // Qt sends the release here even when the pointer has left the link, so the logic is told
    // whether it is still over it.
    const BOOL bOverLink = rect().contains(pEvent->position().toPoint());
    Guard([&] { m_link.OnMouseRelease(bOverLink); });
    pEvent->accept();
}

void CPmxHyperLinkWidget::keyPressEvent(QKeyEvent* pEvent)
{
    // Stays FALSE for other keys and for repeats, so those go on to QLabel.
    BOOL bTaken = FALSE;
    // Holding Space down repeats the key press; the repeats do not reach the logic.
    if (pEvent->key() == Qt::Key_Space && !pEvent->isAutoRepeat())
        Guard([&] { bTaken = m_link.OnKey(CPmxDialog::VK_SPACE); });
    if (bTaken)
        pEvent->accept();
    else
        QLabel::keyPressEvent(pEvent);
}

void CPmxHyperLinkWidget::paintEvent(QPaintEvent* pEvent)
{
    QLabel::paintEvent(pEvent);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void CPmxHyperLinkWidget::Guard(const std::function<void()>& fn)
{
    for (QWidget* pWidget = parentWidget(); pWidget != nullptr; pWidget = pWidget->parentWidget())
    {
        // The nearest dialog view above the link runs the call; with none up to the top window,
        // the call runs bare and an exception reaches the caller.
        if (auto* pView = qobject_cast<CPmxDialogView*>(pWidget))
        {
            pView->Guard(fn);
            return;
        }
    }
    fn();
}
