#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

// The needle meter's layout as numbers. Angles are in degrees around the
// pivot: 45 at the left end of the scale, 90 straight up, 135 at the right
// end. Integer quantities use integer division.
struct TMeterGeometry {
    int S = 0;        // mean of width and height
    int F = 0;        // height of the dial face; the band lies below it
    int M = 0;
    QPoint Pivot;     // the needle's pivot, below the face
    int Radius = 0;   // radius of the scale

    static TMeterGeometry ForSize(int width, int height);

    // The pixel at `distance` from the pivot in the direction `angle`,
    // each coordinate rounded to the nearest integer, halves to even.
    QPoint PointAt(double angle, double distance) const;

    bool operator==(const TMeterGeometry&) const = default;
};

struct TMeterSegment {
    QPoint From;
    QPoint To;

    bool operator==(const TMeterSegment&) const = default;
};

// One major tick with its label and the minor ticks that follow it.
struct TMeterTick {
    int Angle = 0;
    TMeterSegment Line;
    QPoint LabelAt;               // top centre of the label
    QString Label;
    std::vector<TMeterSegment> Minors;
};

// The scale text's labels, one per major tick. Each ";" ends a label and the
// rest after the last one is the last label; a text without ";" labels both
// ends of the scale with the whole text.
QStringList ScaleLabels(const QString& scale);

int MajorTickAngle(int tick, int intervals);

// The minor ticks after the major tick at `majorAngle`: none after the right end.
std::vector<int> MinorTickAngles(int majorAngle, int intervals, int minorCount);

// Unlimited: values beyond 0..max turn the needle past the ends of the scale.
double NeedleAngle(int value, int max);

// Every tick of the dial, left to right, for the scale text and minor count.
std::vector<TMeterTick> MeterTicks(const TMeterGeometry& geometry, const QString& scale,
                                   int minorCount);
