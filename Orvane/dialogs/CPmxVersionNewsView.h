#pragma once
#include "base/CPmxDialogView.h"

class CPmxVersionNews;

// The news window's form: the two versions side by side with their captions, the news in a
// read-only plain-text box (never rich text), the "Read more..." link and Close. A window of
// its own over the main window, shown without taking the focus.
class CPmxVersionNewsView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxVersionNewsView(CPmxVersionNews& logic, QWidget* pParent);
};
