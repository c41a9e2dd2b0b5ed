#include "StatusBar.h"

#include <QLabel>

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , text_(new QLabel(this))
{
    setFixedHeight(19);
    text_->setObjectName("SimpleText");
    addWidget(text_, 1);
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }
