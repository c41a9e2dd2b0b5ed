#include "GraphicControl.h"

#include <QPainter>

#include <utility>

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent)
{
    // The frame covers the whole control, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TGraphicControl::NewFrame() const
{
    QImage frame(size(), QImage::Format_RGB32);
    frame.fill(Qt::white);
    return frame;
}

void TGraphicControl::Present(QImage frame)
{
    frame_ = std::move(frame);
    update();
    emit OnPainted();
}

void TGraphicControl::Invalidate()
{
    if (std::exchange(paintRequested_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintRequested_ = false;
            Paint();
        },
        Qt::QueuedConnection);
}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    if (frame_.size() != size())
        Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
}

void TGraphicControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Paint();
}
