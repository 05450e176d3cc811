/*
 * Fixes the text format to plain, since QLabel by default guesses whether a text is markup.
 */
#include "CPmxPlainLabel.h"

CPmxPlainLabel::CPmxPlainLabel(QWidget* pParent) : CPmxPlainLabel(QString(), pParent)
{
}

CPmxPlainLabel::CPmxPlainLabel(const QString& strText, QWidget* pParent) : QLabel(strText, pParent)
{
    setTextFormat(Qt::PlainText);
}
