#pragma once

// The QApplication the view tests share, made on first use on Qt's offscreen platform (unless
// QT_QPA_PLATFORM names another), so that they need no display.
class CViewTestApp
{
public:
    static void Ensure();
};
