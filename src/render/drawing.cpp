/*
 * Factory functions that each fill one kind of Shape for a page. Members a function does not set
 * keep the defaults of Shape, so a painter must read them according to the kind.
 */
#include "render/drawing.h"

#include <utility>

namespace kestrova::render {

Shape TextShape(double x, double y, std::string text, double size, Font font, Align align,
                double boxWidth, Color color) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.x = x;
    s.y = y;
    s.text = std::move(text);
    s.size = size;
    s.font = font;
    s.align = align;
    s.width = boxWidth;
    // Text takes its colour from strokeColor, although stroke itself stays false.
    s.strokeColor = color;
    return s;
}

Shape RectShape(double x, double y, double width, double height, Color fill) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.fill = true;
    s.fillColor = fill;
    return s;
}

Shape FrameShape(double x, double y, double width, double height, Color stroke, double lineWidth) {
    // Starts as a filled rectangle and then turns the fill off, so only the outline remains and
    // the black fill colour has no effect.
    Shape s = RectShape(x, y, width, height, {});
    s.fill = false;
    s.stroke = true;
    s.strokeColor = stroke;
    s.lineWidth = lineWidth;
    return s;
}

Shape LineShape(double x, double y, double x2, double y2, Color stroke, double lineWidth,
                bool dashed) {
    Shape s;
    s.kind = Shape::Kind::Line;
    s.x = x;
    s.y = y;
    s.x2 = x2;
    s.y2 = y2;
    s.stroke = true;
    s.dashed = dashed;
    s.strokeColor = stroke;
    s.lineWidth = lineWidth;
    return s;
}

Shape DotShape(double x, double y, double radius, Color fill) {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.x = x;
    s.y = y;
    // The width holds the radius, not the diameter: a radius of 3 gives a dot 6 points across.
    s.width = radius;
    s.fill = true;
    s.fillColor = fill;
    return s;
}

Shape PolylineShape(std::vector<double> points, Color stroke, double lineWidth) {
    Shape s;
    s.kind = Shape::Kind::Polyline;
    // Coordinates alternate x and y, so {0, 0, 10, 5} is one segment from (0, 0) to (10, 5).
    s.points = std::move(points);
    s.stroke = true;
    s.strokeColor = stroke;
    s.lineWidth = lineWidth;
    return s;
}

} // namespace kestrova::render
