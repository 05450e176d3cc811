#pragma once
#include <QLabel>

// A label that shows its text as written, never as markup: names and versions that come from
// outside (a session, a server's answer) may hold "<" or "&".
class CPmxPlainLabel : public QLabel
{
public:
    explicit CPmxPlainLabel(QWidget* pParent);
    CPmxPlainLabel(const QString& strText, QWidget* pParent);
};
