#include "CPmxSliderWidget.h"

#include <utility>

CPmxSliderWidget::CPmxSliderWidget(QWidget* pParent) : QSlider(Qt::Horizontal, pParent)
{
    // The value follows the handle during a drag, so that the release finds it already there.
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, &CPmxSliderWidget::OnAction);
    connect(this, &QAbstractSlider::valueChanged, this, &CPmxSliderWidget::OnValueChanged);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { emit Applied(value()); });
}

void CPmxSliderWidget::OnAction(int nAction)
{
    // Qt has moved the position but not yet the value; a move that leaves it where it is
    // applies nothing.
    m_bMovePending = nAction != SliderNoAction && !isSliderDown() && sliderPosition() != value();
}

void CPmxSliderWidget::OnValueChanged(int nValue)
{
    if (std::exchange(m_bMovePending, false))
        emit Applied(nValue);
}
