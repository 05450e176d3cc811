/*
 * Draws a band of fixed height with a title and a description over an optional picture. Show
 * copies the texts of a header into the two labels, loads the picture by its number and asks for a
 * repaint; paintEvent then draws either the picture or a plain framed band.
 */
#include "CPmxWizardHeaderWidget.h"

#include <QPainter>
#include <QVBoxLayout>

#include "base/CPmxQtText.h"
#include "gui/wizard/CPmxWizardHeader.h"

namespace
{
constexpr int kHeight = 58;
// The texts start where the step's page does.
constexpr int kTextLeft = 180;

QLabel* MakeText(QWidget* pParent, int nPixelHeight, bool bBold, QColor colour)
{
    auto* pLabel = new QLabel(pParent);
    QFont font(QStringLiteral("Tahoma"));
    // Lets another sans serif font stand in where Tahoma is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(nPixelHeight);
    font.setBold(bBold);
    pLabel->setFont(font);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::WindowText, colour);
    pLabel->setPalette(palette);
    // Characters such as < and & in a title are shown as they are, not read as markup.
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}
} // namespace

CPmxWizardHeaderWidget::CPmxWizardHeaderWidget(QWidget* pParent)
    : QWidget(pParent), m_pTitle(MakeText(this, 22, false, QColor(0x09, 0x12, 0x33))),
      m_pDescription(MakeText(this, 11, true, QColor(0x01, 0x14, 0x5E)))
{
    setObjectName(QStringLiteral("c250"));
    setFixedHeight(kHeight);
    m_pDescription->setWordWrap(true);
    auto* pLayout = new QVBoxLayout(this);
    // Clear of the picture's emblem at the band's right end.
    pLayout->setContentsMargins(kTextLeft, 3, 110, 3);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTitle);
    pLayout->addWidget(m_pDescription, 1);
}

void CPmxWizardHeaderWidget::Show(const CPmxWizardHeader& header)
{
    // The number names the resource: 12 would load ":/12.png". Number 0, or a resource that cannot
    // be loaded, gives a null pixmap, and paintEvent falls back to the frame.
    m_bitmap = header.GetBitmap() != 0 ? QPixmap(QStringLiteral(":/%1.png").arg(header.GetBitmap())) : QPixmap();
    m_pTitle->setText(CPmxQtText::ToQt(header.GetTitle()));
    m_pDescription->setText(CPmxQtText::ToQt(header.GetDescription()));
    update();
}

void CPmxWizardHeaderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bitmap.isNull())
    {
        painter.fillRect(rect(), palette().base());
        // drawRect puts its right and bottom lines one pixel beyond the given size, so without the
        // -1 both would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // The picture is drawn unscaled from the top left corner; white fills whatever it does not
    // reach on a wider band.
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(QPoint(0, 0), m_bitmap);
}
