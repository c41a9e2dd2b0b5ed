#pragma once

#include <QImage>
#include <QWidget>

// Base of the program's own display components. A component draws each frame
// completely into an off-screen image and hands it over with Present(); the
// screen only ever shows finished frames, copied in one step by paintEvent.
// Frames have the pixel ratio of the screen the control is on, and a control
// that comes to a screen of another ratio paints anew.
class TGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget* parent = nullptr);

    // Redraws the whole control into a new frame and presents it.
    virtual void Paint() = 0;
    // Asks for a Paint once control is back in the event loop, as an invalid
    // window area is painted later; the requests until then make one paint.
    void Invalidate();

    // The frame that the screen shows.
    const QImage& Frame() const { return frame_; }

signals:
    void OnPainted();

protected:
    // A blank frame of the control's present size at its screen's pixel
    // ratio, ready to draw on in the control's own units.
    QImage NewFrame() const;
    // Makes the frame the control's picture, asks Qt to show it, then fires OnPainted.
    void Present(QImage frame);
    // Drawing straight into the presented frame (for segments added after a paint).
    QImage& PresentedFrame() { return frame_; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the frame still fits the control's size and screen.
    bool FrameFits() const;

    QImage frame_;
    bool paintRequested_ = false;
};
