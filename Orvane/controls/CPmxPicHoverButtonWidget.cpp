/*
 * Draws a button from the picture number its logic gives for the hover and pressed state. Enter
 * and leave events go to the logic, which can ask for a repaint through the redraw callback;
 * UpdateLook then takes over the logic's size and schedules the paint. The pressed state comes
 * from QAbstractButton and is passed at each paint.
 */
#include "CPmxPicHoverButtonWidget.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "gui/controls/CPmxPicHoverButton.h"

CPmxPicHoverButtonWidget::CPmxPicHoverButtonWidget(CPmxPicHoverButton& logic, QWidget* pParent)
    : QAbstractButton(pParent), m_logic(logic)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_logic.SetRedraw([this] { UpdateLook(); });
    UpdateLook();
}

CPmxPicHoverButtonWidget::~CPmxPicHoverButtonWidget()
{
    m_logic.SetRedraw(nullptr);
}

void CPmxPicHoverButtonWidget::UpdateLook()
{
    // With no bitmaps the size stays free, and layouts go by sizeHint and the text.
    if (m_logic.HasBitmaps())
        setFixedSize(m_logic.GetWidth(), m_logic.GetHeight());
    update();
}

QSize CPmxPicHoverButtonWidget::sizeHint() const
{
    if (m_logic.HasBitmaps())
        return QSize(m_logic.GetWidth(), m_logic.GetHeight());
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    // Text measuring 60 by 15 gives a hint of 76 by 23.
    return textSize + QSize(16, 8);
}

void CPmxPicHoverButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const UINT nBitmap = m_logic.GetBitmapToDraw(isDown());
    // Number 0 or a picture that fails to load draws nothing; the text and the focus frame still
    // follow.
    if (nBitmap != 0)
    {
        const QPixmap picture(QStringLiteral(":/%1.png").arg(nBitmap));
        if (!picture.isNull())
            painter.drawPixmap(QRect(0, 0, m_logic.GetWidth(), m_logic.GetHeight()), picture);
    }
    if (!text().isEmpty())
        style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus())
    {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CPmxPicHoverButtonWidget::enterEvent(QEnterEvent* pEvent)
{
    m_logic.OnMouseEnter();
    QAbstractButton::enterEvent(pEvent);
}

void CPmxPicHoverButtonWidget::leaveEvent(QEvent* pEvent)
{
    m_logic.OnMouseLeave();
    QAbstractButton::leaveEvent(pEvent);
}
