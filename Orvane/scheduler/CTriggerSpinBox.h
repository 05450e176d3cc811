#pragma once
#include <QSpinBox>

// A number with its up-down that tells a step (an arrow, a key, the wheel) apart from typing,
// since a step is written after a short delay and typed text only when it is finished.
class CTriggerSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit CTriggerSpinBox(QWidget* pParent);

    void stepBy(int nSteps) override;

signals:
    void Stepped();
};
