#pragma once

#include "Colors.h"
#include "GraphicControl.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>

class QEvent;
class QMouseEvent;

enum TBorder : std::uint8_t { brDefault, brRaised, brLowered };

enum TLedType : std::uint8_t {
    ltDiamond,
    ltEllipsHrz,
    ltEllipsVrt,
    ltMoonLeft,
    ltMoonRight,
    ltParallelBck,
    ltParallelFwd,
    ltPentagon,
    ltRound,
    ltRectangleHrz,
    ltRectangleVrt,
    ltSquare,
    ltTriangleDwn,
    ltTriangleLeft,
    ltTriangleRight,
    ltTriangleUp,
};

// Name of the lamp bitmap for a shape: its base name, then "3DUP" (raised),
// "3DDWN" (lowered) or "FLAT" (no 3D look). An unknown shape draws as round.
QString LedShapeName(TLedType ledType, TBorder borderStyle, bool ctl3D);

// The lamp bitmaps come at scales 1, 2 and 3: 13, 26 and 39 pixels square.
// The scale to draw a lamp that many device pixels across from: the coarsest
// that is at least as fine, else the finest there is.
int LedShapeScale(int devicePixels);

// The lamp bitmap of that name at that scale from the program's resources,
// in the four role colours. A finer bitmap that is missing falls back to the
// 1x one; should that be missing too, a plain square lamp stands in, so the
// lamp still shows its state.
QImage LoadLedShape(const QString& name, int scale = 1);

// A lamp bitmap ready to show: its silver body in the lamp colour, then every
// olive pixel (outside the shape, or a lamp colour that is itself olive) in
// the background colour. Grey and white stay as they are.
QImage ColorLedShape(const QImage& shape, const QColor& lamp, const QColor& background);

// Draws a lamp bitmap over the whole of a frame, coloured as ColorLedShape
// does and fitted to the frame's device pixels: a bitmap of another size is
// scaled smoothly, after colouring, so that only role colours are replaced.
void DrawLedShape(QImage& frame, const QImage& shape, const QColor& lamp, const QColor& background);

// A small lamp, lit or dark, in one of sixteen shapes. It is always 13 x 13
// pixels, drawn from the bitmaps of the scale its screen needs, and outside
// its shape it shows the colour of the widget it sits on.
class TAMAdvLed : public TGraphicControl {
    Q_OBJECT
public:
    static constexpr int LedSize = 13;

    explicit TAMAdvLed(QWidget* parent = nullptr);

    TBorder BorderStyle() const { return borderStyle_; }
    // brRaised and brLowered switch Ctl3D on.
    void SetBorderStyle(TBorder value);

    TColor ColorOff() const { return colorOff_; }
    void SetColorOff(TColor color);

    TColor ColorOn() const { return colorOn_; }
    void SetColorOn(TColor color);

    bool Ctl3D() const { return ctl3D_; }
    // Switching it off also sets BorderStyle to brDefault: the flat look.
    void SetCtl3D(bool value);

    bool LedOn() const { return ledOn_; }
    // A real change counts one switch and reports it through OnLedStateChanged.
    void SetLedOn(bool value);

    TLedType LedType() const { return ledType_; }
    void SetLedType(TLedType value);

    // State changes since the lamp was made.
    std::int32_t NumSwitch() const { return numSwitch_; }

    // The lamp bitmap that LedType, BorderStyle and Ctl3D select.
    const QString& ShapeName() const { return shapeName_; }

    void Paint() override;

signals:
    void OnLedStateChanged(TAMAdvLed* sender, bool ledOn, std::int32_t numSwitch);
    void OnClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // ColorOn and ColorOff share it: a lamp colour repaints even when unchanged.
    void SetLampColor(TColor& lampColor, TColor color);
    void ReloadShape();
    // The bitmap of the shape at the scale a frame that many pixels across needs.
    const QImage& ShapeFor(int devicePixels);

    TBorder borderStyle_ = brRaised;
    TColor colorOff_ = clGreen;
    TColor colorOn_ = clLime;
    bool ctl3D_ = true;
    bool ledOn_ = false;
    TLedType ledType_ = ltRound;
    std::int32_t numSwitch_ = 0;
    QString shapeName_;
    // The bitmap the last paint needed, and its scale (0: none since the
    // shape changed).
    QImage shape_;
    int shapeScale_ = 0;
};
