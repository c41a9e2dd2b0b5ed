/*
 * Holds the last finished image of the control, so that a paint event is normally just a copy of
 * it. A derived class's Paint fills an image from NewFrame and hands it to Present. Invalidate, a
 * resize and a frame that no longer fits each lead to a new Paint.
 */
#include "GraphicControl.h"

#include <QPainter>

#include <cmath>
#include <utility>

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent)
{
    // The frame covers the whole control, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// Enough device pixels to cover the control; a fractional ratio rounds up.
QSize DevicePixels(QSize size, qreal ratio)
{
    // At ratio 1.25 a width of 101 needs 126.25 pixels and gets 127.
    return {static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))};
}

} // namespace

QImage TGraphicControl::NewFrame() const
{
    const qreal ratio = devicePixelRatioF();
    QImage frame(DevicePixels(size(), ratio), QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::white);
    return frame;
}

bool TGraphicControl::FrameFits() const
{
    const qreal ratio = devicePixelRatioF();
    return frame_.devicePixelRatio() == ratio && frame_.size() == DevicePixels(size(), ratio);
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
            // Cleared before Paint, so that an Invalidate made while painting queues another
            // paint.
            paintRequested_ = false;
            Paint();
        },
        Qt::QueuedConnection);
}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    if (!FrameFits())
        Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
}

void TGraphicControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Paint();
}
