#pragma once
#include <QPixmap>

#include "base/CPmxDialogView.h"

class CPmxStepWelcome;

// The Welcome step's form: the product's title and a few words over the welcome picture, and the
// link to the product's page.
class CPmxStepWelcomeView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxStepWelcomeView(CPmxStepWelcome& step, QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPixmap m_background;
};
