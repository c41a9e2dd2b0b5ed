#include "StatusBar.h"

#include <QLabel>

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , text_(new QLabel(this))
    , portNotice_(new QLabel(this))
{
    setFixedHeight(19);
    text_->setObjectName("SimpleText");
    addWidget(text_, 1);
    portNotice_->setObjectName("PortNotice");
    addPermanentWidget(portNotice_);
    portNotice_->hide();
}

QString TStatusBar::SimpleText() const { return text_->text(); }

void TStatusBar::SetSimpleText(const QString& text) { text_->setText(text); }

QString TStatusBar::PortNotice() const { return portNotice_->text(); }

void TStatusBar::SetPortNotice(const QString& notice)
{
    portNotice_->setText(notice);
    portNotice_->setVisible(!notice.isEmpty());
}
