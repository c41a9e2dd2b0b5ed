#pragma once

#include "Canvas.h"
#include "Colors.h"
#include "GraphicControl.h"

#include <QString>

// Needle meter: a dial face with a 90-degree scale, labels taken from a
// ";"-separated text, minor ticks and a caption, and below it a band with the
// value as a number. Every accepted property change repaints at once.
class TAnal : public TGraphicControl {
    Q_OBJECT
public:
    explicit TAnal(QWidget* parent = nullptr);

    TColor BKColor() const { return bkColor_; }
    void SetBKColor(TColor color);
    TColor BBColor() const { return bbColor_; }
    void SetBBColor(TColor color);
    TColor NeedleColor() const { return needleColor_; }
    void SetNeedleColor(TColor color);
    int Value() const { return value_; }
    void SetValue(int value);
    int Max() const { return max_; }
    // Refuses values below 2.
    void SetMax(int max);
    int Minor() const { return minor_; }
    // Refuses values outside 0..10.
    void SetMinor(int minor);
    const QString& Scale() const { return scale_; }
    // Refuses texts of fewer than 3 characters.
    void SetScale(const QString& scale);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    void Paint() override;
    // Draws the whole meter, at the control's size, on any canvas.
    void PaintOn(TCanvas& canvas) const;

private:
    template <typename T>
    void Change(T& property, const T& value, bool accepted = true);

    TColor bkColor_ = clWindow;
    TColor bbColor_ = clInactiveCaption;
    TColor needleColor_ = clBlack;
    int value_ = 0;
    int max_ = 255;
    int minor_ = 1;
    QString scale_ = QStringLiteral("0;1;2;3;4;5");
    QString caption_ = QStringLiteral("Volt");
};
