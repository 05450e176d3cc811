/*
 * Applies the colour and font of a logic object to a label, and does so again whenever the logic
 * asks for a redraw. The logic's values are read at construction, at each redraw call and, for the
 * font, at each font change.
 */
#include "CPmxColorStaticWidget.h"

#include <QEvent>
#include <QFontDatabase>

#include "gui/controls/CPmxColorStatic.h"
#include "CPmxQtColor.h"
#include "base/CPmxQtText.h"

CPmxColorStaticWidget::CPmxColorStaticWidget(CPmxColorStatic& logic, QWidget* pParent) : QLabel(pParent), m_logic(logic)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAutoFillBackground(false);
    m_logic.SetRedraw([this] { UpdateLook(); });
    UpdateLook();
}

CPmxColorStaticWidget::~CPmxColorStaticWidget()
{
    // The callback holds this widget's pointer, so it is taken back before the widget goes.
    m_logic.SetRedraw(nullptr);
}

QFont CPmxColorStaticWidget::GetLogicFont() const
{
    QFont font = this->font();
    const QString strFace = CPmxQtText::ToQt(m_logic.GetFaceName());
    if (QFontDatabase::hasFamily(strFace))
        font.setFamilies({strFace});
    else
    {
        font.setFamilies({QStringLiteral("sans-serif")});
        font.setStyleHint(QFont::SansSerif);
    }
    // No height keeps the dialog's own size.
    if (m_logic.GetHeight() > 0)
        font.setPixelSize(m_logic.GetHeight());
    // QFont takes weights from 1 to 1000, so a weight of 0 becomes 1.
    font.setWeight(static_cast<QFont::Weight>(qBound(1, m_logic.GetWeight(), 1000)));
    return font;
}

void CPmxColorStaticWidget::UpdateLook()
{
    setFont(GetLogicFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, CPmxQtColor::ToQt(m_logic.GetTextColor()));
    setPalette(palette);
}

void CPmxColorStaticWidget::changeEvent(QEvent* pEvent)
{
    QLabel::changeEvent(pEvent);
    if (pEvent->type() != QEvent::FontChange)
        return;
    const QFont font = GetLogicFont();
    // setFont raises another FontChange; the comparison ends the chain once the logic's font is in
    // place.
    if (this->font() != font)
        setFont(font);
}
