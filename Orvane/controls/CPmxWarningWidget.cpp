/*
 * Paints a warning as a picture chosen by severity beside its text, in a sunken frame. Text and
 * severity are read from the logic at each paint; a redraw call also refreshes the tooltip, the
 * accessible name and the size the layout works with. GetPictureRect and GetTextRect divide the
 * contents area between them.
 */
#include "CPmxWarningWidget.h"

#include <QPainter>
#include <QPixmap>

#include "base/CPmxQtText.h"
#include "gui/config/CPmxWarning.h"

namespace
{
constexpr int kPicture = 16;
constexpr int kMargin = 3;
// Between the picture and the text.
constexpr int kGap = 6;
// The text's room: a message too long for one line wraps onto the second.
constexpr int kLines = 2;
} // namespace

CPmxWarningWidget::CPmxWarningWidget(CPmxWarning& logic, QWidget* pParent) : QFrame(pParent), m_logic(logic)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_logic.SetRedraw([this] {
        UpdateText();
        update();
    });
    UpdateText();
}

CPmxWarningWidget::~CPmxWarningWidget()
{
    m_logic.SetRedraw(nullptr);
}

QString CPmxWarningWidget::GetPicturePath(unsigned nSeverity)
{
    switch (nSeverity)
    {
    case CPmxWarning::SEVERITY_ERROR:
        return QStringLiteral(":/6254.png");
    case CPmxWarning::SEVERITY_WARNING:
        return QStringLiteral(":/6252.png");
    default:
        return QStringLiteral(":/6253.png");
    }
}

QRect CPmxWarningWidget::GetPictureRect() const
{
    const QRect inside = contentsRect();
    return {inside.left() + kMargin, inside.top() + (inside.height() - kPicture) / 2, kPicture, kPicture};
}

QRect CPmxWarningWidget::GetTextRect() const
{
    const QRect inside = contentsRect();
    // QRect's right() is the last column inside, hence the + 1: contents starting at 1 put the
    // picture at 4 to 19 and the text at 26.
    const int nLeft = GetPictureRect().right() + 1 + kGap;
    return {nLeft, inside.top(), qMax(0, inside.right() - kMargin - nLeft + 1), inside.height()};
}

QSize CPmxWarningWidget::sizeHint() const
{
    const QString strText = CPmxQtText::ToQt(m_logic.GetText());
    const int nFrame = 2 * frameWidth();
    const int nWidth = kMargin + kPicture + kGap + fontMetrics().horizontalAdvance(strText) + kMargin + nFrame;
    // A line spacing of 15 and a frame of 1 give 30 + 6 + 2 = 38 pixels, whatever the length of
    // the text.
    const int nHeight = qMax(kPicture, kLines * fontMetrics().lineSpacing()) + 2 * kMargin + nFrame;
    return {nWidth, nHeight};
}

QSize CPmxWarningWidget::minimumSizeHint() const
{
    // The width leaves out the text, so a long message can't hold the dialog wide.
    return {kMargin + kPicture + kGap + 2 * frameWidth(), sizeHint().height()};
}

void CPmxWarningWidget::UpdateText()
{
    const QString strText = CPmxQtText::ToQt(m_logic.GetText());
    setToolTip(strText);
    setAccessibleName(strText);
    updateGeometry();
}

void CPmxWarningWidget::paintEvent(QPaintEvent* pEvent)
{
    {
        // The painter ends with this block, before QFrame's paintEvent opens its own on the
        // widget.
        QPainter painter(this);
        painter.fillRect(contentsRect(), palette().color(QPalette::Base));
        painter.drawPixmap(GetPictureRect(), QPixmap(GetPicturePath(m_logic.GetSeverity())));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(GetTextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         CPmxQtText::ToQt(m_logic.GetText()));
    }
    QFrame::paintEvent(pEvent);
}
